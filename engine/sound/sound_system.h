#pragma once
// Connects the sound components to an audio backend (OpenAL or null) and to the clips, which are
// made by the asset generators and uploaded the first time a source asks for them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"

namespace parkade {

class SoundSystem final : public RuntimeSystem {
public:
    using ClipProvider = std::function<const SoundData*(std::string_view name)>;
    SoundSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, ClipProvider clips);

    AudioBackend& backend() { return *backend_; }
    ClipId Clip(const std::string& name);  // uploads on first use; id 0 for an unknown name
    // Sounds follow the application: muted while minimised.
    void SetSuspended(bool suspended) { backend_->SetSuspended(suspended); }
    // Counts listeners that are on; none on means silence.
    void ListenerOn() { ++listeners_; backend_->SetListenerEnabled(true); }
    void ListenerOff() {
        if (listeners_ > 0) --listeners_;
        backend_->SetListenerEnabled(listeners_ > 0);
    }
    void Present() override;  // once per frame: advance the backend's clocks
    void SceneChanged() override;

private:
    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    ClipProvider clips_;
    std::unordered_map<std::string, ClipId> uploaded_;
    int listeners_ = 0;
};

}  // namespace parkade
