#pragma once
// A preference store that keeps nothing after it is destroyed; for unit tests only.
#include <memory>

#include "engine/core/pref_store.h"

namespace parkade {

std::unique_ptr<PrefStore> MakeMemoryPrefStore();

}  // namespace parkade
