// The gear selector through the dashboard, and the car's sound seam.
#include "engine/ui/scrollbar.h"
#include "packages/vehicle/dashboard.h"
#include "tests/vehicle/vehicle_fixture.h"

using namespace parkade;
using namespace parkade::test;

namespace {

// Checks that moving the selector changes the car's gear through the dashboard, and that the car's
// sound state follows its audio child. The dashboard gets its references while the scene is being
// built. Gear changes are read straight after SetValue, with no frame between, while driving and
// sound need steps to show.
struct Gears : VehicleFixture {
    Scrollbar* selector = nullptr;
    Dashboard* dash = nullptr;
    void LoadWithDashboard(bool namedCar) {
        LoadFlat([&](Scene& s) {
            SceneObject& ui = s.CreateObject("Dashboard");
            selector = &ui.AddChild("Gear").AddComponent<Scrollbar>();
            dash = &ui.AddComponent<Dashboard>();
            dash->gearSelector = Ref<Scrollbar>(selector);
            // Left unset, the dashboard has to find the car itself; the car built by the fixture
            // carries the "Player" tag.
            if (namedCar) dash->car = Ref<CarController>(car);
        });
    }
};

TEST_F(Gears, TheSelectorAtOneReversesTheCarAndAtZeroDrivesIt) {
    LoadWithDashboard(true);
    Seconds(1);
    selector->SetValue(1);
    EXPECT_EQ(car->gear(), CarController::kReverse);
    car->SetOverrideInput(0.5f, 0, 0);
    Seconds(2);
    EXPECT_LT(Pos().z, -1);
    // Brakes out the backward roll before shifting, so the distance measured from `back` comes
    // from the forward drive alone.
    car->SetOverrideInput(0, 1, 0);
    Seconds(2);
    selector->SetValue(0);
    EXPECT_EQ(car->gear(), CarController::kDrive);
    float back = Pos().z;
    car->SetOverrideInput(0.5f, 0, 0);
    Seconds(2);
    EXPECT_GT(Pos().z, back + 1);
}

TEST_F(Gears, ADashboardWithNoCarSetWorksThePlayersCar) {
    LoadWithDashboard(false);
    selector->SetValue(1);
    selector->SetValue(0);  // the gear button's start-up double toggle
    EXPECT_EQ(car->gear(), CarController::kDrive);
    dash->OnGearValue(1);
    EXPECT_EQ(car->gear(), CarController::kReverse);
    car->SetGear(7);  // not a gear: ignored
    EXPECT_EQ(car->gear(), CarController::kReverse);
}

struct Sound : VehicleFixture {};

TEST_F(Sound, TheAudioChildSilencesTheCarAndHitsAreCounted) {
    LoadFlat([](Scene& s) {
        SceneObject& cone = s.CreateObject("Cone");
        cone.SetTag("Hurdle");
        cone.SetPosition({0, 0.5f, 8});
        cone.AddComponent<BoxCollider>();
    });
    SceneObject* audio = car->audioSources();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->name(), "All Audio Sources");
    EXPECT_EQ(audio->parent(), &Obj());
    car->SetOverrideInput(1, 0, 0);
    Seconds(0.5);
    EXPECT_TRUE(car->sound().audible);
    EXPECT_GT(car->sound().enginePitch, 1);
    // Full throttle stays on, so the silenced car still runs into the cone. Hits must therefore be
    // counted whether or not the audio child is active.
    audio->SetActive(false);
    Seconds(0.1);
    EXPECT_FALSE(car->sound().audible);
    ASSERT_TRUE(Until([&] { return car->sound().hits > 0; }, 5));
    EXPECT_GT(car->sound().lastHitSpeed, 3);
}

}  // namespace
