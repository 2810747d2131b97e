#pragma once
// What asset names a scene file may use. The loader checks every asset field against a catalog
// before it creates anything, so a misspelt sprite or mesh stops the load instead of drawing
// nothing. The app implements this over the generated asset library and the material list.
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/asset_name.h"

namespace parkade {

class AssetCatalog {
public:
    virtual ~AssetCatalog() = default;
    virtual bool Has(AssetKind kind, std::string_view name) const = 0;
};

// A catalog of names given one by one (tests, tools, small games).
class NameListCatalog final : public AssetCatalog {
public:
    NameListCatalog& Add(AssetKind kind, std::string name);
    bool Has(AssetKind kind, std::string_view name) const override;

private:
    std::array<std::set<std::string, std::less<>>, 6> names_;
};

// "sprite", "mesh", ...: how messages and files name a kind.
std::string_view AssetKindName(AssetKind kind);

}  // namespace parkade
