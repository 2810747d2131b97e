#pragma once
// How each generator file offers its assets: a name and the function that builds it. The asset
// library keeps one list per kind and builds an entry the first time it is asked for.
#include <span>
#include <string_view>

#include "engine/assets/asset_data.h"

namespace parkade {

template <class T>
struct Recipe {
    std::string_view name;
    T (*build)();
};

std::span<const Recipe<MeshData>> MeshRecipes();      // mesh_recipes.cpp
std::span<const Recipe<ImageData>> TextureRecipes();  // textures.cpp
std::span<const Recipe<ImageData>> SpriteRecipes();   // sprites.cpp
std::span<const Recipe<SoundData>> SoundRecipes();    // sounds.cpp

}  // namespace parkade
