/*
 * Turns the stored mode into one element number shared by the road textures and the skies, then
 * applies both. It runs on the first frame, and Apply is also reflected as a method of its own.
 */
#include "game/level/set_textures.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/graphics/scene_graphics.h"
#include "game/state/pref_keys.h"

namespace parkade {

void SetTextures::FirstFrame() {
    Apply();
}

void SetTextures::Apply() {
    Runtime& rt = runtime();
    const std::string mode = rt.prefs().GetString(pref_keys::kMode);
    size_t element;
    // The order of both lists is fixed here. Any other mode returns without a log line and leaves
    // the look alone.
    if (mode == "Snow")
        element = 0;
    else if (mode == "Night")
        element = 1;
    else if (mode == "Nature")
        element = 2;
    else
        return;
    // Both lists are checked before either change, so road and sky stay a pair: with three
    // textures but two skies, Nature changes neither.
    if (element >= textures.size() || element >= skyBoxes.size()) {
        rt.log().Write("SetTextures on \"" + object().name() + "\" has no road or sky for mode " +
                       mode + "; the level keeps its look");
        return;
    }
    SetMaterialTexture(rt, roadMaterial, textures[element]);
    SetSky(rt, skyBoxes[element]);
}

void SetTextures::Reflect(TypeBuilder<SetTextures>& t) {
    t.field("roadMaterial", &SetTextures::roadMaterial);
    t.field("textures", &SetTextures::textures);
    t.field("skyBoxes", &SetTextures::skyBoxes);
    t.method("Apply", &SetTextures::Apply);
}

}  // namespace parkade
