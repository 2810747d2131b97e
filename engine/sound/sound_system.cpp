#include "engine/sound/sound_system.h"

namespace parkade {

SoundSystem::SoundSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, ClipProvider clips)
    : RuntimeSystem(SystemOrder::Sound),
      runtime_(runtime),
      backend_(std::move(backend)),
      clips_(std::move(clips)) {
    // No listener yet: a scene without one stays silent, as a scene would.
    backend_->SetListenerEnabled(false);
}

ClipId SoundSystem::Clip(const std::string& name) {
    auto it = uploaded_.find(name);
    if (it != uploaded_.end()) return it->second;
    ClipId id;
    if (const SoundData* data = clips_ ? clips_(name) : nullptr) id = backend_->RegisterClip(*data);
    if (!id) runtime_.log().Write("Sound clip \"" + name + "\" is unknown");
    uploaded_.emplace(name, id);
    return id;
}

void SoundSystem::Present() { backend_->Update(runtime_.time().unscaledDeltaTime); }

void SoundSystem::SceneChanged() {}

}  // namespace parkade
