#pragma once
// Rules the shop's scripts share: how many upgrades a vehicle takes, and opening a window.
#include <cstdint>

#include "engine/core/scene_object.h"
#include "game/ui/dialogue.h"

namespace parkade {

// Upgrades are accepted while UpgradeNo is 0 to 3.
inline constexpr int32_t kUpgradesPerVehicle = 4;

// Opens the window through its Dialogue; an unset window, or one without a Dialogue, is skipped.
inline void OpenWindow(const Ref<SceneObject>& window) {
    if (SceneObject* o = window.get())
        if (Dialogue* d = o->GetComponent<Dialogue>()) d->ShowDialogue();
}

inline void SetActive(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.get()) o->SetActive(on);
}

}  // namespace parkade
