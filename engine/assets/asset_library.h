#pragma once
// Every mesh, texture, interface sprite and sound of the game, generated in code. Each asset is
// built the first time it is asked for and kept for the library's lifetime, so the pointers
// returned stay valid as long as the library does. Names are fixed lists (MeshNames() and so on)
// that scene files are checked against when they load. Not thread-safe: use it from the main
// thread.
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

    // nullptr for a name that is not in the list of its kind.
    const MeshData* Mesh(std::string_view name);
    const ImageData* Texture(std::string_view name);
    const ImageData* Sprite(std::string_view name);
    const SoundData* Sound(std::string_view name);

    static bool HasMesh(std::string_view name);
    static bool HasTexture(std::string_view name);
    static bool HasSprite(std::string_view name);
    static bool HasSound(std::string_view name);

    static std::span<const std::string_view> MeshNames();
    static std::span<const std::string_view> TextureNames();
    static std::span<const std::string_view> SpriteNames();
    static std::span<const std::string_view> SoundNames();

    // Builds everything not built yet (a warm-up, or a check that all of it builds).
    void BuildAll();

private:
    template <class T>
    struct Shelf {
        std::span<const Recipe<T>> recipes;
        std::vector<std::unique_ptr<T>> built;
        explicit Shelf(std::span<const Recipe<T>> r) : recipes(r), built(r.size()) {}
        const T* Get(std::string_view name);
        void BuildAll();
    };
    Shelf<MeshData> meshes_;
    Shelf<ImageData> textures_;
    Shelf<ImageData> sprites_;
    Shelf<SoundData> sounds_;
};

}  // namespace parkade
