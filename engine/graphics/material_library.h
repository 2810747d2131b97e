#pragma once
// Materials by name, shared by every object drawn with them for the whole run: setting a
// material's main texture changes all of those objects at once (the environment and vehicle-paint
// scripts rely on this). Definitions come from content/materials.json.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace parkade {

struct MaterialDesc {
    std::string name;
    std::string mainTexture;  // texture asset name, empty = untextured
    Color color = Color::White();
    Vec2 tiling{1, 1};
    Color emissive = Color::Clear();
    bool unlit = false;
    bool transparent = false;
    bool doubleSided = false;
    // For sky materials: the sun disc size and the star field brightness.
    bool sky = false;
    float sunSize = 1;
    float stars = 0;
    Color skyZenith{0.25f, 0.45f, 0.8f, 1}, skyHorizon{0.75f, 0.85f, 0.95f, 1};
    // A sky also sets the light of its environment, so the night sky makes a night scene.
    float sunIntensity = 1;
    Color sunColor = Color::White();
    float ambientIntensity = 1;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.004f;
};

class MaterialLibrary {
public:
    // Parses the JSON list; false with `error` set on a malformed file (nothing is changed).
    bool LoadJson(std::string_view json, std::string& error);
    void Define(MaterialDesc desc);

    int Find(std::string_view name) const;  // -1 when unknown
    bool Has(std::string_view name) const { return Find(name) >= 0; }
    const MaterialDesc& Get(int index) const { return materials_[static_cast<size_t>(index)]; }
    size_t size() const { return materials_.size(); }

    void SetMainTexture(int index, std::string texture);
    void SetColor(int index, Color color);
    // Bumped on every change; the renderer re-uploads what changed.
    uint32_t version(int index) const { return versions_[static_cast<size_t>(index)]; }

private:
    std::vector<MaterialDesc> materials_;
    std::vector<uint32_t> versions_;
};

}  // namespace parkade
