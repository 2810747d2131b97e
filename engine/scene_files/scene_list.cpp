/*
 * Turns the scene list file into sources in the runtime's scene registry. The list is read and
 * parsed once, then its entries are checked one by one, and the first problem found ends the whole
 * read with an exception. Registration begins only after every entry has passed, so a bad last
 * entry leaves the registry as it was.
 */
#include "engine/scene_files/scene_list.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/scene_files/scene_expand.h"
#include "engine/scene_files/scene_file_error.h"
#include "engine/scene_files/scene_template_cache.h"

namespace parkade {

namespace {

// A reader set in the options replaces the folder entirely; contentRoot is then used only in the
// error text.
std::optional<std::string> ReadText(const SceneFileOptions& options, const std::string& path) {
    return options.read ? options.read(path) : scenefile::ReadFromFolder(options.contentRoot, path);
}

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw SceneFileError(scenefile::ErrorText(kSceneListFile, "", where, message));
}

}  // namespace

std::vector<SceneListEntry> ReadSceneList(const SceneFileOptions& options) {
    std::optional<std::string> text = ReadText(options, kSceneListFile);
    if (!text)
        throw SceneFileError(std::string(kSceneListFile) + ": cannot read it in " +
                             options.contentRoot.string());
    nlohmann::json doc = scenefile::ParseContentJson(*text, kSceneListFile);
    // The order matters: operator[] on a non-const json object would insert a missing key as null,
    // so contains() has to come first.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        Fail("", "expected {\"scenes\": [{\"name\": ..., \"files\": [...]}]}");
    std::vector<SceneListEntry> out;
    const auto& scenes = doc["scenes"];
    if (scenes.empty()) Fail("scenes", "lists no scenes; the game needs at least one");
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& s = scenes[i];
        // Until the name is known, errors point at the position: a second entry without one
        // reports "scenes[1].name". After that they use the name, as in "Game Play.files".
        std::string at = "scenes[" + std::to_string(i) + "]";
        if (!s.is_object()) Fail(at, "expected {\"name\": ..., \"files\": [...]}");
        // Checked before the required keys, so a misspelt "file" is reported as unknown rather
        // than as a missing "files".
        for (const auto& [key, value] : s.items())
            if (key != "name" && key != "files") Fail(at + "." + key, "unknown key");
        if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
            Fail(at + ".name", "expected the scene's name");
        SceneListEntry e;
        e.name = s["name"].get<std::string>();
        at = e.name;
        // The entry is not in the list yet, so it can only match an earlier one.
        if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.name == e.name; }))
            Fail(at, "listed twice");
        if (!s.contains("files") || !s["files"].is_array() || s["files"].empty())
            Fail(at + ".files", "expected a list of scene files");
        for (const auto& f : s["files"]) {
            if (!f.is_string() || !scenefile::InsideContent(f.get<std::string>()))
                Fail(at + ".files", "expected paths inside the content folder");
            e.files.push_back(f.get<std::string>());
            // Read only to prove that the file can be read. The text is dropped and its JSON is
            // not parsed here, so mistakes inside a scene file do not show at this point.
            std::optional<std::string> text;
            try {
                text = ReadText(options, e.files.back());
            } catch (const SceneFileError& error) {
                Fail(at + ".files", error.what());
            }
            if (!text) Fail(at + ".files", "cannot read \"" + e.files.back() + "\"");
        }
        out.push_back(std::move(e));
    }
    return out;
}

void RegisterSceneFiles(Runtime& runtime, const SceneFileOptions& given) {
    SceneFileOptions options = given;
    // Set on the copy, before the loop, so that every source made below shares this one cache and
    // the caller's options stay unchanged.
    if (!options.templates) options.templates = std::make_shared<scenefile::SceneTemplateCache>();
    for (SceneListEntry& e : ReadSceneList(options))
        runtime.scenes().Add(e.name, SceneFileSource(std::move(e.files), options));
}

void RegisterSceneFiles(Runtime& runtime, const std::filesystem::path& contentRoot,
                        const AssetCatalog& catalog, AssetWarmer warm) {
    SceneFileOptions options;
    options.contentRoot = contentRoot;
    options.catalog = &catalog;
    options.warm = std::move(warm);
    RegisterSceneFiles(runtime, options);
}

}  // namespace parkade
