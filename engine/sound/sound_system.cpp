/*
 * Looks up and uploads clips by name, and relays volumes and frame time to the audio backend.
 * Sources ask for clip ids here and register once they have a voice, which lets SetVolumes push
 * new gains to them.
 */
#include "engine/sound/sound_system.h"

#include <algorithm>

namespace parkade {

SoundSystem::SoundSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, ClipProvider clips,
                         ClipUploaded uploaded)
    : RuntimeSystem(SystemOrder::Sound),
      runtime_(runtime),
      backend_(std::move(backend)),
      clips_(std::move(clips)),
      clipUploaded_(std::move(uploaded)) {
    // No listener yet: a scene without one stays silent, as a scene would.
    backend_->SetListenerEnabled(false);
}

// Failures are stored too: an unknown name is logged once, then yields id 0 without asking the
// provider again.
ClipId SoundSystem::Clip(const std::string& name) {
    auto it = uploaded_.find(name);
    if (it != uploaded_.end()) return it->second;
    ClipId id;
    if (const SoundData* data = clips_ ? clips_(name) : nullptr) id = backend_->RegisterClip(*data);
    if (id && clipUploaded_) clipUploaded_(name);
    if (!id) runtime_.log().Write("Sound clip \"" + name + "\" is unknown");
    uploaded_.emplace(name, id);
    return id;
}

void SoundSystem::SetVolumes(float music, float effects) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
    // References to vanished sources must go first, because the loop below dereferences each one.
    std::erase_if(voiced_, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& s : voiced_) s->Apply();
}

// Unscaled time keeps the backend's clocks independent of the game's time scale.
void SoundSystem::Present() { backend_->Update(runtime_.time().unscaledDeltaTime); }

void SoundSystem::SceneChanged() {}

}  // namespace parkade
