#pragma once
// The game's generated assets, one list per kind: a name and the function that builds it.
// RegisterGameArt (game_art.h) hands them to the asset library.
#include <span>

#include "engine/assets/recipes.h"

namespace parkade {

std::span<const Recipe<MeshData>> MeshRecipes();      // mesh_recipes.cpp
std::span<const Recipe<ImageData>> TextureRecipes();  // textures.cpp
std::span<const Recipe<ImageData>> SpriteRecipes();   // sprites.cpp
std::span<const Recipe<SoundData>> SoundRecipes();    // sounds.cpp

}  // namespace parkade
