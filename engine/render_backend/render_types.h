#pragma once
// The plain-data frame a renderer draws: the component layer fills these structs, any backend
// (GL, null, tests) reads them. No GPU types here.
//
// World conventions: +x right, +y up, +z forward, metres. Colours are 0..1 and drawn as given
// (lighting happens on the colours as authored; no linear/sRGB conversion), so a colour picked
// for a material or a panel is the colour seen on screen when fully lit.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/mat4.h"

namespace parkade {

// Handles returned by a renderer's Register* calls. Zero is "none".
struct MeshId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const MeshId&) const = default;
};
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};
struct MaterialId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const MaterialId&) const = default;
};

// Pixels, origin bottom-left, y up (the same space as Input's pointers).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScreenRect&) const = default;
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

// ---- 3D scene ----

struct CameraData {
    Vec3 position;
    Quat rotation;            // looks along rotation * (0, 0, 1), up is rotation * (0, 1, 0)
    float fovYDegrees = 60;
    float nearZ = 0.3f, farZ = 1000;
    bool clearToSky = true;   // false: clear to clearColor and skip the sky
    Color clearColor = Color::Black();
    bool operator==(const CameraData&) const = default;
};

struct DirectionalLightData {
    bool enabled = true;
    Vec3 direction{-0.4f, -1.0f, 0.3f};  // the way the light travels (from the sun downwards)
    Color color = Color::White();
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.8f;   // 0 = no darkening, 1 = fully dark in shadow
    float shadowDistance = 60;     // metres from the camera that receive shadows
    bool operator==(const DirectionalLightData&) const = default;
};

enum class LightKind : uint8_t { Point, Spot };

// A point or spot light ("headlight", lamp post). Only the first kMaxLocalLights of a frame are
// used; the renderer keeps those nearest the camera.
struct LocalLightData {
    LightKind kind = LightKind::Point;
    Vec3 position;
    Vec3 direction = Vec3::Forward();  // spot only: where the cone points
    Color color = Color::White();
    float intensity = 1;
    float range = 10;                  // metres; the light fades to zero at this distance
    float spotAngleDegrees = 45;       // spot only: full cone angle
    float spotSoftness = 0.3f;         // spot only: 0 hard edge .. 1 fully soft cone
    bool operator==(const LocalLightData&) const = default;
};
inline constexpr int kMaxLocalLights = 8;

struct AmbientData {
    Color sky{0.45f, 0.5f, 0.6f, 1};     // light from above
    Color ground{0.25f, 0.23f, 0.2f, 1}; // light from below (bounce)
    float intensity = 1;
    bool operator==(const AmbientData&) const = default;
};

enum class FogMode : uint8_t { Off, Linear, Exponential, ExponentialSquared };

struct FogData {
    FogMode mode = FogMode::Off;
    Color color{0.7f, 0.75f, 0.8f, 1};
    float start = 30, end = 300;  // linear
    float density = 0.01f;        // exponential modes
    bool operator==(const FogData&) const = default;
};

enum class SkyMode : uint8_t { Gradient, Texture };

// The sky behind everything. Gradient: three colours by elevation. Texture: an image whose rows
// map elevation (top row = zenith, bottom row = nadir) and columns wrap around the horizon.
struct SkyData {
    SkyMode mode = SkyMode::Gradient;
    Color zenith{0.25f, 0.45f, 0.8f, 1};
    Color horizon{0.75f, 0.85f, 0.95f, 1};
    Color ground{0.35f, 0.35f, 0.33f, 1};
    TextureId texture;
    float sunSize = 1;          // 0 hides the sun disc drawn in the direction of the light
    Color sunColor{1, 0.95f, 0.8f, 1};
    float stars = 0;            // 0..1, star field brightness (night skies)
    bool operator==(const SkyData&) const = default;
};

struct MaterialData {
    TextureId mainTexture;       // none: untextured
    Color color = Color::White();
    Vec2 tiling{1, 1};           // uv scale of the main texture
    Vec2 offset{0, 0};
    Color emissive = Color::Clear();  // added after lighting (rgb × a)
    bool unlit = false;          // colour × texture only, no light or shadow
    bool transparent = false;    // alpha-blended, drawn after opaque items, no depth writes
    bool doubleSided = false;
    bool receivesShadows = true;
    bool operator==(const MaterialData&) const = default;
};

struct DrawItem {
    MeshId mesh;
    MaterialId material;
    Mat4 world;
    bool castsShadow = true;
    bool operator==(const DrawItem&) const = default;
};

// ---- Interface (drawn after the scene, in list order) ----

// A sprite or plain-colour rectangle.
struct UiQuad {
    ScreenRect rect;
    TextureId texture;            // none: plain colour
    Color tint = Color::White();
    bool sliced = false;          // 9-slice using the texture's border (ImageData::border)
    float borderScale = 1;        // border pixels on screen per border pixel in the sprite
    float fill = 1;               // 0..1: only the left part of the quad is drawn (uv cropped)
    bool clip = false;            // draw only inside clipRect
    ScreenRect clipRect;
    float rotationDegrees = 0;    // counter-clockwise on screen, about the pivot
    Vec2 pivot{0.5f, 0.5f};       // 0..1 inside rect
    bool operator==(const UiQuad&) const = default;
};

enum class FontStyle : uint8_t { Regular, Bold };
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct UiText {
    std::string text;             // UTF-8; '\n' breaks lines
    ScreenRect rect;
    float size = 32;              // pixels, em height
    FontStyle style = FontStyle::Regular;
    Color color = Color::White();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;             // break lines at the rect's width
    float lineSpacing = 1;
    bool clip = false;
    ScreenRect clipRect;
    bool operator==(const UiText&) const = default;
};

using UiItem = std::variant<UiQuad, UiText>;

struct RenderFrame {
    int width = 0, height = 0;    // output size in pixels (the window's drawable size)
    CameraData camera;
    bool drawScene = true;        // false: only the interface on the clear colour
    DirectionalLightData sun;
    AmbientData ambient;
    std::vector<LocalLightData> lights;
    FogData fog;
    SkyData sky;
    std::vector<DrawItem> items;
    std::vector<UiItem> ui;
};

// Scene items by their size on screen: the radius in pixels of an item's bounding sphere in the
// picture the scene is drawn into (after the quality level's render scale).
struct ScreenSizeLimits {
    float cullBelowPixels = 1.5f;     // not drawn at all; 0 draws everything in view
    float farMeshBelowPixels = 3.0f;  // drawn with the mesh's far stand-in, where it has one
    bool operator==(const ScreenSizeLimits&) const = default;
};

// What the last Render() did, for tests and the debug overlay.
struct RenderStats {
    int drawn = 0;         // scene items drawn after culling
    int culled = 0;        // scene items outside the view or too small to see (tooSmall)
    int tooSmall = 0;      // of those culled, the ones in view but under a pixel or two
    int far = 0;           // of those drawn, the ones drawn with a far stand-in
    int shadowCasters = 0;
    int invalid = 0;       // items or quads naming an unknown mesh, material or texture
    int localLights = 0;
    int uiQuads = 0, uiGlyphs = 0;
    int programsBuilt = 0;  // shader programs compiled for this frame
    // The frame matched the last one drawn, so nothing was drawn: the picture on screen stands
    // and the window need not swap.
    bool unchanged = false;
};

}  // namespace parkade
