/*
 * Keeps finished templates by key and rechecks them on every hit, reading each input again and
 * comparing its fingerprint.
 */
#include "engine/scene_files/scene_template_cache.h"

#include <exception>

namespace parkade::scenefile {

std::shared_ptr<const SceneTemplate> SceneTemplateCache::Find(const std::string& key,
                                                              const ContentReader& read) {
    auto it = kept_.find(key);
    if (it == kept_.end()) return nullptr;
    for (const auto& [file, then] : it->second->inputs) {
        std::optional<std::string> now;
        try {
            now = read(file);
        } catch (const std::exception&) {
            // A full load names what is wrong with the file now.
        }
        if (!now || TextFingerprint::Of(*now) != then) {
            // This may free the inputs being looped over, so the function has to return at once.
            kept_.erase(it);
            return nullptr;
        }
    }
    return it->second;
}

// Replaces an older template; loads still holding that one keep it alive.
void SceneTemplateCache::Keep(const std::string& key, std::shared_ptr<const SceneTemplate> t) {
    kept_[key] = std::move(t);
}

}  // namespace parkade::scenefile
