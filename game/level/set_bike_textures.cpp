/*
 * Reads the stored vehicle number once, on the first frame, checks it against the texture list and
 * gives the same texture to all three materials. A number without a texture is logged and changes
 * nothing.
 */
#include "game/level/set_bike_textures.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/graphics/scene_graphics.h"
#include "game/state/pref_keys.h"

namespace parkade {

void SetBikeTextures::FirstFrame() {
    Runtime& rt = runtime();
    // Any stored number may come back, the ends of the int range included.
    const int64_t number = rt.prefs().GetInt(pref_keys::kVehicle, 1);
    // The size is cast to a signed type so that both comparisons stay signed. With four textures,
    // 1 to 4 pass and become elements 0 to 3, while 0 and 5 are turned away; an empty list turns
    // away every number.
    if (number < 1 || number > static_cast<int64_t>(textures.size())) {
        rt.log().Write("SetBikeTextures has no texture for vehicle " + std::to_string(number) +
                       "; the materials keep their textures");
        return;
    }
    index = static_cast<int32_t>(number - 1);
    const TextureName& texture = textures[static_cast<size_t>(index)];
    SetMaterialTexture(rt, mat1, texture);
    SetMaterialTexture(rt, mat2, texture);
    SetMaterialTexture(rt, mat3, texture);
}

void SetBikeTextures::SetTexture() {}

void SetBikeTextures::Reflect(TypeBuilder<SetBikeTextures>& t) {
    t.field("mat1", &SetBikeTextures::mat1);
    t.field("mat2", &SetBikeTextures::mat2);
    t.field("mat3", &SetBikeTextures::mat3);
    t.field("textures", &SetBikeTextures::textures);
    t.method("SetTexture", &SetBikeTextures::SetTexture);
}

}  // namespace parkade
