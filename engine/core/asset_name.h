#pragma once
// A reference to a generated asset by name, as a scene file writes it ("road_nature"). Backends
// map the name to their own resource once and cache it; scripts compare and copy names.
#include <cstdint>
#include <string>

namespace parkade {

enum class AssetKind : uint8_t { Sprite, Mesh, Material, Texture, Sound, Font };

template <AssetKind K>
struct AssetName {
    static constexpr AssetKind kKind = K;
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetName&) const = default;
};

using SpriteName = AssetName<AssetKind::Sprite>;
using MeshName = AssetName<AssetKind::Mesh>;
using MaterialName = AssetName<AssetKind::Material>;
using TextureName = AssetName<AssetKind::Texture>;
using SoundName = AssetName<AssetKind::Sound>;
using FontName = AssetName<AssetKind::Font>;

}  // namespace parkade
