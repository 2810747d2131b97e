// Not a check but a way to look at the art: writes every texture and sprite, and a shaded view
// of every mesh from the front and from behind, into contact sheets. Disabled by default; run
//   test_assets --gtest_also_run_disabled_tests --gtest_filter='*ContactSheet*'
// and open the PNGs it writes (in $PARKADE_SHEET_DIR, else /tmp/parkade_assets): the sheets and
// every image on its own.
// Meshes are drawn with back faces culled, so a face wound the wrong way shows up as a hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "tests/art/game_art_library.h"
#include "engine/assets/mesh_builder.h"
#include "engine/assets/png_writer.h"
#include "game/art/vehicle_layout.h"

namespace parkade {
namespace {

// A grid of square cells in one RGBA image, filled left to right and then downwards from the top.
// Cell i sits in column i % columns and row i / columns. Nothing checks the index, so the count
// given here must cover every cell that is drawn later.
struct Sheet {
    int cell, columns, rows;
    ImageData image;
    Sheet(int cellSize, int cols, int count) : cell(cellSize), columns(cols) {
        // Rounds up so that a part-filled last row still gets its space: 9 pictures in 8 columns
        // need 2 rows.
        rows = (count + cols - 1) / cols;
        image.width = cell * columns;
        image.height = cell * rows;
        // Zero alpha leaves the unused cells at the end of the sheet transparent.
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    }
    uint8_t* Pixel(int x, int y) {
        // Points at four bytes, R, G, B and A. The coordinates are those of the whole sheet, not
        // of a cell, and must lie inside it.
        return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    }
};

// Scales an image into a cell over a checkerboard, so transparency shows.
void Place(Sheet& s, int index, const ImageData& img) {
    const int ox = (index % s.columns) * s.cell, oy = (index / s.columns) * s.cell;
    // Leaves a margin of 4 pixels on each side.
    const int inner = s.cell - 8;
    // The smaller ratio keeps the proportions and fits both sides: a 256 by 128 picture in a 136
    // cell gets min(0.5, 1) = 0.5 and becomes 128 by 64. Small pictures are enlarged, and the
    // spare room is left at the right or the bottom.
    const float scale =
        std::min(static_cast<float>(inner) / img.width, static_cast<float>(inner) / img.height);
    // A very thin picture could round down to nothing, so at least one pixel is kept each way.
    const int w = std::max(1, static_cast<int>(img.width * scale));
    const int h = std::max(1, static_cast<int>(img.height * scale));
    for (int y = 0; y < s.cell; ++y)
        for (int x = 0; x < s.cell; ++x) {
            uint8_t* d = s.Pixel(ox + x, oy + y);
            uint8_t g = ((x / 8 + y / 8) % 2) ? 70 : 100;
            d[0] = d[1] = d[2] = g;
            d[3] = 255;
            int ix = x - 4, iy = y - 4;
            if (ix < 0 || iy < 0 || ix >= w || iy >= h) continue;
            // Takes the nearest source pixel; the minimum keeps rounding in the division from
            // stepping past the last one.
            int sx = std::min(img.width - 1, static_cast<int>(ix / scale));
            int sy = std::min(img.height - 1, static_cast<int>(iy / scale));
            const uint8_t* p = &img.rgba[(static_cast<size_t>(sy) * img.width + sx) * 4];
            float a = p[3] / 255.0f;
            // Blends over the checkerboard written just above, so the board has to be in place
            // first.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(p[c] * a + d[c] * (1 - a));
        }
}

// A tiny z-buffered rasteriser: orthographic view from `eyeDir`, Lambert light, vertex colours.
void Render(Sheet& s, int index, const MeshData& m, Vec3 eyeDir) {
    const int ox = (index % s.columns) * s.cell, oy = (index / s.columns) * s.cell;
    // f looks from the eye into the mesh, r points right and u up on the sheet. A vertical eyeDir
    // would make the cross product zero and leave no right direction.
    Vec3 f = (-eyeDir).Normalized();
    Vec3 r = Cross(f, Vec3::Up()).Normalized();
    Vec3 u = Cross(r, f);
    Vec3 c = (m.boundsMin + m.boundsMax) * 0.5f;
    // Half the diagonal of the bounds reaches every corner from any side; 0.55 instead of 0.5 adds
    // a margin. With a diagonal of 2 and a cell of 240, the scale is 240 / 2.2, about 109 pixels a
    // unit. The lower limit below avoids dividing by zero for a mesh without size.
    float extent = (m.boundsMax - m.boundsMin).Length() * 0.55f;
    float scale = s.cell / (2 * std::max(extent, 1e-3f));
    std::vector<float> depth(static_cast<size_t>(s.cell) * s.cell,
                             std::numeric_limits<float>::infinity());
    for (int y = 0; y < s.cell; ++y)
        for (int x = 0; x < s.cell; ++x) {
            uint8_t* d = s.Pixel(ox + x, oy + y);
            d[0] = 60, d[1] = 66, d[2] = 76, d[3] = 255;
        }
    const Vec3 light = Vec3{0.4f, 1.0f, 0.3f}.Normalized();
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex* v[3] = {&m.vertices[m.indices[i]], &m.vertices[m.indices[i + 1]],
                              &m.vertices[m.indices[i + 2]]};
        float sx[3], sy[3], sz[3];
        for (int k = 0; k < 3; ++k) {
            Vec3 p = v[k]->position - c;
            sx[k] = s.cell * 0.5f + Dot(p, r) * scale;
            sy[k] = s.cell * 0.5f + Dot(p, u) * scale;  // y up for now
            sz[k] = Dot(p, f);
        }
        // Twice the signed area, positive when the corners run counter-clockwise with y up.
        // Triangles seen edge-on give 0 and are skipped too, which the division by area further
        // down relies on.
        float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        if (area <= 0) continue;  // back face
        // One shade and one colour for the whole triangle, both from its first corner. Faces
        // turned away from the light keep 0.35 so that their shape still shows.
        float shade = 0.35f + 0.65f * std::max(0.0f, Dot(v[0]->normal, light));
        Color col = v[0]->color;
        // The box around the triangle is cut to the cell, so nothing is drawn into neighbouring
        // cells or outside the depth buffer.
        int x0 = std::max(0, static_cast<int>(std::min({sx[0], sx[1], sx[2]})));
        int x1 = std::min(s.cell - 1, static_cast<int>(std::max({sx[0], sx[1], sx[2]})) + 1);
        int y0 = std::max(0, static_cast<int>(std::min({sy[0], sy[1], sy[2]})));
        int y1 = std::min(s.cell - 1, static_cast<int>(std::max({sy[0], sy[1], sy[2]})) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Each weight is the area facing its corner, and the three add up to area. A pixel
                // centre exactly on an edge counts as inside, so triangles sharing an edge leave
                // no gap.
                float w0 = (sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py);
                float w1 = (sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py);
                float w2 = area - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                float z = (w0 * sz[0] + w1 * sz[1] + w2 * sz[2]) / area;
                // Rows are stored from the top while y counts upwards, so the row is flipped here
                // and again for the colour: y = 0 is the cell's last row.
                size_t di = static_cast<size_t>(s.cell - 1 - y) * s.cell + x;
                if (z >= depth[di]) continue;
                depth[di] = z;
                uint8_t* d = s.Pixel(ox + x, oy + s.cell - 1 - y);
                d[0] = static_cast<uint8_t>(std::clamp(col.r * shade, 0.0f, 1.0f) * 255);
                d[1] = static_cast<uint8_t>(std::clamp(col.g * shade, 0.0f, 1.0f) * 255);
                d[2] = static_cast<uint8_t>(std::clamp(col.b * shade, 0.0f, 1.0f) * 255);
            }
    }
}

TEST(AssetArt, DISABLED_ContactSheet) {
    const char* env = std::getenv("PARKADE_SHEET_DIR");
    std::filesystem::path dir = env ? env : "/tmp/parkade_assets";
    std::filesystem::create_directories(dir);
    GameArtLibrary lib;

    // An ASSERT in here leaves only the lambda: a failed write ends this sheet, and the test goes
    // on with the next.
    auto images = [&](const char* file, std::span<const std::string_view> names, bool sprites) {
        // With the margin taken off, the cells hold 128 pixels for sprites and 256 for textures.
        Sheet s(sprites ? 136 : 264, sprites ? 8 : 4, static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            const ImageData* img = sprites ? lib.Sprite(names[i]) : lib.Texture(names[i]);
            Place(s, static_cast<int>(i), *img);
            ASSERT_TRUE(WritePng(dir / (std::string(names[i]) + ".png"), *img));
            std::printf("%s %zu: %s\n", file, i, std::string(names[i]).c_str());
        }
        ASSERT_TRUE(WritePng(dir / file, s.image));
    };
    images("textures.png", lib.TextureNames(), false);
    images("sprites.png", lib.SpriteNames(), true);

    auto meshes = lib.MeshNames();
    // Two cells for each mesh, front then back: mesh 3 takes cells 6 and 7. The even number of
    // columns keeps a pair on one row.
    Sheet s(240, 8, static_cast<int>(meshes.size()) * 2);
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshData* m = lib.Mesh(meshes[i]);
        Render(s, static_cast<int>(i) * 2, *m, {0.9f, 0.7f, 1.2f});
        Render(s, static_cast<int>(i) * 2 + 1, *m, {-0.9f, 0.5f, -1.2f});
        std::printf("meshes.png %zu: %s\n", i, std::string(meshes[i]).c_str());
    }
    ASSERT_TRUE(WritePng(dir / "meshes.png", s.image));

    // Each vehicle assembled as the game will: body, four wheels from its layout, the fork, and
    // the paint texture's colour on the white paint.
    auto layouts = VehicleLayouts();
    Sheet v(420, 4, static_cast<int>(layouts.size()) * 2);
    for (size_t i = 0; i < layouts.size(); ++i) {
        const VehicleLayout& l = layouts[i];
        // Paint names count from 1, so layout 0 wears paint_1, and every layout needs a paint of
        // its number.
        const ImageData* paint = lib.Texture("paint_" + std::to_string(i + 1));
        MeshBuilder b("assembled");
        // A copy, because the colours are changed below and the library's mesh must stay as it is.
        MeshData body = *lib.Mesh(l.body);
        for (Vertex& vert : body.vertices) {
            // A u of exactly 1 would give the column just past the last, hence the clamp.
            int px = std::clamp(static_cast<int>(vert.uv.x * paint->width), 0, paint->width - 1);
            int py = std::clamp(static_cast<int>(vert.uv.y * paint->height), 0, paint->height - 1);
            const uint8_t* t = &paint->rgba[(static_cast<size_t>(py) * paint->width + px) * 4];
            // Render knows vertex colours but no textures, so the paint is multiplied in here. A
            // white texel leaves the vertex colour unchanged.
            vert.color = {vert.color.r * t[0] / 255.0f, vert.color.g * t[1] / 255.0f,
                          vert.color.b * t[2] / 255.0f, 1};
        }
        b.Append(body, Mat4::Identity());
        for (int w = 0; w < 4; ++w) {
            // Wheels 0 and 1 take the front scale, 2 and 3 the rear one; all four use the same
            // mesh.
            float scale = w < 2 ? l.FrontWheelScale() : l.RearWheelScale();
            b.Append(*lib.Mesh("wheel"),
                     Mat4::TRS(l.WheelCenter(w), Quat::Identity(), Vec3{scale, scale, scale}));
        }
        if (!l.fork.empty()) b.Append(*lib.Mesh(l.fork), Mat4::Translation(l.forkBase));
        MeshData whole = std::move(b).Build();
        Render(v, static_cast<int>(i) * 2, whole, {0.9f, 0.5f, 1.2f});
        Render(v, static_cast<int>(i) * 2 + 1, whole, {-1.0f, 0.3f, -0.6f});
    }
    ASSERT_TRUE(WritePng(dir / "vehicles.png", v.image));
    std::printf("sheets in %s\n", dir.c_str());
}

}  // namespace
}  // namespace parkade
