#pragma once
// Internal to the scene loader: checked scenes kept across loads, so that a level restarted or
// the menu shown again creates its objects without reading its prefabs into JSON, expanding
// and checking them again. A kept scene is used only while every file it was made of reads the
// same text as then: an edited file is never served stale. Used from the loading thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene_files/scene_file_loader.h"
#include "engine/scene_files/scene_template.h"

namespace parkade::scenefile {

class SceneTemplateCache {
public:
    // The template kept for `key`, if each of its files still reads as it did; else null.
    std::shared_ptr<const SceneTemplate> Find(const std::string& key, const ContentReader& read);
    void Keep(const std::string& key, std::shared_ptr<const SceneTemplate> t);
    size_t size() const { return kept_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const SceneTemplate>> kept_;
};

}  // namespace parkade::scenefile
