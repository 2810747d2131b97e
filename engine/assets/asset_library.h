#pragma once
// The registry of generated assets: meshes, textures, interface sprites and sounds, each offered
// as a recipe (a name and the function that builds it) by the game when it starts. Each asset is
// built the first time it is asked for and kept for the library's lifetime, so the pointers
// returned stay valid as long as the library does. Scene files are checked against the names
// offered when they load. Not thread-safe: use it from the main thread.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/asset_data.h"
#include "engine/assets/recipes.h"

namespace parkade {

class AssetLibrary {
public:
    AssetLibrary();
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // Offers more assets of a kind. Throws std::invalid_argument for a name that kind already
    // has (or twice in the list), offering none of the list. The recipes' names must outlive the
    // library (string literals).
    void AddMeshes(std::span<const Recipe<MeshData>> recipes);
    void AddTextures(std::span<const Recipe<ImageData>> recipes);
    void AddSprites(std::span<const Recipe<ImageData>> recipes);
    void AddSounds(std::span<const Recipe<SoundData>> recipes);

    // nullptr for a name that is not in the list of its kind.
    const MeshData* Mesh(std::string_view name);
    const ImageData* Texture(std::string_view name);
    const ImageData* Sprite(std::string_view name);
    const SoundData* Sound(std::string_view name);

    bool HasMesh(std::string_view name) const;
    bool HasTexture(std::string_view name) const;
    bool HasSprite(std::string_view name) const;
    bool HasSound(std::string_view name) const;

    // In the order offered; valid until more are added.
    std::span<const std::string_view> MeshNames() const;
    std::span<const std::string_view> TextureNames() const;
    std::span<const std::string_view> SpriteNames() const;
    std::span<const std::string_view> SoundNames() const;

    // Builds everything not built yet (a warm-up, or a check that all of it builds).
    void BuildAll();

private:
    template <class T>
    struct Shelf {
        const char* kind;
        std::vector<T (*)()> builders;
        std::vector<std::string_view> names;
        std::vector<std::unique_ptr<T>> built;
        explicit Shelf(const char* k) : kind(k) {}
        void Add(std::span<const Recipe<T>> recipes);
        bool Has(std::string_view name) const;
        const T* Get(std::string_view name);
        void BuildAll();
    };
    Shelf<MeshData> meshes_;
    Shelf<ImageData> textures_;
    Shelf<ImageData> sprites_;
    Shelf<SoundData> sounds_;
};

}  // namespace parkade
