#pragma once
// A scene source that builds its objects in code, in one step. For engine tests and tools; the
// game's own scenes come from files.
#include <functional>

#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"

namespace parkade {

SceneSource BuiltScene(std::function<void(Scene&)> build);

}  // namespace parkade
