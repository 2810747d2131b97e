/*
 * Helpers that work on a button list by position, skipping unset entries, and read the stored
 * unlock count.
 */
#include "game/menus/level_buttons.h"

#include <algorithm>

#include "engine/core/pref_store.h"
#include "game/menus/level.h"
#include "game/state/pref_keys.h"

namespace parkade {

void UnlockLevels(const std::vector<Ref<SceneObject>>& mArray, int32_t MaxLevelNo) {
    // A negative count is raised to 0 before the cast, which would otherwise wrap to a huge
    // number. With 12 buttons and a count of 5, indices 0 to 4 are unlocked.
    const size_t n = std::min(mArray.size(), static_cast<size_t>(std::max(MaxLevelNo, 0)));
    for (size_t i = 0; i < n; ++i)
        if (mArray[i])
            if (Level* level = mArray[i]->GetComponent<Level>()) level->UnlockLevel();
}

void setArrayDefault(const std::vector<Ref<SceneObject>>& mArray) {
    for (const Ref<SceneObject>& o : mArray)
        if (o) o->SetLocalScale({1, 1, 0});
}

int32_t ReadUnlockedLevels(PrefStore& prefs) {
    if (prefs.GetInt(pref_keys::kUnlockedLevels) == 0) prefs.SetInt(pref_keys::kUnlockedLevels, 1);
    return prefs.GetInt(pref_keys::kUnlockedLevels);
}

}  // namespace parkade
