#pragma once
// Every mesh, texture, interface sprite and sound of the game, generated in code. The game offers
// them to an asset library once, when it starts; the library builds each the first time it is
// asked for.
namespace parkade {

class AssetLibrary;

void RegisterGameArt(AssetLibrary& library);

}  // namespace parkade
