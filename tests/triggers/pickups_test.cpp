// Pick-ups: a coin adds one point and plays its sound; every kind vanishes, once, even when two
// of the car's colliders reach it in the same physics step.
#include "game/level/power_ups.h"
#include "tests/triggers/trigger_fixture.h"

namespace parkade::test {
namespace {

struct Pickups : TriggerFixture {
    PowerUps* pickup = nullptr;
    AudioSource* sounds[4] = {};  // coin, fuel, boost, repair
    SceneObject* car = nullptr;

    void Build(PowerUps::PowerUp kind) {
        Load([&](Scene& s) {
            // Two colliders tagged "Player" side by side: both reach the pick-up together.
            car = &Car(s, {0, 0, -3}, {"Player", "Player"});
            pickup = &Volume(s, "Pickup", {0, 0, 0}).AddComponent<PowerUps>();
            pickup->bonus = kind;
            pickup->tagName = "Player";
            pickup->gameEconomy = economy;
            SceneObject& box = s.CreateObject("Sounds");  // stays on when the pick-up goes
            for (auto*& a : sounds) {
                a = &box.AddChild("Sound").AddComponent<AudioSource>();
                a->clip.name = "coin";
            }
            pickup->CoinSound = sounds[0];
            pickup->FuelSound = sounds[1];
            pickup->BoostSound = sounds[2];
            pickup->RepairSound = sounds[3];
        });
        economy->TempPoints = 0;
    }
    int Playing() const {
        int n = 0;
        for (auto* a : sounds) n += a->isPlaying() ? 1 : 0;
        return n;
    }
    // Through the pick-up and back again.
    void DriveThroughAndBack() {
        Run(0.6);
        car->GetComponent<Driver>()->velocity = {0, 0, -10};
        Run(0.6);
    }
};

TEST_F(Pickups, ACoinAddsOnePointRefreshesTheLabelPlaysItsSoundAndVanishes) {
    Build(PowerUps::PowerUp::coin);
    bool heard = false;
    for (int i = 0; i < 30 && !heard; ++i) {
        Frames(1);
        heard = sounds[0]->isPlaying();
    }
    EXPECT_TRUE(heard);
    EXPECT_FALSE(pickup->object().activeSelf());
    EXPECT_EQ(economy->TempPoints, 1);
    EXPECT_EQ(points->text(), "1");
    EXPECT_EQ(Playing(), 1);
    DriveThroughAndBack();
    EXPECT_EQ(economy->TempPoints, 1);
    EXPECT_EQ(points->text(), "1");
}

TEST_F(Pickups, FuelBoostAndRepairVanishOnceWithNoValueAndNoSound) {
    for (auto kind : {PowerUps::PowerUp::fuel, PowerUps::PowerUp::boost, PowerUps::PowerUp::repair}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Build(kind);
        bool vanished = false;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            vanished = vanished || !pickup->object().activeSelf();
            EXPECT_EQ(Playing(), 0);
        }
        EXPECT_TRUE(vanished);
        DriveThroughAndBack();
        EXPECT_FALSE(pickup->object().activeSelf());
        EXPECT_EQ(economy->TempPoints, 0);
        EXPECT_EQ(points->text(), "0");  // as the economy showed it from the start
        EXPECT_EQ(Playing(), 0);
    }
}

TEST(PickupKinds, AreNamedAndNumberedForSceneFiles) {
    const FieldInfo* bonus = TypeInfoOf<PowerUps>().FindField("bonus");
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->type.enumNames.size(), 4u);
    const char* names[] = {"coin", "fuel", "boost", "repair"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bonus->type.enumNames[static_cast<size_t>(i)].name, names[i]);
        EXPECT_EQ(bonus->type.enumNames[static_cast<size_t>(i)].value, i);
    }
}

}  // namespace
}  // namespace parkade::test
