/*
 * Connects the drawable components to the scene's lists and gives their fields names. An enabled
 * component puts itself into its SceneGraphics list and a disabled one takes itself out, so the
 * render system can walk ready lists. One template does this for all four types, and registration
 * adds each type to the global registry.
 */
#include "engine/graphics/graphics_components.h"

#include "engine/core/runtime.h"
#include "engine/graphics/scene_graphics.h"

namespace parkade {

namespace {
// T comes from the list passed in and must be the component's real type, since the static_cast is
// not checked. Without a SceneGraphics system in the runtime this does nothing.
template <class T>
void Track(Component& c, std::vector<T*> SceneGraphics::*list, bool add) {
    if (SceneGraphics* g = c.runtime().System<SceneGraphics>()) {
        if (add)
            SceneGraphics::Add(g->*list, static_cast<T*>(&c));
        else
            SceneGraphics::Remove(g->*list, static_cast<T*>(&c));
    }
}
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("depth", &Camera::depth);
}
void Camera::Enabled() { Track(*this, &SceneGraphics::cameras_, true); }
void Camera::Disabled() { Track(*this, &SceneGraphics::cameras_, false); }

// The resolved ids and the pose cache stay out of this list: the render system derives them from
// the names.
void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("material", &MeshRenderer::material);
    t.field("castShadows", &MeshRenderer::castShadows);
}
void MeshRenderer::Enabled() { Track(*this, &SceneGraphics::renderers_, true); }
void MeshRenderer::Disabled() { Track(*this, &SceneGraphics::renderers_, false); }

// The numbers must match the LightType enumerators. The unnamed parameter only selects the
// overload.
std::vector<EnumName> EnumNames(LightType) {
    return {{"Directional", 0}, {"Point", 1}, {"Spot", 2}};
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field("type", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
    t.field("shadows", &Light::shadows);
    t.field("nightOnly", &Light::nightOnly);
}
void Light::Enabled() { Track(*this, &SceneGraphics::lights_, true); }
void Light::Disabled() { Track(*this, &SceneGraphics::lights_, false); }

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.field("skybox", &RenderSettings::skybox);
    t.field("fog", &RenderSettings::fog);
    t.field("ambientSky", &RenderSettings::ambientSky);
    t.field("ambientGround", &RenderSettings::ambientGround);
}
void RenderSettings::Enabled() { Track(*this, &SceneGraphics::settings_, true); }
void RenderSettings::Disabled() { Track(*this, &SceneGraphics::settings_, false); }

// A component type added to this file needs its own line here.
void RegisterGraphicsComponents() {
    auto& r = TypeRegistry::Global();
    r.Add<Camera>();
    r.Add<MeshRenderer>();
    r.Add<Light>();
    r.Add<RenderSettings>();
}

}  // namespace parkade
