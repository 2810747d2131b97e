#pragma once
// The null backend with a record of the volumes the game gives its voices: the last volume of
// each source and of each one-shot, so tests can see what a volume setting reaches.
#include <map>
#include <vector>

#include "engine/audio_backend/null_audio.h"

namespace parkade {

class RecordingAudio final : public AudioBackend {
public:
    struct Record {
        std::map<uint32_t, float> sourceVolume;  // by source id
        std::vector<float> oneShotVolumes;
    };
    explicit RecordingAudio(Record& record) : record_(record) {}

    ClipId RegisterClip(const SoundData& sound) override { return inner_.RegisterClip(sound); }
    SourceId CreateSource() override { return inner_.CreateSource(); }
    void DestroySource(SourceId id) override { inner_.DestroySource(id); }
    void SetSource(SourceId id, const SourceParams& params) override {
        record_.sourceVolume[id.value] = params.volume;
        inner_.SetSource(id, params);
    }
    void Play(SourceId id) override { inner_.Play(id); }
    void Stop(SourceId id) override { inner_.Stop(id); }
    bool IsPlaying(SourceId id) const override { return inner_.IsPlaying(id); }
    void PlayOneShot(ClipId clip, float volume, bool spatial, Vec3 position) override {
        record_.oneShotVolumes.push_back(volume);
        inner_.PlayOneShot(clip, volume, spatial, position);
    }
    void SetListener(Vec3 position, const Quat& rotation) override { inner_.SetListener(position, rotation); }
    void SetMasterGain(float gain) override { inner_.SetMasterGain(gain); }
    void SetListenerEnabled(bool enabled) override { inner_.SetListenerEnabled(enabled); }
    void SetSuspended(bool suspended) override { inner_.SetSuspended(suspended); }
    float EffectiveGain() const override { return inner_.EffectiveGain(); }
    void Update(float dt) override { inner_.Update(dt); }
    std::string Name() const override { return "recording"; }

private:
    Record& record_;
    NullAudio inner_;
};

}  // namespace parkade
