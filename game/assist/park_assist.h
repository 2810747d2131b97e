#pragma once
// Help for judging the car's corners while parking: the two rear-wheel tracks the car will
// follow for the next few metres at its present steering (ahead in drive, behind in reverse),
// and the sweep of its front corners (the outer one swings wide in a turn), drawn on the ground; how near the nearest solid thing is to each corner, shown on the HUD and
// heard as beeps that quicken as it closes in; and near the bay, which way the car sits off its
// middle and how far it is turned from square. Off when the player stores "ParkAssist" = 0.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/state/pref_keys.h"
#include "engine/sound/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assist/path_prediction.h"

namespace parkade {

class CarController;
class GameManager;

class ParkAssist : public Component {
public:
    static constexpr std::string_view kTypeName = "ParkAssist";
    static constexpr std::string_view kPrefKey = pref_keys::kParkAssist;
    static constexpr int kMarksPerTrack = 12;
    static constexpr float kMarkSpacing = 0.5f;  // m along the track
    static constexpr int kSweepMarks = 12;
    static constexpr float kSweepSpacing = 0.5f;  // m the rear axle goes between corner marks
    static constexpr float kSensorRange = 2.5f;  // m; nearer than this shows
    static constexpr float kAmber = 1.0f, kRed = 0.4f;

    // Set by the scene.
    Ref<GameManager> manager;
    Ref<Image> frontLeft, frontRight, rearLeft, rearRight;  // the HUD's corner lights
    Ref<SceneObject> sensorPanel;                           // the car drawn between them
    Ref<Text> bayHint;
    Ref<AudioSource> beep;
    std::string markMaterial = "AssistPath";
    std::string sweepMaterial = "AssistSweep";

    void FirstFrame() override;
    void Frame() override;
    static void Reflect(TypeBuilder<ParkAssist>& t);

    // For tests and the HUD: the nearest distance at each corner (kSensorRange + 1 when clear).
    const std::array<float, 4>& distances() const { return distances_; }
    const CarGeometry& geometry() const { return geometry_; }
    // The car's body in its own frame, whose corners the sensors look out from.
    Vec3 bodyMin() const { return boxMin_; }
    Vec3 bodyMax() const { return boxMax_; }
    bool showing() const { return showing_; }
    // A front corner on the ground, in the car's frame: side -1 left, 1 right.
    Vec3 frontCorner(float side) const {
        return {side < 0 ? boxMin_.x : boxMax_.x, geometry_.rearAxle.y, boxMax_.z};
    }

private:
    bool FindCar();
    void Show(bool on);
    void PlaceMarks(const CarController& car);
    void Sense(const CarController& car);
    void Beep(float nearest, float speedKmh);
    void HintBay();

    Ref<CarController> car_;
    CarGeometry geometry_;
    Vec3 boxMin_, boxMax_;  // the car's body in its own frame
    std::array<Ref<SceneObject>, 2 * kMarksPerTrack> marks_;
    std::array<Ref<SceneObject>, 2 * kSweepMarks> sweep_;
    std::array<Ref<Image>, 4> lights_;
    std::array<float, 4> distances_{};
    Ref<SceneObject> bay_;
    double sinceBeep_ = 0;
    bool showing_ = true;
    bool on_ = true;
    std::string hint_;  // reused for the bay text
};

}  // namespace parkade
