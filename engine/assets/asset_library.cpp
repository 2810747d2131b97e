#include "engine/assets/asset_library.h"

#include <optional>

namespace parkade {
namespace {

template <class T>
std::optional<size_t> IndexOf(std::span<const Recipe<T>> recipes, std::string_view name) {
    for (size_t i = 0; i < recipes.size(); ++i)
        if (recipes[i].name == name) return i;
    return std::nullopt;
}

// The names of one kind's recipes, gathered once.
template <auto recipes>
std::span<const std::string_view> Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& r : recipes()) out.push_back(r.name);
        return out;
    }();
    return names;
}

}  // namespace

template <class T>
const T* AssetLibrary::Shelf<T>::Get(std::string_view name) {
    std::optional<size_t> i = IndexOf(recipes, name);
    if (!i) return nullptr;
    if (!built[*i]) built[*i] = std::make_unique<T>(recipes[*i].build());
    return built[*i].get();
}

template <class T>
void AssetLibrary::Shelf<T>::BuildAll() {
    for (const Recipe<T>& r : recipes) Get(r.name);
}

AssetLibrary::AssetLibrary()
    : meshes_(MeshRecipes()),
      textures_(TextureRecipes()),
      sprites_(SpriteRecipes()),
      sounds_(SoundRecipes()) {}

AssetLibrary::~AssetLibrary() = default;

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

bool AssetLibrary::HasMesh(std::string_view n) {
    return IndexOf(MeshRecipes(), n).has_value();
}
bool AssetLibrary::HasTexture(std::string_view n) {
    return IndexOf(TextureRecipes(), n).has_value();
}
bool AssetLibrary::HasSprite(std::string_view n) {
    return IndexOf(SpriteRecipes(), n).has_value();
}
bool AssetLibrary::HasSound(std::string_view n) {
    return IndexOf(SoundRecipes(), n).has_value();
}

std::span<const std::string_view> AssetLibrary::MeshNames() {
    return Names<MeshRecipes>();
}
std::span<const std::string_view> AssetLibrary::TextureNames() {
    return Names<TextureRecipes>();
}
std::span<const std::string_view> AssetLibrary::SpriteNames() {
    return Names<SpriteRecipes>();
}
std::span<const std::string_view> AssetLibrary::SoundNames() {
    return Names<SoundRecipes>();
}

void AssetLibrary::BuildAll() {
    meshes_.BuildAll();
    textures_.BuildAll();
    sprites_.BuildAll();
    sounds_.BuildAll();
}

}  // namespace parkade
