#pragma once
// The Dialogue on a window's root object, for the settings windows that hold the window itself.
#include "engine/core/scene_object.h"
#include "game/ui/dialogue.h"

namespace parkade {

inline Dialogue* WindowOf(const Ref<SceneObject>& window) {
    SceneObject* root = window.get();
    return root ? root->GetComponent<Dialogue>() : nullptr;
}

}  // namespace parkade
