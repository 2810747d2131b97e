#pragma once
// What the scene asks to be drawn: cameras, meshes, lights and the scene's sky and light settings.
// These components only describe; the render system turns them into a frame for a backend.
#include "engine/core/asset_name.h"
#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/graphics/pose_overrides.h"
#include "engine/math/vec.h"

namespace parkade {

class Camera : public Component {
public:
    static constexpr std::string_view kTypeName = "Camera";
    static void Reflect(TypeBuilder<Camera>& t);
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    // The enabled camera with the highest depth draws the scene.
    float depth = 0;
    void Enabled() override;
    void Disabled() override;
};

class MeshRenderer : public Component {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    static void Reflect(TypeBuilder<MeshRenderer>& t);
    MeshName mesh;
    MaterialName material;
    bool castShadows = true;
    void Enabled() override;
    void Disabled() override;

    // Resolved by the render system when first drawn (and again when the names change).
    uint32_t meshId = 0;
    int materialIndex = -1;
    std::string resolvedMesh, resolvedMaterial;
    PoseSlotCache drawnWith;  // the moving body it is drawn with, if any
};

enum class LightType : uint8_t { Directional = 0, Point = 1, Spot = 2 };
std::vector<EnumName> EnumNames(LightType);

class Light : public Component {
public:
    static constexpr std::string_view kTypeName = "Light";
    static void Reflect(TypeBuilder<Light>& t);
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 45;
    bool shadows = true;  // directional only
    // Lights marked night-only are drawn only when the sky asks for night lighting (headlights,
    // lamp posts), so a sunny level is not dotted with glows.
    bool nightOnly = false;
    PoseSlotCache drawnWith;  // render system's: the moving body it is drawn with, if any
    void Enabled() override;
    void Disabled() override;
};

// One per scene: its sky material, fog and ambient light. The sky's own lighting values (see
// MaterialDesc) multiply these, so changing the sky changes the light.
class RenderSettings : public Component {
public:
    static constexpr std::string_view kTypeName = "RenderSettings";
    static void Reflect(TypeBuilder<RenderSettings>& t);
    MaterialName skybox;
    bool fog = true;
    Color ambientSky{0.55f, 0.6f, 0.7f, 1}, ambientGround{0.3f, 0.28f, 0.25f, 1};
    void Enabled() override;
    void Disabled() override;
};

void RegisterGraphicsComponents();

}  // namespace parkade
