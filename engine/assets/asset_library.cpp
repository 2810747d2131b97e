/*
 * Stores generated assets on four shelves, one per kind, and builds each from its recipe on
 * demand. A shelf is a set of parallel vectors, so one index found by name reaches the builder,
 * the built asset and its released flag. Get goes through Build for a first request and refills
 * the existing object after a Release. StartAhead gives worker threads their own list of builders;
 * they and Build then coordinate through a per-recipe state guarded by one mutex, and Build takes
 * over a finished result or makes the asset itself.
 */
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

// The bulk of an asset: what a device copies and the library can build again.
void DropBulk(ImageData& image) { std::vector<uint8_t>().swap(image.rgba); }
// Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
void DropBulk(SoundData& sound) { std::vector<int16_t>().swap(sound.samples); }

}  // namespace

template <class T>
void AssetLibrary::Shelf<T>::Add(std::span<const Recipe<T>> recipes) {
    // The whole list is checked before anything is pushed, so a throw leaves the shelf as it was.
    // Recipe 2, for example, is compared with the names already held and with recipes 0 and 1.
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
        // A null entry marks an asset not built yet.
        built.emplace_back();
        released.push_back(false);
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
    if (!built[*i]) {
        built[*i] = Build(*i);
    } else if (released[*i]) {
        *built[*i] = builders[*i]();  // in place: the pointer handed out before stays valid
        // Cleared only after the builder has returned, so if it throws, the next Get tries again.
        released[*i] = false;
    }
    return built[*i].get();
}

// DropBulk has no overload for meshes. That compiles because a template's member is instantiated
// only when used, and meshes_ never calls Release.
template <class T>
void AssetLibrary::Shelf<T>::Release(std::string_view name) {
    std::optional<size_t> i = IndexOf(names, name);
    if (!i || !built[*i]) return;
    DropBulk(*built[*i]);
    released[*i] = true;
}

template <class T>
std::unique_ptr<T> AssetLibrary::Shelf<T>::Build(size_t i) {
    using State = typename Ahead<T>::State;
    // Recipes added after StartAhead lie past the end of the workers' list, and those built before
    // it are null there; both are built directly.
    if (ahead && i < ahead->builders.size() && ahead->builders[i]) {
        Ahead<T>& a = *ahead;
        std::unique_lock lock(a.m);
        if (a.state[i] == State::Waiting) {
            a.state[i] = State::Taken;  // no worker has begun it: built here, below
        } else {
            // Returns at once unless a worker is in the middle of this recipe; the wait gives up
            // the lock so that worker can store its result.
            a.cv.wait(lock, [&] { return a.state[i] != State::Building; });
            if (a.state[i] == State::Done) {
                // Marked before the rethrow, so a failure from a worker is reported once and a
                // later request runs the recipe afresh.
                a.state[i] = State::Taken;
                if (a.errors[i]) std::rethrow_exception(a.errors[i]);
                return std::move(a.results[i]);
            }
        }
    }
    // The lock is already released here, so workers can go on claiming other recipes during a slow
    // build.
    return std::make_unique<T>(builders[i]());
}

template <class T>
void AssetLibrary::Shelf<T>::BuildAll() {
    // A released asset still has its object, so it counts as built and is not refilled here.
    for (size_t i = 0; i < names.size(); ++i)
        if (!built[i]) built[i] = Build(i);
}

template <class T>
void AssetLibrary::Shelf<T>::StartAhead() {
    using State = typename Ahead<T>::State;
    if (ahead) return;
    ahead = std::make_unique<Ahead<T>>();
    Ahead<T>& a = *ahead;
    for (size_t i = 0; i < builders.size(); ++i)
        a.builders.push_back(built[i] ? nullptr : builders[i]);
    const size_t n = a.builders.size();
    a.state.assign(n, State::Waiting);
    a.results.resize(n);
    a.errors.resize(n);
    auto work = [&a, n] {
        for (;;) {
            size_t i = 0;
            {
                std::lock_guard lock(a.m);
                while (i < n && (a.state[i] != State::Waiting || !a.builders[i])) ++i;
                if (i == n) return;
                // Claimed under the same lock as the search, so no two threads build the same
                // recipe.
                a.state[i] = State::Building;
            }
            std::unique_ptr<T> made;
            std::exception_ptr error;
            // An exception leaving a thread's function would end the program, so it is kept for
            // Build to rethrow on the calling thread.
            try {
                made = std::make_unique<T>(a.builders[i]());
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(a.m);
            a.results[i] = std::move(made);
            a.errors[i] = error;
            a.state[i] = State::Done;
            a.cv.notify_all();
        }
    };
    // One core is the caller's.
    const size_t cores = std::max(2u, std::thread::hardware_concurrency()) - 1;
    for (size_t w = 0; w < std::min(n, cores); ++w) a.workers.emplace_back(work);
}

template <class T>
std::vector<std::string_view> AssetLibrary::Shelf<T>::WaitingAhead(bool& pending) {
    using State = typename Ahead<T>::State;
    std::vector<std::string_view> waiting;
    pending = false;
    if (!ahead) return waiting;
    Ahead<T>& a = *ahead;
    std::lock_guard lock(a.m);
    for (size_t i = 0; i < a.builders.size(); ++i) {
        if (!a.builders[i]) continue;
        if (a.state[i] == State::Waiting || a.state[i] == State::Building)
            pending = true;
        else if (a.state[i] == State::Done && !a.errors[i])
            waiting.push_back(names[i]);
    }
    return waiting;
}

void AssetLibrary::BuildSoundsAhead() { sounds_.StartAhead(); }

std::vector<std::string_view> AssetLibrary::SoundsWaitingAhead(bool& pending) {
    return sounds_.WaitingAhead(pending);
}

AssetLibrary::AssetLibrary()
    : meshes_("mesh"), textures_("texture"), sprites_("sprite"), sounds_("sound") {}

// Destroying sounds_ joins its workers, which stop only when no recipe is left waiting, so this
// blocks until the remaining sounds are built.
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

void AssetLibrary::ReleaseTexturePixels(std::string_view name) { textures_.Release(name); }
void AssetLibrary::ReleaseSpritePixels(std::string_view name) { sprites_.Release(name); }
void AssetLibrary::ReleaseSoundSamples(std::string_view name) { sounds_.Release(name); }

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
