#pragma once
// Connects the sound components to an audio backend (OpenAL or null) and to the clips, which are
// made by the asset generators and uploaded the first time a source asks for them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio_backend/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/sound/audio_source.h"

namespace parkade {

class SoundSystem final : public RuntimeSystem {
public:
    using ClipProvider = std::function<const SoundData*(std::string_view name)>;
    // Told once the backend holds its own copy of a clip's samples.
    using ClipUploaded = std::function<void(std::string_view name)>;
    SoundSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, ClipProvider clips,
                ClipUploaded uploaded = {});

    AudioBackend& backend() { return *backend_; }
    ClipId Clip(const std::string& name);  // uploads on first use; id 0 for an unknown name
    // Sounds follow the application: muted while minimised.
    void SetSuspended(bool suspended) {
        suspended_ = suspended;
        backend_->SetSuspended(suspended_ || held_);
    }
    // Muted while something covers the game (a full-screen ad), whatever the window does
    // meanwhile; lifting it gives back exactly what the other switches say.
    void HoldSound(bool held) {
        held_ = held;
        backend_->SetSuspended(suspended_ || held_);
    }
    bool soundHeld() const { return held_; }
    // Counts listeners that are on; none on means silence.
    void ListenerOn() { ++listeners_; backend_->SetListenerEnabled(true); }
    void ListenerOff() {
        if (listeners_ > 0) --listeners_;
        backend_->SetListenerEnabled(listeners_ > 0);
    }
    // The player's two volumes, 0..1: music sources follow the first, all others the second.
    // A change reaches the sources that are playing at once.
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void SetVolumes(float music, float effects);
    // Sources with a voice, so that a volume change reaches them (AudioSource::Play).
    void AddVoiced(AudioSource& source) { voiced_.emplace_back(source); }

    void Present() override;  // once per frame: advance the backend's clocks
    void SceneChanged() override;

private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    ClipProvider clips_;
    ClipUploaded clipUploaded_;
    std::unordered_map<std::string, ClipId> uploaded_;
    int listeners_ = 0;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::vector<Ref<AudioSource>> voiced_;
    bool suspended_ = false, held_ = false;
};

}  // namespace parkade
