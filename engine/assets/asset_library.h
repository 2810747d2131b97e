#pragma once
// The registry of generated assets: meshes, textures, interface sprites and sounds, each offered
// as a recipe (a name and the function that builds it) by the game when it starts. Each asset is
// built the first time it is asked for and kept for the library's lifetime, so the pointers
// returned stay valid as long as the library does. Scene files are checked against the names
// offered when they load. Not thread-safe: use it from the main thread (BuildSoundsAhead's
// worker builds only from the recipes, which share nothing).
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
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

    // Frees the pixels or samples of an asset once a device holds its own copy of them. Its name,
    // size and borders stay, so pointers handed out stay valid; the next Texture(), Sprite() or
    // Sound() for it builds the data again. A name not offered, or not built, is ignored.
    void ReleaseTexturePixels(std::string_view name);
    void ReleaseSpritePixels(std::string_view name);
    void ReleaseSoundSamples(std::string_view name);

    // Builds everything not built yet (a warm-up, or a check that all of it builds).
    void BuildAll();
    // Starts building the sounds offered so far on worker threads (synthesis is slow and needs
    // nothing of the game: a window's start-up overlaps it with opening the window). Sound()
    // waits for a sound a worker is building, and builds one no worker has begun itself.
    void BuildSoundsAhead();
    // The sounds the workers have finished that nothing has asked for yet: each waits whole until
    // Sound() takes it. `pending` is set when a worker still has some to build. Sounds whose
    // recipe failed are left out (Sound() throws for them, as it would have built them).
    std::vector<std::string_view> SoundsWaitingAhead(bool& pending);

private:
    // Recipes being built on workers; each result is taken by Get on the main thread.
    template <class T>
    struct Ahead {
        enum class State { Waiting, Building, Done, Taken };
        std::vector<T (*)()> builders;  // null: built before the workers started
        std::mutex m;
        std::condition_variable cv;
        // Guarded by m.
        std::vector<State> state;
        std::vector<std::unique_ptr<T>> results;
        std::vector<std::exception_ptr> errors;
        std::vector<std::thread> workers;
        ~Ahead() {
            for (std::thread& w : workers) w.join();
        }
    };
    template <class T>
    struct Shelf {
        const char* kind;
        std::vector<T (*)()> builders;
        std::vector<std::string_view> names;
        std::vector<std::unique_ptr<T>> built;
        std::vector<bool> released;  // built, then its bulk data freed
        explicit Shelf(const char* k) : kind(k) {}
        void Add(std::span<const Recipe<T>> recipes);
        bool Has(std::string_view name) const;
        const T* Get(std::string_view name);
        void BuildAll();
        void Release(std::string_view name);
        void StartAhead();
        std::vector<std::string_view> WaitingAhead(bool& pending);
        std::unique_ptr<T> Build(size_t i);
        std::unique_ptr<Ahead<T>> ahead;
    };
    Shelf<MeshData> meshes_;
    Shelf<ImageData> textures_;
    Shelf<ImageData> sprites_;
    Shelf<SoundData> sounds_;
};

}  // namespace parkade
