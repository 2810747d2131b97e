#pragma once
// Dresses the level for the stored environment mode: "Snow", "Night" or "Nature" pick element
// 0, 1 or 2 of the road textures and of the skies. Any other mode, or none, changes nothing.
#include <string_view>
#include <vector>

#include "engine/core/asset_name.h"
#include "engine/core/scene_object.h"

namespace parkade {

class SetTextures : public Component {
public:
    static constexpr std::string_view kTypeName = "SetTextures";

    MaterialName roadMaterial;
    std::vector<TextureName> textures;   // Snow, Night, Nature
    std::vector<MaterialName> skyBoxes;  // in the same order

    // Applies the stored mode's road texture and sky; again whenever the mode changes (the
    // menu's backdrop follows the mode buttons).
    void Apply();
    void FirstFrame() override;

    static void Reflect(TypeBuilder<SetTextures>& t);
};

}  // namespace parkade
