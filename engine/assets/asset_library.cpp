#include "engine/assets/asset_library.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace parkade {
namespace {

std::optional<size_t> IndexOf(std::span<const std::string_view> names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<size_t>(it - names.begin());
}

}  // namespace

template <class T>
void AssetLibrary::Shelf<T>::Add(std::span<const Recipe<T>> recipes) {
    for (size_t i = 0; i < recipes.size(); ++i) {
        std::string_view name = recipes[i].name;
        bool twice =
            IndexOf(names, name) || std::any_of(recipes.begin(), recipes.begin() + i,
                                                [&](const Recipe<T>& r) { return r.name == name; });
        if (twice)
            throw std::invalid_argument(std::string("asset library: the ") + kind + " \"" +
                                        std::string(name) + "\" is offered twice");
    }
    for (const Recipe<T>& r : recipes) {
        names.push_back(r.name);
        builders.push_back(r.build);
        built.emplace_back();
    }
}

template <class T>
bool AssetLibrary::Shelf<T>::Has(std::string_view name) const {
    return IndexOf(names, name).has_value();
}

template <class T>
const T* AssetLibrary::Shelf<T>::Get(std::string_view name) {
    std::optional<size_t> i = IndexOf(names, name);
    if (!i) return nullptr;
    if (!built[*i]) built[*i] = std::make_unique<T>(builders[*i]());
    return built[*i].get();
}

template <class T>
void AssetLibrary::Shelf<T>::BuildAll() {
    for (size_t i = 0; i < names.size(); ++i)
        if (!built[i]) built[i] = std::make_unique<T>(builders[i]());
}

AssetLibrary::AssetLibrary()
    : meshes_("mesh"), textures_("texture"), sprites_("sprite"), sounds_("sound") {}

AssetLibrary::~AssetLibrary() = default;

void AssetLibrary::AddMeshes(std::span<const Recipe<MeshData>> r) {
    meshes_.Add(r);
}
void AssetLibrary::AddTextures(std::span<const Recipe<ImageData>> r) {
    textures_.Add(r);
}
void AssetLibrary::AddSprites(std::span<const Recipe<ImageData>> r) {
    sprites_.Add(r);
}
void AssetLibrary::AddSounds(std::span<const Recipe<SoundData>> r) {
    sounds_.Add(r);
}

const MeshData* AssetLibrary::Mesh(std::string_view name) {
    return meshes_.Get(name);
}
const ImageData* AssetLibrary::Texture(std::string_view name) {
    return textures_.Get(name);
}
const ImageData* AssetLibrary::Sprite(std::string_view name) {
    return sprites_.Get(name);
}
const SoundData* AssetLibrary::Sound(std::string_view name) {
    return sounds_.Get(name);
}

bool AssetLibrary::HasMesh(std::string_view n) const {
    return meshes_.Has(n);
}
bool AssetLibrary::HasTexture(std::string_view n) const {
    return textures_.Has(n);
}
bool AssetLibrary::HasSprite(std::string_view n) const {
    return sprites_.Has(n);
}
bool AssetLibrary::HasSound(std::string_view n) const {
    return sounds_.Has(n);
}

std::span<const std::string_view> AssetLibrary::MeshNames() const {
    return meshes_.names;
}
std::span<const std::string_view> AssetLibrary::TextureNames() const {
    return textures_.names;
}
std::span<const std::string_view> AssetLibrary::SpriteNames() const {
    return sprites_.names;
}
std::span<const std::string_view> AssetLibrary::SoundNames() const {
    return sounds_.names;
}

void AssetLibrary::BuildAll() {
    meshes_.BuildAll();
    textures_.BuildAll();
    sprites_.BuildAll();
    sounds_.BuildAll();
}

}  // namespace parkade
