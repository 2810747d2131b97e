#pragma once
// The asset names a scene file may use: the generated assets, the material list and the fonts.
#include "engine/assets/asset_library.h"
#include "engine/graphics/material_library.h"
#include "engine/scene_files/asset_catalog.h"

namespace parkade {

class GameCatalog final : public AssetCatalog {
public:
    GameCatalog(const MaterialLibrary& materials, const AssetLibrary& assets)
        : materials_(materials), assets_(assets) {}
    bool Has(AssetKind kind, std::string_view name) const override;

private:
    const MaterialLibrary& materials_;
    const AssetLibrary& assets_;
};

}  // namespace parkade
