#pragma once
// OpenAL Soft backend. Opening can fail (no sound card, no ALSA): OpenAudio() then hands back
// the null backend with one line saying why, so a machine without sound never crashes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_backend/audio_backend.h"

namespace parkade {

class OpenAlAudio final : public AudioBackend {
public:
    // The named output device (empty: the default); null with a reason when there is none.
    static std::unique_ptr<OpenAlAudio> Open(const std::string& device, std::string& error);
    // Mixes into memory instead of a device (ALC_SOFT_loopback): stereo 16-bit at `sampleRate`,
    // pulled with RenderLoopback(). Lets tests hear the real mixing path with no sound card.
    static std::unique_ptr<OpenAlAudio> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlAudio() override;

    ClipId RegisterClip(const SoundData& sound) override;
    SourceId CreateSource() override;
    void DestroySource(SourceId id) override;
    void SetSource(SourceId id, const SourceParams& params) override;
    void Play(SourceId id) override;
    void Stop(SourceId id) override;
    bool IsPlaying(SourceId id) const override;
    void PlayOneShot(ClipId clip, float volume, bool spatial, Vec3 position) override;
    void SetListener(Vec3 position, const Quat& rotation) override;
    void SetMasterGain(float gain) override;
    void SetListenerEnabled(bool enabled) override;
    void SetSuspended(bool suspended) override;
    float EffectiveGain() const override { return gain_.Effective(); }
    void Update(float dt) override;
    std::string Name() const override;

    // Loopback only: the next `frames` stereo frames, interleaved left/right.
    std::vector<int16_t> RenderLoopback(int frames);

private:
    struct Impl;
    explicit OpenAlAudio(std::unique_ptr<Impl> impl);
    void ApplyGain();
    std::unique_ptr<Impl> impl_;
    GainSwitches gain_;
};

struct AudioOpenResult {
    std::unique_ptr<AudioBackend> backend;
    std::string logLine;  // which backend, and why when it fell back to null
};

struct AudioOptions {
    bool preferNull = false;  // headless runs ask for silence outright
    std::string device;       // empty: the system default
};

// Never fails: OpenAL when a device opens, else the null backend.
AudioOpenResult OpenAudio(const AudioOptions& options);

}  // namespace parkade
