/*
 * Drives one clip at a time over an object and its descendants. Play looks the clip up by name,
 * and Bind resolves each track's path to an object and records its pose. From then on Frame
 * advances elapsed_, and Apply samples the tracks from those recorded poses and writes the results
 * to the objects. playing_ is both the running clip's index and the playing flag. bindings_ runs
 * parallel to the clip's tracks, so Bind must come before Apply.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace parkade {

namespace {

// "A/B" below `root`; "" is `root` itself.
SceneObject* Descendant(SceneObject& root, std::string_view path) {
    SceneObject* o = &root;
    while (o && !path.empty()) {
        const size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        // Without a slash the substr above took the whole rest, so the path is emptied to end the
        // walk; "Arm/Tip" visits Arm, then Tip.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}

// Equal times pass, as the comparison is strict. FindSegment relies on this order.
bool KeysInOrder(const AnimationTrack& track) {
    return std::is_sorted(track.keys.begin(), track.keys.end(),
                          [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

}  // namespace

void AnimationPlayer::Reflect(TypeBuilder<AnimationPlayer>& t) {
    t.field("clips", &AnimationPlayer::clips);
    t.method("Play", &AnimationPlayer::Play);
    t.method("Stop", &AnimationPlayer::Stop);
}

int AnimationPlayer::Find(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// The bound is checked because clips is public and can shrink while a clip runs.
bool AnimationPlayer::IsPlaying(std::string_view name) const {
    return isPlaying() && static_cast<size_t>(playing_) < clips.size() &&
           clips[static_cast<size_t>(playing_)].name == name;
}

void AnimationPlayer::Play(std::string name) {
    const int index = Find(name);
    if (index < 0) {
        runtime().log().Write("AnimationPlayer on \"" + object().name() + "\" has no clip \"" +
                              name + "\"");
        return;
    }
    if (index == playing_) return;
    playing_ = index;
    elapsed_ = 0;
    const AnimationClip& clip = clips[static_cast<size_t>(index)];
    Bind(clip);
    // A clip without length finishes inside Play: sampling at 0 puts a track whose keys all sit at
    // 0 on its last key and leaves one with later keys at its start pose.
    if (clip.duration <= 0) {
        Apply(clip, 0);
        Stop();
    }
}

void AnimationPlayer::Stop() {
    // bindings_ stays filled; the next Play rebuilds it before Apply reads it.
    playing_ = -1;
    elapsed_ = 0;
}

// Finds each track's object and remembers its pose: the clip's pose at time 0.
void AnimationPlayer::Bind(const AnimationClip& clip) {
    bindings_.clear();
    bindings_.reserve(clip.tracks.size());
    for (const AnimationTrack& track : clip.tracks) {
        Binding b;
        SceneObject* target = Descendant(object(), track.path);
        if (!target) {
            runtime().log().Write("AnimationPlayer on \"" + object().name() + "\": clip \"" +
                                  clip.name + "\" animates \"" + track.path +
                                  "\", which is not below it");
        } else if (!KeysInOrder(track)) {
            runtime().log().Write("AnimationPlayer on \"" + object().name() + "\": clip \"" +
                                  clip.name + "\" has keys out of time order for \"" + track.path +
                                  "\"");
        } else {
            b.target = target;
            b.startPosition = target->localPosition();
            b.startRotation = target->localRotation();
        }
        // Pushed for a skipped track too, with an empty target, so index i means the same track in
        // both lists.
        bindings_.push_back(b);
    }
}

void AnimationPlayer::Apply(const AnimationClip& clip, float time) {
    for (size_t i = 0; i < clip.tracks.size() && i < bindings_.size(); ++i) {
        SceneObject* target = bindings_[i].target.get();
        if (!target) continue;
        const AnimationTrack& track = clip.tracks[i];
        if (track.property == AnimatedProperty::Position)
            target->SetLocalPosition(
                SamplePosition(track, clip.interpolation, bindings_[i].startPosition, time));
        else
            target->SetLocalRotation(
                SampleRotation(track, clip.interpolation, bindings_[i].startRotation, time));
    }
}

void AnimationPlayer::Frame() {
    if (playing_ < 0) return;
    if (static_cast<size_t>(playing_) >= clips.size()) {  // a script replaced the clips
        Stop();
        return;
    }
    const AnimationClip& clip = clips[static_cast<size_t>(playing_)];
    // Capped so the last frame samples the exact end: 1.19 plus 0.02 in a 1.2 second clip gives
    // 1.2.
    elapsed_ = std::min(elapsed_ + runtime().time().deltaTime, clip.duration);
    Apply(clip, elapsed_);
    if (elapsed_ >= clip.duration) Stop();
}

void RegisterAnimComponents() { TypeRegistry::Global().Add<AnimationPlayer>(); }

}  // namespace parkade
