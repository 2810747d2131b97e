#pragma once
// What both level-selection screens do to their list of level buttons.
#include <vector>

#include "engine/core/pref_store.h"
#include "engine/core/scene_object.h"

namespace parkade {

// Unlocks the first MaxLevelNo entries (never past the end); the rest stay as they are.
void UnlockLevels(const std::vector<Ref<SceneObject>>& mArray, int32_t MaxLevelNo);
// Every entry back to scale 1 on the screen's axes (a clicked button may have been scaled).
void setArrayDefault(const std::vector<Ref<SceneObject>>& mArray);
// "UnlockedLevels", after storing 1 when it reads 0: level 1 is always playable.
int32_t ReadUnlockedLevels(PrefStore& prefs);

}  // namespace parkade
