/*
 * Turns the controller's sound state into calls on three audio sources. Created finds or makes the
 * sources and notes their full volumes, Enabled looks up the car and resets the playback state,
 * and AfterFrame then updates engine, skid and hits from the same state. Engine values are
 * smoothed and pushed only on an audible start or a large enough change, the skid loop is started
 * and stopped, and hits are detected by comparing a counter with the last one seen.
 */
#include "packages/vehicle/car_audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/sound/audio_source.h"
#include "packages/vehicle/car_controller.h"

namespace parkade {

namespace {

// Smaller changes than this are not pushed to the sound backend.
constexpr float kApplyStep = 0.004f;

struct VoiceDefaults {
    std::string_view clip;
    bool loop;
    float volume;
};

// The defaults go only onto a source made here; one already on the child keeps its own clip, loop
// and volume.
AudioSource& FindOrMake(SceneObject& holder, std::string_view child, const VoiceDefaults& d) {
    SceneObject* o = holder.FindChild(child);
    if (!o) o = &holder.AddChild(std::string(child));
    if (AudioSource* a = o->GetComponent<AudioSource>()) return *a;
    auto& a = o->AddComponent<AudioSource>();
    a.clip.name = std::string(d.clip);
    a.loop = d.loop;
    a.volume = d.volume;
    return a;
}

}  // namespace

void CarAudio::Created() {
    SceneObject& o = object();
    if (!engineSound) engineSound = FindOrMake(o, kEngineChild, {"engine_loop", true, 0.45f});
    if (!skidSound) skidSound = FindOrMake(o, kSkidChild, {"tyre_squeal", true, 0.5f});
    if (!hitSound) hitSound = FindOrMake(o, kHitChild, {"hit", false, 0.8f});
    // Read once, before any update overwrites `volume`. Taken later, an already scaled volume
    // would count as full and the sound would shrink further.
    engineFull_ = engineSound->volume;
    skidFull_ = skidSound->volume;
    hitFull_ = hitSound->volume;
}

void CarAudio::Enabled() {
    car_ = Ref<CarController>(object().GetComponentInParent<CarController>());
    if (!car_) {
        runtime().log().Write("CarAudio on \"" + object().name() +
                              "\" has no CarController above it; the car stays silent");
    }
    // Hits while the car was silent are not played now.
    hits_ = car_ ? car_->sound().hits : 0;
    snap_ = true;
    startEngine_ = true;
    // Cleared so that a slide still going on when the car is switched back on starts the loop
    // again.
    skidding_ = false;
    // The -1 marks that nothing has been pushed since enabling, so real values differ by more than
    // kApplyStep.
    appliedPitch_ = appliedVolume_ = -1;
}

void CarAudio::AfterFrame() {
    const CarController* c = car_.get();
    if (!c) return;
    const VehicleSoundState& s = c->sound();
    UpdateEngine(s, runtime().time().deltaTime);
    UpdateSkid(s);
    UpdateHits(s);
}

void CarAudio::UpdateEngine(const VehicleSoundState& s, float dt) {
    AudioSource* engine = engineSound.get();
    if (!engine) return;
    // The first frame after enabling jumps to the current values, with no glide from old ones.
    if (snap_) {
        pitch_ = s.enginePitch;
        volume_ = s.engineVolume;
        snap_ = false;
    } else if (dt > 0) {
        // The controller's figures move in fixed steps; following them smoothly keeps the
        // engine from stepping audibly at low frame rates.
        float k = 1 - std::exp(-followRate * dt);
        // At followRate 12 and 60 frames per second, k is 1 - exp(-0.2), about 0.18 of the
        // remaining gap. k stays below or at 1 even on a long frame, so the value does not
        // overshoot.
        pitch_ += (s.enginePitch - pitch_) * k;
        volume_ += (s.engineVolume - volume_) * k;
    }
    engine->pitch = pitch_;
    engine->volume = engineFull_ * std::clamp(volume_, 0.0f, 1.0f);
    // Its sources are switched on after this component, so the loop is started from here.
    bool start = startEngine_ && engine->isActiveAndEnabled();
    // The request stays pending until the source is active, then is used up once.
    if (start) startEngine_ = false;
    if (start && !engine->isPlaying()) {
        engine->Play();  // with the values just set
    } else if (start || std::fabs(engine->pitch - appliedPitch_) > kApplyStep ||
               std::fabs(engine->volume - appliedVolume_) > kApplyStep) {
        // Changes are measured against the values last pushed, not those of the previous frame, so
        // a slow drift adds up until it passes the step.
        engine->Apply();
    } else {
        return;
    }
    appliedPitch_ = engine->pitch;
    appliedVolume_ = engine->volume;
}

void CarAudio::UpdateSkid(const VehicleSoundState& s) {
    AudioSource* skid = skidSound.get();
    if (!skid) return;
    // Two thresholds keep the loop from flickering: with skidStart 0.08 it starts above 0.08 and
    // runs until the volume is 0.04 or less.
    bool want = skidding_ ? s.skidVolume > skidStart * 0.5f : s.skidVolume > skidStart;
    float volume = skidFull_ * std::clamp(s.skidVolume, 0.0f, 1.0f);
    if (want && !skidding_) {
        skid->volume = volume;
        skid->Play();
    } else if (!want && skidding_) {
        skid->Stop();
    } else if (want && std::fabs(skid->volume - volume) > kApplyStep) {
        skid->volume = volume;
        skid->Apply();
    }
    skidding_ = want;
}

void CarAudio::UpdateHits(const VehicleSoundState& s) {
    if (s.hits == hits_) return;
    // Noted before the checks below, so a hit that is too soft or has no source is dropped and not
    // played later.
    hits_ = s.hits;
    AudioSource* hit = hitSound.get();
    if (!hit || s.lastHitSpeed < minHitSpeed) return;
    // Several hits in one frame make one sound, as loud as the latest.
    float loudness = fullHitSpeed > 0 ? std::clamp(s.lastHitSpeed / fullHitSpeed, 0.15f, 1.0f) : 1;
    // With fullHitSpeed 8, a hit at 2 plays at 0.25 of the full volume, and one at 0.5 is raised
    // from 0.0625 to 0.15. A fullHitSpeed of 0 or less gives full volume.
    hit->volume = hitFull_ * loudness;
    hit->PlayOneShot();
}

void CarAudio::Reflect(TypeBuilder<CarAudio>& t) {
    t.field("engineSound", &CarAudio::engineSound);
    t.field("skidSound", &CarAudio::skidSound);
    t.field("hitSound", &CarAudio::hitSound);
    t.field("followRate", &CarAudio::followRate);
    t.field("skidStart", &CarAudio::skidStart);
    t.field("minHitSpeed", &CarAudio::minHitSpeed);
    t.field("fullHitSpeed", &CarAudio::fullHitSpeed);
}

}  // namespace parkade
