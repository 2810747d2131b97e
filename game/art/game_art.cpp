/*
 * Joins the asset library to the four recipe lists, with one call for each kind of asset.
 */
#include "game/art/game_art.h"

#include "engine/assets/asset_library.h"
#include "game/art/recipe_lists.h"

namespace parkade {

void RegisterGameArt(AssetLibrary& library) {
    library.AddMeshes(MeshRecipes());
    library.AddTextures(TextureRecipes());
    library.AddSprites(SpriteRecipes());
    library.AddSounds(SoundRecipes());
}

}  // namespace parkade
