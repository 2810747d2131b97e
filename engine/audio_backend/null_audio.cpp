/*
 * Tracks what would be playing without producing sound. Clips are reduced to their lengths in
 * seconds, and ids are list positions plus one, leaving 0 for none. Play starts a countdown that
 * Update alone advances, so without Update nothing finishes by itself.
 */
#include "engine/audio_backend/null_audio.h"

#include <algorithm>

namespace parkade {

ClipId NullAudio::RegisterClip(const SoundData& s) {
    if (s.samples.empty() || s.sampleRate <= 0) return {};
    clipSeconds_.push_back(static_cast<float>(s.samples.size()) / s.sampleRate);
    return ClipId{static_cast<uint32_t>(clipSeconds_.size())};
}

SourceId NullAudio::CreateSource() {
    voices_.emplace_back().alive = true;
    return SourceId{static_cast<uint32_t>(voices_.size())};
}

NullAudio::Voice* NullAudio::Find(SourceId id) {
    // The zero test must come first, since value - 1 would wrap around.
    if (id.value == 0 || id.value > voices_.size() || !voices_[id.value - 1].alive) return nullptr;
    return &voices_[id.value - 1];
}
const NullAudio::Voice* NullAudio::Find(SourceId id) const {
    return const_cast<NullAudio*>(this)->Find(id);
}

float NullAudio::Duration(const SourceParams& p) const {
    if (p.clip.value == 0 || p.clip.value > clipSeconds_.size()) return 0;
    // A one-second clip at pitch 2 lasts 0.5 s. The lower limit keeps a zero or negative pitch
    // from breaking the division.
    return clipSeconds_[p.clip.value - 1] / std::max(p.pitch, 0.01f);
}

void NullAudio::DestroySource(SourceId id) {
    // The slot is blanked, not erased, because erasing would shift the positions behind later ids.
    if (Voice* v = Find(id)) *v = Voice{};
}

void NullAudio::SetSource(SourceId id, const SourceParams& params) {
    Voice* v = Find(id);
    if (!v) return;
    // Compared before the parameters are overwritten. A new pitch leaves the running countdown
    // alone and counts from the next Play.
    if (!(params.clip == v->params.clip)) v->playing = false;
    v->params = params;
}

void NullAudio::Play(SourceId id) {
    Voice* v = Find(id);
    if (!v) return;
    v->remaining = Duration(v->params);
    v->playing = v->remaining > 0;
}

void NullAudio::Stop(SourceId id) {
    if (Voice* v = Find(id)) v->playing = false;
}

bool NullAudio::IsPlaying(SourceId id) const {
    const Voice* v = Find(id);
    return v && v->playing;
}

void NullAudio::PlayOneShot(ClipId clip, float, bool, Vec3) {
    SourceParams p;
    p.clip = clip;
    float d = Duration(p);
    if (d > 0) oneShots_.push_back(d);
}

void NullAudio::SetListener(Vec3 position, const Quat&) { listener_ = position; }

void NullAudio::Update(float dt) {
    for (Voice& v : voices_) {
        // A looping voice keeps its remaining time, so switching loop off resumes the countdown
        // from there.
        if (!v.playing || v.params.loop) continue;
        v.remaining -= dt;
        if (v.remaining <= 0) v.playing = false;
    }
    for (float& s : oneShots_) s -= dt;
    std::erase_if(oneShots_, [](float s) { return s <= 0; });
}

int NullAudio::OneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

}  // namespace parkade
