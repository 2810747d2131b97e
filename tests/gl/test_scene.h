#pragma once
// A small daylight test scene built in code (ground, boxes, sky, fog, a panel with text), shared
// by the GL window test and the frame-time benchmark.
#include <memory>
#include <string>

#include "engine/render_backend/font.h"
#include "engine/render_backend/renderer.h"

namespace parkade::testscene {

// A w×h×d box centred on x/z with its base at y = 0; flat normals, counter-clockwise seen from
// outside in our left-handed world when `clockwise` is false.
MeshData Box(Color color, bool clockwise = false);
MeshData Ground(float size);
ImageData Checker(int size, Color a, Color b, bool repeat);

struct Scene {
    MaterialId ground, vehicle, marker, panel, glass;
    MeshId groundMesh, box;
    TextureId groundTex, panelSprite;
};
Scene Register(Renderer& r);

// Where the pieces of the frame are, for the checks.
inline constexpr ScreenRect kPanel{40, 40, 520, 180};
inline constexpr ScreenRect kText{70, 70, 460, 120};
inline constexpr Color kPanelColor{0.10f, 0.14f, 0.30f, 1};
inline constexpr Color kVehicleColor{0.85f, 0.12f, 0.10f, 1};

// Daylight frame at width×height; `extraBoxes` adds a grid of small boxes (for load).
RenderFrame Frame(const Scene& s, int width, int height, int extraBoxes = 0);
// The panel, a half-filled bar and two lines of text.
void AddInterface(const Scene& s, std::vector<UiItem>& ui);

}  // namespace parkade::testscene
