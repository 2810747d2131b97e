#include "app/game_catalog.h"

#include "engine/assets/asset_library.h"

namespace parkade {

bool GameCatalog::Has(AssetKind kind, std::string_view name) const {
    switch (kind) {
        case AssetKind::Mesh: return AssetLibrary::HasMesh(name);
        case AssetKind::Texture: return AssetLibrary::HasTexture(name);
        case AssetKind::Sprite: return AssetLibrary::HasSprite(name);
        case AssetKind::Sound: return AssetLibrary::HasSound(name);
        case AssetKind::Material: return materials_.Has(name);
        case AssetKind::Font: return name == "DejaVuSans" || name == "DejaVuSans-Bold";
    }
    return false;
}

}  // namespace parkade
