#pragma once
// Dresses three shared materials with the paint of the chosen vehicle: vehicle number n uses
// textures[n - 1], and every object drawn with those materials shows it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/asset_name.h"
#include "engine/core/scene_object.h"

namespace parkade {

class SetBikeTextures : public Component {
public:
    static constexpr std::string_view kTypeName = "SetBikeTextures";

    MaterialName mat1, mat2, mat3;
    std::vector<TextureName> textures;  // one per vehicle number

    void FirstFrame() override;
    // Available for binding; does nothing.
    void SetTexture();

    static void Reflect(TypeBuilder<SetBikeTextures>& t);

private:
    int32_t index = 0;
};

}  // namespace parkade
