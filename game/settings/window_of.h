#pragma once
// The Dialogue on a window's root object, for the settings windows that hold the window itself.
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/ui/dialogue.h"

namespace parkade {

inline Dialogue* WindowOf(const Ref<SceneObject>& window) {
    SceneObject* root = window.get();
    return root ? root->GetComponent<Dialogue>() : nullptr;
}

// Closes a settings window. Its close delay counts game time, which stands still while the level
// is paused: over the pause window it then goes at once instead of staying up for good.
inline void HideWindow(Dialogue& window) {
    window.HideDialogue();
    if (window.runtime().time().timeScale == 0) window.setDefault();
}

}  // namespace parkade
