#pragma once
// The drawable state of the running game, kept in headless runs too (scripts change materials,
// skies and the quality level whether or not anything is drawn): the shared materials, the
// quality level, and the enabled cameras, renderers, lights and scene settings.
#include <vector>

#include "engine/core/runtime.h"
#include "engine/graphics/graphics_components.h"
#include "engine/graphics/material_library.h"

namespace parkade {

class SceneGraphics final : public RuntimeSystem {
public:
    SceneGraphics() : RuntimeSystem(SystemOrder::Graphics) {}

    MaterialLibrary& materials() { return materials_; }
    const MaterialLibrary& materials() const { return materials_; }

    int quality() const { return quality_; }
    void SetQuality(int level);

    // False while nothing draws the scene (a headless run): work that only shapes the view may
    // be left out. Never used for anything the simulation reads.
    bool drawn = true;

    Camera* MainCamera() const;
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    RenderSettings* settings() const { return settings_.empty() ? nullptr : settings_.back(); }

    // Called by the components when they are enabled and disabled.
    template <class T>
    static void Add(std::vector<T*>& list, T* c) { list.push_back(c); }
    template <class T>
    static void Remove(std::vector<T*>& list, T* c) { std::erase(list, c); }
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<RenderSettings*> settings_;

private:
    MaterialLibrary materials_;
    int quality_ = 2;
};

// Script-facing operations.
void SetMaterialTexture(Runtime& rt, const MaterialName& material, const TextureName& texture);
// The scene's sky becomes this sky material.
void SetSky(Runtime& rt, const MaterialName& sky);
MaterialName CurrentSky(Runtime& rt);
void SetQualityLevel(Runtime& rt, int level);
int QualityLevelOf(Runtime& rt);

}  // namespace parkade
