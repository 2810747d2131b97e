#pragma once
// The asset names a scene file may use: the generated assets, the material list and the fonts.
#include "engine/graphics/material_library.h"
#include "engine/scene/asset_catalog.h"

namespace parkade {

class GameCatalog final : public AssetCatalog {
public:
    explicit GameCatalog(const MaterialLibrary& materials) : materials_(materials) {}
    bool Has(AssetKind kind, std::string_view name) const override;

private:
    const MaterialLibrary& materials_;
};

}  // namespace parkade
