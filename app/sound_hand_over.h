#pragma once
// Gives the sounds built ahead on workers to the sound device as they finish. Until a scene asks
// for one it would wait whole in the asset library (the menu's music through a whole level); the
// device copies it when it is registered and the library frees its own samples, so each sound is
// held once, and where nothing can be heard (no sound device) not at all. Added after
// AssetLibrary::BuildSoundsAhead; it rests once the workers are done.
#include "engine/assets/asset_library.h"
#include "engine/sound/sound_system.h"

namespace parkade {

class SoundHandOver final : public RuntimeSystem {
public:
    SoundHandOver(AssetLibrary& assets, SoundSystem& sound)
        : RuntimeSystem(SystemOrder::Housekeeping), assets_(assets), sound_(sound) {}
    void Present() override;
    bool finished() const { return finished_; }

private:
    AssetLibrary& assets_;
    SoundSystem& sound_;
    bool finished_ = false;
};

}  // namespace parkade
