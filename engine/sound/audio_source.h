#pragma once
// A sound source on a scene object: a clip by name, played flat or from the object's position.
// Switching the object off stops it; the scene's listener being off silences everything.
#include "engine/core/asset_name.h"
#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace parkade {

class SoundSystem;

class AudioSource : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    static void Reflect(TypeBuilder<AudioSource>& t);

    SoundName clip;
    bool loop = false;
    bool playOnAwake = false;  // starts when enabled
    float volume = 1;
    float pitch = 1;
    bool spatial = false;
    float minDistance = 2;
    float maxDistance = 80;
    // Music follows the music volume; every other source is an effect.
    bool music = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays the clip once on a pooled voice; overlapping calls overlap.
    void PlayOneShot();
    // Pushes volume/pitch/clip changes made by scripts (the engine sound follows at once).
    void Apply();

    void Enabled() override;
    void Disabled() override;
    void AfterFrame() override;
    void Destroyed() override;

private:
    float Gain(const SoundSystem& s) const;
    friend class SoundSystem;
    SoundSystem* system() const;
    uint32_t source_ = 0;
    bool wantPlaying_ = false;
    // The clip's id for the name it was looked up by: scripts that set pitch or volume every
    // frame push them through Apply() without a name look-up each time.
    uint32_t clipId_ = 0;
    std::string clipIdName_;
    bool clipIdKnown_ = false;
};

// The scene's ears, usually on the main camera. Disabling it silences every source.
class AudioListener : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioListener";
    void Enabled() override;
    void Disabled() override;
    void AfterFrame() override;
};

void RegisterSoundComponents();

}  // namespace parkade
