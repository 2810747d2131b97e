/*
 * Keeps one set of names per asset kind, at the index given by the kind's enum value, and answers
 * whether a name is in it; a separate switch gives the word for a kind.
 */
#include "engine/scene_files/asset_catalog.h"

namespace parkade {

NameListCatalog& NameListCatalog::Add(AssetKind kind, std::string name) {
    names_[static_cast<size_t>(kind)].insert(std::move(name));
    return *this;
}

bool NameListCatalog::Has(AssetKind kind, std::string_view name) const {
    const auto& set = names_[static_cast<size_t>(kind)];
    // The set's transparent comparator lets a string_view be looked up without building a
    // std::string.
    return set.find(name) != set.end();
}

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Mesh: return "mesh";
        case AssetKind::Material: return "material";
        case AssetKind::Texture: return "texture";
        case AssetKind::Sound: return "sound";
        case AssetKind::Font: return "font";
    }
    return "asset";
}

}  // namespace parkade
