/*
 * Builds the geometry, textures, materials and frame description of a fixed outdoor scene, without
 * reading any asset files. Register comes first: it hands the meshes, textures and materials to a
 * renderer and returns their ids in a Scene. Frame then turns those ids into a RenderFrame with
 * camera, light, fog, sky and draw items, and ends by calling AddInterface for the panel, bar and
 * text. Frame never touches the renderer, so the ids must come from the one that will draw the
 * result.
 */
#include "test_scene.h"

#include <cmath>

namespace parkade::testscene {

// Builds a unit cube with four vertices per face, 24 in total, so neighbouring faces share none
// and each keeps its flat normal. One registered box serves many items: with its base at y = 0, a
// scale of {1, 2.5, 1} gives a post 2.5 high still standing on the ground.
MeshData Box(Color color, bool clockwise) {
    MeshData m;
    m.name = "box";
    // Each face: outward normal n, two in-plane axes a, b with a × b = n (plain cross product).
    struct Face { Vec3 n, a, b; };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        // Taken before this face's vertices are added, so the indices below point at its own four:
        // 0 for the first face, 4 for the second.
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // For the +x face, corner {-1, -1} gives (0.5, -0.5, -0.5), and the lift below moves
            // it to (0.5, 0, -0.5).
            Vec3 p = f.n * 0.5f + f.a * (0.5f * c[0]) + f.b * (0.5f * c[1]);
            p.y += 0.5f;
            m.vertices.push_back({p, f.n, {(c[0] + 1) / 2, (c[1] + 1) / 2}, color});
        }
        // a→b order gives a cross product along n; reversing it is the other convention.
        if (clockwise)
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    // Written by hand rather than measured, so these must change together with the half extents
    // and the lift above.
    m.boundsMin = {-0.5f, 0, -0.5f};
    m.boundsMax = {0.5f, 1, 0.5f};
    return m;
}

MeshData Ground(float size) {
    MeshData m;
    m.name = "ground";
    // For a size of 400, h is 200 and t is 100. Texture coordinates then run past 1, which needs
    // an image registered with repeat on.
    float h = size / 2, t = size / 4;  // texture repeats every 4 m
    m.vertices = {{{-h, 0, -h}, {0, 1, 0}, {0, 0}, Color::White()},
                  {{h, 0, -h}, {0, 1, 0}, {t, 0}, Color::White()},
                  {{h, 0, h}, {0, 1, 0}, {t, t}, Color::White()},
                  {{-h, 0, h}, {0, 1, 0}, {0, t}, Color::White()}};
    m.indices = {0, 2, 1, 0, 3, 2};
    m.boundsMin = {-h, 0, -h};
    m.boundsMax = {h, 0, h};
    return m;
}

ImageData Checker(int size, Color a, Color b, bool repeat) {
    ImageData img;
    img.name = "checker";
    img.width = img.height = size;
    img.repeat = repeat;
    img.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Each term is 0 in the first half and 1 in the second, giving a 2×2 pattern with a
            // where the halves differ. At size 64, x = 31 gives 62 / 64 = 0 and x = 32 gives 1.
            const Color& c = ((x * 2 / size) ^ (y * 2 / size)) ? a : b;
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
            // The cast drops the fraction, so 0.45 becomes 114, not 115. Channels must lie within
            // 0 to 1, as nothing clamps them.
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(c.a * 255);
        }
    return img;
}

Scene Register(Renderer& r) {
    Scene s;
    s.groundMesh = r.RegisterMesh(Ground(400));
    s.box = r.RegisterMesh(Box(Color::White()));
    s.groundTex = r.RegisterTexture(
        Checker(64, {0.42f, 0.45f, 0.40f, 1}, {0.47f, 0.50f, 0.45f, 1}, true));
    // A rounded-looking panel sprite: white with a lighter 8 px frame.
    ImageData sprite = Checker(32, Color::White(), Color::White(), false);
    // Only alpha changes: columns and rows 0–3 and 28–31 drop to 200, leaving a 24×24 opaque
    // middle.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 4 || y < 4 || x >= 28 || y >= 28)
                sprite.rgba[(y * 32 + x) * 4 + 3] = 200;
    // Eight pixels per side hold the translucent ring plus four opaque ones, so the 16×16 centre
    // that slicing stretches is uniform.
    sprite.border = {8, 8, 8, 8};
    s.panelSprite = r.RegisterTexture(sprite);

    MaterialData ground;
    ground.mainTexture = s.groundTex;
    s.ground = r.RegisterMaterial(ground);
    MaterialData vehicle;
    vehicle.color = kVehicleColor;
    s.vehicle = r.RegisterMaterial(vehicle);
    MaterialData marker;
    marker.color = {0.2f, 0.75f, 0.3f, 1};
    marker.emissive = {0.1f, 0.3f, 0.1f, 1};
    s.marker = r.RegisterMaterial(marker);
    MaterialData glass;
    glass.color = {0.6f, 0.8f, 1.0f, 0.4f};
    glass.transparent = true;
    s.glass = r.RegisterMaterial(glass);
    return s;
}

RenderFrame Frame(const Scene& s, int width, int height, int extraBoxes) {
    RenderFrame f;
    f.width = width;
    f.height = height;
    f.camera.position = {0, 4.5f, -11};
    f.camera.rotation = Quat::Euler(16, 0, 0);  // pitched down towards the vehicle
    f.camera.fovYDegrees = 55;
    f.sun.direction = {-0.7f, -0.9f, 0.25f};     // from the right, shadows fall to the left
    f.sun.color = {1, 0.96f, 0.88f, 1};
    f.sun.intensity = 0.85f;
    f.ambient.sky = {0.42f, 0.48f, 0.58f, 1};
    f.ambient.ground = {0.28f, 0.26f, 0.22f, 1};
    // The ground ends 200 from the origin, about 211 ahead of the camera, where this fog is
    // already (211 - 40) / 180, or 95%, dense.
    f.fog.mode = FogMode::Linear;
    f.fog.color = {0.74f, 0.82f, 0.9f, 1};
    f.fog.start = 40;
    f.fog.end = 220;
    f.sky.zenith = {0.18f, 0.38f, 0.78f, 1};
    f.sky.horizon = {0.74f, 0.84f, 0.94f, 1};

    f.items.push_back({s.groundMesh, s.ground, Mat4::Identity(), false});
    // The "vehicle": a body and a glass cabin.
    Vec3 base{2.2f, 0, 1.0f};
    Quat heading = Quat::Euler(0, 20, 0);
    f.items.push_back({s.box, s.vehicle, Mat4::TRS(base + Vec3{0, 0.3f, 0}, heading, {1.8f, 0.7f, 4}), true});
    // The offset is rotated by the heading so the cabin keeps its place on the turned body. The
    // body spans y 0.3 to 1.0, so the cabin's base rests on its roof.
    f.items.push_back({s.box, s.glass, Mat4::TRS(base + heading.Rotate({0, 1.0f, -0.2f}), heading, {1.5f, 0.6f, 2}), true});
    // A marker to the camera's right (+x): checks the image is not mirrored.
    f.items.push_back({s.box, s.marker, Mat4::TRS({6, 0, 6}, Quat::Identity(), {1, 2.5f, 1}), true});
    // The smallest square grid that holds the boxes: 10 boxes give side 4, with x from -8 to 4 and
    // rows of 4, 4 and 2. With no boxes side is 0, but the loop that divides by it does not run.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(extraBoxes))));
    for (int i = 0; i < extraBoxes; ++i) {
        float x = (static_cast<float>(i % side) - side / 2.0f) * 4.0f;
        float z = 12.0f + static_cast<float>(i / side) * 4.0f;
        f.items.push_back({s.box, i % 3 ? s.vehicle : s.marker,
                           Mat4::TRS({x, 0, z}, Quat::Euler(0, i * 17.0f, 0), {1.5f, 1 + (i % 4) * 0.5f, 1.5f}), true});
    }

    AddInterface(s, f.ui);
    return f;
}

// Appends to ui without clearing it, so items already there stay ahead of these three.
void AddInterface(const Scene& s, std::vector<UiItem>& ui) {
    UiQuad panel;
    panel.rect = kPanel;
    panel.texture = s.panelSprite;
    panel.sliced = true;
    panel.tint = kPanelColor;
    ui.emplace_back(std::in_place_type<UiQuad>, panel);
    UiQuad bar;  // a half-filled progress bar under the text
    // Shares the text's left edge and width, and its top at 64 stays below the text area, which
    // starts at 70.
    bar.rect = {70, 52, 460, 12};
    bar.tint = {1, 0.8f, 0.1f, 1};
    bar.fill = 0.5f;
    ui.emplace_back(std::in_place_type<UiQuad>, bar);
    UiText text;
    text.text = "PARKADE  Level 3\nTime 00:42";
    text.rect = kText;
    text.size = 44;
    text.style = FontStyle::Bold;
    text.color = {1, 1, 1, 1};
    text.hAlign = HAlign::Left;
    text.vAlign = VAlign::Top;
    ui.emplace_back(std::in_place_type<UiText>, std::move(text));
}

}  // namespace parkade::testscene
