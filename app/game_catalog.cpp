/*
 * Answers whether an asset name exists by asking the library that holds its kind; the two font
 * names are fixed here.
 */
#include "app/game_catalog.h"

namespace parkade {

bool GameCatalog::Has(AssetKind kind, std::string_view name) const {
    switch (kind) {
        case AssetKind::Mesh: return assets_.HasMesh(name);
        case AssetKind::Texture: return assets_.HasTexture(name);
        case AssetKind::Sprite: return assets_.HasSprite(name);
        case AssetKind::Sound: return assets_.HasSound(name);
        case AssetKind::Material: return materials_.Has(name);
        case AssetKind::Font: return name == "DejaVuSans" || name == "DejaVuSans-Bold";
    }
    // Reached only by a kind without a case above.
    return false;
}

}  // namespace parkade
