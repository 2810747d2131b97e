/*
 * Answers script requests about materials, sky and quality by looking up the runtime's scene state
 * on each call. The free functions tolerate a runtime without that state: setters then do nothing
 * and getters return a default.
 */
#include "engine/graphics/scene_graphics.h"

#include <algorithm>

#include "engine/render_backend/quality.h"

namespace parkade {

void SceneGraphics::SetQuality(int level) { quality_ = ClampQuality(level); }

// A tie in depth goes to the camera later in the list: depths 0, 1, 1 select the third. With no
// camera in the list the result is null, so callers must check.
Camera* SceneGraphics::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (!best || c->depth >= best->depth) best = c;
    return best;
}

void SetMaterialTexture(Runtime& rt, const MaterialName& material, const TextureName& texture) {
    SceneGraphics* g = rt.System<SceneGraphics>();
    if (!g) return;
    int i = g->materials().Find(material.name);
    if (i < 0) {
        rt.log().Write("Material \"" + material.name + "\" is unknown");
        return;
    }
    g->materials().SetMainTexture(i, texture.name);
}

void SetSky(Runtime& rt, const MaterialName& sky) {
    if (SceneGraphics* g = rt.System<SceneGraphics>())
        if (RenderSettings* s = g->settings()) s->skybox = sky;
}

MaterialName CurrentSky(Runtime& rt) {
    if (SceneGraphics* g = rt.System<SceneGraphics>())
        if (RenderSettings* s = g->settings()) return s->skybox;
    return {};
}

void SetQualityLevel(Runtime& rt, int level) {
    if (SceneGraphics* g = rt.System<SceneGraphics>()) g->SetQuality(level);
}

int QualityLevelOf(Runtime& rt) {
    SceneGraphics* g = rt.System<SceneGraphics>();
    return g ? g->quality() : 0;
}

}  // namespace parkade
