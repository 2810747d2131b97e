#pragma once
// The sound interface: clips are registered once from SoundData, sources are long-lived voices
// whose parameters the component layer sets as plain data. Backends: OpenAL Soft
// (openal_audio.h) and the null backend (null_audio.h) for headless runs and machines without
// a sound card.
#include <cstdint>
#include <string>

#include "engine/assets/asset_data.h"
#include "engine/math/quat.h"

namespace parkade {

struct ClipId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const ClipId&) const = default;
};
struct SourceId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const SourceId&) const = default;
};

struct SourceParams {
    ClipId clip;
    bool loop = false;
    float volume = 1;           // 0..1
    float pitch = 1;            // playback speed, > 0
    bool spatial = false;       // false: plays flat, wherever the listener is
    Vec3 position;              // world position when spatial
    float minDistance = 1;      // full volume up to here (metres)
    float maxDistance = 100;    // no further attenuation past here
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // An empty clip is refused (id 0).
    virtual ClipId RegisterClip(const SoundData& sound) = 0;
    virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId id) = 0;
    // Applies at once, also to a playing source (a new clip stops it).
    virtual void SetSource(SourceId id, const SourceParams& params) = 0;
    virtual void Play(SourceId id) = 0;  // from the start
    virtual void Stop(SourceId id) = 0;
    virtual bool IsPlaying(SourceId id) const = 0;
    // Fire and forget on a pooled voice (coins, hits).
    virtual void PlayOneShot(ClipId clip, float volume, bool spatial, Vec3 position) = 0;

    virtual void SetListener(Vec3 position, const Quat& rotation) = 0;
    // Three independent switches multiply: the master volume, the scene's listener being
    // enabled, and the application being suspended (minimised window).
    virtual void SetMasterGain(float gain) = 0;
    virtual void SetListenerEnabled(bool enabled) = 0;
    virtual void SetSuspended(bool suspended) = 0;
    virtual float EffectiveGain() const = 0;

    // Once per frame with the frame's unscaled time: reclaims finished one-shots; the null
    // backend advances its clocks.
    virtual void Update(float dt) = 0;
    virtual std::string Name() const = 0;
};

// The gain bookkeeping both backends share.
class GainSwitches {
public:
    void SetMaster(float g) { master_ = g < 0 ? 0 : g; }
    void SetListenerEnabled(bool e) { listener_ = e; }
    void SetSuspended(bool s) { suspended_ = s; }
    float Effective() const { return listener_ && !suspended_ ? master_ : 0.0f; }

private:
    float master_ = 1;
    bool listener_ = true, suspended_ = false;
};

}  // namespace parkade
