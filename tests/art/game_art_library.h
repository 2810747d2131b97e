#pragma once
// An asset library holding the game's art, filled as the game fills its own at start-up.
#include "engine/assets/asset_library.h"
#include "game/art/game_art.h"

namespace parkade {

struct GameArtLibrary : AssetLibrary {
    GameArtLibrary() { RegisterGameArt(*this); }
};

}  // namespace parkade
