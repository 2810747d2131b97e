/*
 * Keeps scene names and their sources in two vectors matched by index.
 */
#include "engine/core/scene_registry.h"

namespace parkade {

void SceneRegistry::Add(std::string name, SceneSource source) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) {
            // Replacing keeps the slot, so adding the start-up scene again leaves it first.
            sources_[i] = std::move(source);
            return;
        }
    names_.push_back(std::move(name));
    sources_.push_back(std::move(source));
}

// A later Add may regrow sources_ and leave the returned pointer dangling.
const SceneSource* SceneRegistry::Find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return &sources_[i];
    return nullptr;
}

const std::string& SceneRegistry::StartupScene() const {
    static const std::string kNone;
    return names_.empty() ? kNone : names_.front();
}

}  // namespace parkade
