#include "engine/assets/noise.h"
#include "game/art/block_parts.h"
#include "game/art/palette_cells.h"
#include "game/art/prop_meshes.h"

namespace parkade {
namespace {

// Walls are white so a material colour can give each building its own; glass, doors and roofs
// carry theirs.
constexpr Color kWall = Color::White();
constexpr Color kWindow = Rgb(70, 104, 140);
constexpr Color kDoor = Rgb(112, 74, 44);

// Roofs take their colour from the house palette (snow-covered in the snow palette).
void RoofCell(MeshBuilder& b, int cell) {
    b.SetColor(Color::White());
    b.SetFixedUv(PaletteCell(cell));
}

// Rows of windows over the four walls of a block.
void AddWindowGrid(MeshBuilder& b, const Block& walls, int floors, int columnsX, int columnsZ,
                   float firstFloor) {
    const Face faces[] = {walls.Front(), walls.Back(), walls.PosX(), walls.NegX()};
    const int columns[] = {columnsX, columnsX, columnsZ, columnsZ};
    const float band = (1.0f - firstFloor) / static_cast<float>(floors);
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < floors; ++i) {
            float v0 = firstFloor + band * (static_cast<float>(i) + 0.25f);
            AddPaneRow(b, faces[f], 0.08f, 0.92f, v0, v0 + band * 0.5f, columns[f], 0.1f, kWindow);
        }
}

// A flat roof with a low parapet around its edge.
void AddFlatRoof(MeshBuilder& b, Vec3 size) {
    RoofCell(b, palette::kFlatRoof);
    b.Box({0, size.y + 0.1f, 0}, {size.x - 0.4f, 0.2f, size.z - 0.4f});
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * (size.x * 0.5f - 0.1f), size.y + 0.25f, 0}, {0.2f, 0.5f, size.z});
        b.Box({0, size.y + 0.25f, side * (size.z * 0.5f - 0.1f)}, {size.x - 0.4f, 0.5f, 0.2f});
    }
    b.SetFixedUv(PaletteCell(palette::kPlain));
}

MeshBuilder HouseBuilder(std::string name) {
    MeshBuilder b(std::move(name));
    b.SetFixedUv(PaletteCell(palette::kPlain));
    return b;
}

}  // namespace

MeshData BuildBuildingSmall() {
    MeshBuilder b = HouseBuilder("building_small");
    const Vec3 size{6, 4.4f, 6};
    Block walls = MakeBox({0, 0, 0}, size);
    AddBlock(b, walls, kWall);
    // Pitched roof: a block whose top collapses onto a ridge along z, with eaves.
    RoofCell(b, palette::kPitchedRoof);
    AddBlock(b, MakeBlock(size.y, 6.0f, 3.3f, -3.3f, 3.3f, 0.0f, -3.3f, 3.3f), Color::White());
    b.SetFixedUv(PaletteCell(palette::kPlain));
    Panel(b, walls.Front(), 0.42f, 0.58f, 0.0f, 0.52f, 0.05f, kDoor);
    for (const Face& f : {walls.Back(), walls.PosX(), walls.NegX()})
        AddPaneRow(b, f, 0.15f, 0.85f, 0.35f, 0.7f, 2, 0.3f, kWindow);
    AddPaneRow(b, walls.Front(), 0.1f, 0.9f, 0.35f, 0.7f, 2, 0.5f, kWindow);
    return std::move(b).Build();
}

MeshData BuildBuildingTall() {
    MeshBuilder b = HouseBuilder("building_tall");
    const Vec3 size{8, 19.5f, 8};
    Block walls = MakeBox({0, 0, 0}, size);
    AddBlock(b, walls, kWall);
    AddWindowGrid(b, walls, 6, 3, 3, 0.12f);
    Panel(b, walls.Front(), 0.38f, 0.62f, 0.0f, 0.1f, 0.05f, kWindow);  // glass entrance
    AddFlatRoof(b, size);
    return std::move(b).Build();
}

MeshData BuildBuildingWide() {
    MeshBuilder b = HouseBuilder("building_wide");
    const Vec3 size{14, 6.5f, 8};
    Block walls = MakeBox({0, 0, 0}, size);
    AddBlock(b, walls, kWall);
    // Two roller doors on the front, a band of windows above them and along the sides.
    AddPaneRow(b, walls.Front(), 0.1f, 0.9f, 0.0f, 0.55f, 2, 0.3f, Rgb(150, 154, 160));
    AddPaneRow(b, walls.Front(), 0.1f, 0.9f, 0.68f, 0.86f, 5, 0.06f, kWindow);
    for (const Face& f : {walls.Back(), walls.PosX(), walls.NegX()})
        AddPaneRow(b, f, 0.08f, 0.92f, 0.62f, 0.84f, 4, 0.08f, kWindow);
    AddFlatRoof(b, size);
    return std::move(b).Build();
}

MeshData BuildTree() {
    MeshBuilder b("tree");
    b.SetFixedUv(PaletteCell(palette::kPlain));
    b.SetColor(Rgb(118, 80, 50));
    b.Cylinder({0, 0, 0}, 0.18f, 1.3f, 7);
    // Three tiers, each with a cap over its top half a little proud of it: the same green in
    // the summer palette, snow in the winter one.
    const struct {
        float base, radius, height;
    } tiers[] = {{1.0f, 1.3f, 1.8f}, {1.9f, 1.05f, 1.6f}, {2.8f, 0.75f, 1.8f}};
    b.SetColor(Color::White());
    for (int i = 0; i < 3; ++i) {
        const auto& t = tiers[i];
        b.SetFixedUv(PaletteCell(palette::kTreeTier + i));
        b.Cone({0, t.base, 0}, t.radius, t.height, 8);
        b.SetFixedUv(PaletteCell(palette::kTreeCap + i));
        b.Cone({0, t.base + t.height * 0.5f, 0}, t.radius * 0.53f, t.height * 0.515f, 8);
    }
    return std::move(b).Build();
}

MeshData BuildWater() {
    // A 10 x 10 grid of 1 m cells whose corners rise and fall a few centimetres, so flat shading
    // catches the light on each facet. Edge heights repeat, so tiles laid side by side meet.
    MeshBuilder b("water");
    b.SetColor(Rgb(150, 200, 236));  // light, so a water material's colour and texture show
    const int n = 10;
    auto height = [](int i, int j) {
        return 0.04f *
               (Hash01(static_cast<uint32_t>(i % n), static_cast<uint32_t>(j % n), 91) - 0.5f);
    };
    auto at = [&](int i, int j) {
        return Vec3{static_cast<float>(i) - n * 0.5f, height(i, j),
                    static_cast<float>(j) - n * 0.5f};
    };
    auto uv = [&](int i, int j) { return Vec2{static_cast<float>(i), static_cast<float>(j)} / n; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), uv(i, j), uv(i, j + 1),
                   uv(i + 1, j + 1), uv(i + 1, j));
    return std::move(b).Build();
}

}  // namespace parkade
