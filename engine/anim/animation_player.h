#pragma once
// Plays named clips (animation_clip.h) on its own object and the objects below it, on game time:
// a clip stretches with the time scale and stands still while it is 0.
//
// Play(name) starts the clip from the current pose, so switching clips half-way (closing a
// barrier that is still opening) turns back smoothly from wherever the object is. Playing the clip
// that is already running lets it run on. One clip plays at a time; a new one replaces it.
// While the object is switched off the clip waits where it is and goes on when it is on again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace parkade {

class AnimationPlayer : public Component {
public:
    static constexpr std::string_view kTypeName = "AnimationPlayer";

    std::vector<AnimationClip> clips;

    // An unknown name logs one line and changes nothing.
    void Play(std::string name);
    // Leaves the objects where they are.
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) >= 0; }
    // Seconds of game time the running clip has played; 0 when none runs.
    float playingTime() const { return isPlaying() ? elapsed_ : 0; }

    void Frame() override;

    static void Reflect(TypeBuilder<AnimationPlayer>& t);

private:
    struct Binding {
        Ref<SceneObject> target;  // empty: the track is skipped
        Vec3 startPosition;
        Quat startRotation;
    };
    int Find(std::string_view name) const;
    void Bind(const AnimationClip& clip);
    void Apply(const AnimationClip& clip, float time);

    int playing_ = -1;  // index into clips
    float elapsed_ = 0;
    std::vector<Binding> bindings_;  // one per track of the running clip
};

// Adds the animation component to the global type registry (scene files name it).
void RegisterAnimComponents();

}  // namespace parkade
