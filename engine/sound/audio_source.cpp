/*
 * Turns the fields of a sound component into backend calls on a voice that is created at the first
 * Play and kept until Destroyed. Apply copies the current fields to that voice; Play, the
 * per-frame step of spatial sources and volume changes all go through it. One-shots bypass the
 * voice and fix their gain and position at the call. Listeners report their state and pose to the
 * same sound system.
 */
#include "engine/sound/audio_source.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/sound/sound_system.h"

namespace parkade {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("spatial", &AudioSource::spatial);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.field("music", &AudioSource::music);
    t.method("Play", &AudioSource::Play);
    t.method("Stop", &AudioSource::Stop);
}

SoundSystem* AudioSource::system() const { return runtime().System<SoundSystem>(); }

float AudioSource::Gain(const SoundSystem& s) const {
    return volume * (music ? s.musicVolume() : s.effectsVolume());
}

// Without a voice this does nothing, and the fields are picked up by the next successful Play.
void AudioSource::Apply() {
    SoundSystem* s = system();
    if (!s || !source_) return;
    // The flag tells "never looked up" from an empty clip name, since both leave clipIdName_
    // empty. An unknown name is remembered as id 0 as well.
    if (!clipIdKnown_ || clipIdName_ != clip.name) {
        clipId_ = clip.empty() ? 0 : s->Clip(clip.name).value;
        clipIdName_ = clip.name;
        clipIdKnown_ = true;
    }
    SourceParams p;
    p.clip = ClipId{clipId_};
    p.loop = loop;
    p.volume = Gain(*s);
    // Zero, negative and NaN pitches all fail the comparison and become 0.01.
    p.pitch = pitch > 0.01f ? pitch : 0.01f;
    p.spatial = spatial;
    p.position = object().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    s->backend().SetSource(SourceId{source_}, p);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    SoundSystem* s = system();
    if (!s) return;
    // One voice serves repeated plays, so the source joins the volume-change list once per voice.
    if (!source_) {
        source_ = s->backend().CreateSource().value;
        s->AddVoiced(*this);
    }
    Apply();
    s->backend().Play(SourceId{source_});
    // This records the request, not the backend's state: it stays set when a clip runs out, until
    // Stop clears it.
    wantPlaying_ = true;
}

void AudioSource::Stop() {
    wantPlaying_ = false;
    if (SoundSystem* s = system(); s && source_) s->backend().Stop(SourceId{source_});
}

bool AudioSource::isPlaying() const {
    SoundSystem* s = system();
    return s && source_ && s->backend().IsPlaying(SourceId{source_});
}

void AudioSource::PlayOneShot() {
    // Loop, pitch and the distance range are not passed on to a one-shot.
    if (!isActiveAndEnabled() || clip.empty()) return;
    if (SoundSystem* s = system())
        if (ClipId c = s->Clip(clip.name))
            s->backend().PlayOneShot(c, Gain(*s), spatial, object().position());
}

void AudioSource::Enabled() {
    if (playOnAwake) Play();
}

void AudioSource::Disabled() { Stop(); }

// Flat sources are skipped, so their changed fields need an explicit Apply or another Play.
void AudioSource::AfterFrame() {
    // Spatial sources follow their object.
    if (spatial && wantPlaying_) Apply();
}

// Clearing the id makes later calls skip the destroyed voice.
void AudioSource::Destroyed() {
    if (SoundSystem* s = system(); s && source_) s->backend().DestroySource(SourceId{source_});
    source_ = 0;
}

void AudioListener::Enabled() {
    if (SoundSystem* s = runtime().System<SoundSystem>()) s->ListenerOn();
}

void AudioListener::Disabled() {
    if (SoundSystem* s = runtime().System<SoundSystem>()) s->ListenerOff();
}

void AudioListener::AfterFrame() {
    if (SoundSystem* s = runtime().System<SoundSystem>())
        s->backend().SetListener(object().position(), object().rotation());
}

void RegisterSoundComponents() {
    TypeRegistry::Global().Add<AudioSource>();
    TypeRegistry::Global().Add<AudioListener>();
}

}  // namespace parkade
