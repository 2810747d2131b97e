#pragma once
// Sound for headless runs and machines without a device: nothing is heard, but a source "plays"
// deterministically: a non-looping clip for its duration (divided by pitch) of the time passed
// to Update(), a looping one until stopped.
#include <vector>

#include "engine/audio_backend/audio_backend.h"

namespace parkade {

class NullAudio final : public AudioBackend {
public:
    ClipId RegisterClip(const SoundData& sound) override;
    SourceId CreateSource() override;
    void DestroySource(SourceId id) override;
    void SetSource(SourceId id, const SourceParams& params) override;
    void Play(SourceId id) override;
    void Stop(SourceId id) override;
    bool IsPlaying(SourceId id) const override;
    void PlayOneShot(ClipId clip, float volume, bool spatial, Vec3 position) override;
    void SetListener(Vec3 position, const Quat& rotation) override;
    void SetMasterGain(float gain) override { gain_.SetMaster(gain); }
    void SetListenerEnabled(bool enabled) override { gain_.SetListenerEnabled(enabled); }
    void SetSuspended(bool suspended) override { gain_.SetSuspended(suspended); }
    float EffectiveGain() const override { return gain_.Effective(); }
    void Update(float dt) override;
    std::string Name() const override { return "null"; }

    int OneShotsPlaying() const;
    Vec3 ListenerPosition() const { return listener_; }

private:
    struct Voice {
        bool alive = false;
        SourceParams params;
        float remaining = 0;  // seconds left; a looping voice keeps it positive
        bool playing = false;
    };
    Voice* Find(SourceId id);
    const Voice* Find(SourceId id) const;
    float Duration(const SourceParams& p) const;

    std::vector<float> clipSeconds_;  // by clip id - 1
    std::vector<Voice> voices_;       // by source id - 1; ids are never reused
    std::vector<float> oneShots_;     // seconds left
    Vec3 listener_;
    GainSwitches gain_;
};

}  // namespace parkade
