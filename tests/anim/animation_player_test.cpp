// Animation clips on game time: keys reached in order, every clip starting from the current
// pose (so a barrier closing half-way through opening swings back smoothly), scene-file fields.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"

using namespace parkade;

namespace {

AnimationTrack Track(std::string path, AnimatedProperty property,
                     std::vector<AnimationKey> keys) {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

AnimationClip Clip(std::string name, float duration, AnimationInterpolation interpolation,
                   std::vector<AnimationTrack> tracks) {
    AnimationClip c;
    c.name = std::move(name);
    c.duration = duration;
    c.interpolation = interpolation;
    c.tracks = std::move(tracks);
    return c;
}

// The arm's lift about z, in degrees, read back from its local rotation.
float Lift(const SceneObject& arm) {
    // Turns the unit x axis and measures where its tip lands in the xy plane: at 80 degrees the
    // tip is about (0.17, 0.98), which reads back as 80. The reading is good for turns about z
    // alone and lies between -180 and 180.
    const Vec3 tip = arm.localRotation() * Vec3{1, 0, 0};
    return std::atan2(tip.y, tip.x) * 180.0f / 3.14159265f;
}

struct Anim : ::testing::Test {
    // Ten frames make one second, the length of both barrier clips, so at time scale 1 each frame
    // turns the arm by 8 degrees.
    static constexpr double kFrame = 0.1;
    Runtime rt;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    AnimationPlayer* player = nullptr;
    SceneObject* arm = nullptr;

    Anim() {
        rt.log().AddSink(log);
        rt.scenes().Add("S", BuiltScene([this](Scene& s) {
            SceneObject& barrier = s.CreateObject("Barrier");
            arm = &barrier.AddChild("Arm");
            arm->SetLocalPosition({0, 1, 0});
            player = &barrier.AddComponent<AnimationPlayer>();
            const auto lin = AnimationInterpolation::Linear;
            const auto rot = AnimatedProperty::Rotation;
            // The closing clip's first key is the fully open pose, which matters when it is played
            // with the arm only part of the way up.
            player->clips = {
                Clip("Barrier Open", 1, lin, {Track("Arm", rot, {{0, {0, 0, 0}}, {1, {0, 0, 80}}})}),
                Clip("Barrier Close", 1, lin, {Track("Arm", rot, {{0, {0, 0, 80}}, {1, {0, 0, 0}}})}),
            };
        }));
        // The scene builder fills player and arm, so both are null until this load has run. The
        // scene owns the objects; the fixture just points at them.
        EXPECT_TRUE(rt.LoadSceneNow("S"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(kFrame);
    }
};

TEST_F(Anim, ClipTurnsTheChildOverItsDurationAndStopsOnItsLastKey) {
    player->Play("Barrier Open");
    EXPECT_TRUE(player->IsPlaying("Barrier Open"));
    Frames(5);
    EXPECT_NEAR(Lift(*arm), 40, 0.5f);
    Frames(5);
    EXPECT_NEAR(Lift(*arm), 80, 0.01f);
    EXPECT_FALSE(player->isPlaying());
    Frames(3);
    EXPECT_NEAR(Lift(*arm), 80, 0.01f);
    EXPECT_EQ(arm->localPosition(), (Vec3{0, 1, 0}));  // only the animated property moves
}

TEST_F(Anim, ClosingHalfWayThroughOpeningTurnsBackFromWhereTheArmIs) {
    player->Play("Barrier Open");
    Frames(3);
    const float reached = Lift(*arm);
    // Three frames are 0.3 of the clip, so 0.3 * 80 = 24 degrees.
    ASSERT_NEAR(reached, 24, 0.5f);
    player->Play("Barrier Close");
    float last = reached;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        const float now = Lift(*arm);
        EXPECT_LT(now, last + 1e-3f) << "frame " << i;  // never jumps up to the open pose
        // An even return from 24 degrees drops 2.4 a frame, and the half degree is tolerance.
        // Starting from the clip's own first key would put the arm near 72 after one frame and
        // fail the check above.
        EXPECT_GT(now, last - reached / 10 - 0.5f) << "frame " << i;  // nor down in one go
        last = now;
    }
    EXPECT_NEAR(Lift(*arm), 0, 0.01f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(Anim, GameTimeStandsStillAtTimeScaleZeroAndStretchesBelowOne) {
    player->Play("Barrier Open");
    rt.SetTimeScale(0);
    // Two real seconds, twice the clip's length, pass without moving the arm or ending the clip.
    Frames(20);
    EXPECT_NEAR(Lift(*arm), 0, 0.01f);
    EXPECT_TRUE(player->isPlaying());
    rt.SetTimeScale(0.5f);
    Frames(10);  // one real second is half a second of game time
    EXPECT_NEAR(Lift(*arm), 40, 0.5f);
}

TEST_F(Anim, PlayingTheRunningClipLetsItRunOn) {
    player->Play("Barrier Open");
    Frames(5);
    player->Play("Barrier Open");  // a second collider of the same car
    // Had the second Play started over from 40 degrees, the arm would be at 60 here and the clip
    // still running.
    Frames(5);
    EXPECT_NEAR(Lift(*arm), 80, 0.01f);
    EXPECT_FALSE(player->isPlaying());
    player->Play("Barrier Open");  // finished: plays again from the open pose, staying there
    EXPECT_TRUE(player->isPlaying());
    Frames(10);
    EXPECT_NEAR(Lift(*arm), 80, 0.01f);
}

TEST_F(Anim, SmoothClipsEaseAndPositionTracksWithLaterFirstKeysStartFromThePose) {
    // The empty path names the player's own object. With its first key at 1 s, the track spends
    // the first second going from the current pose to z = 10, then holds 10 until 2 s.
    player->clips.push_back(Clip("Slide", 2, AnimationInterpolation::Smooth,
                                 {Track("", AnimatedProperty::Position,
                                        {{1, {0, 0, 10}}, {2, {0, 0, 10}}})}));
    SceneObject& root = player->object();
    // Set before Play, so that z = 2 is the pose the clip starts from.
    root.SetLocalPosition({0, 0, 2});
    player->Play("Slide");
    Frames(2);  // 0.2 s of the 1 s ease from z = 2 to 10: slow at the start
    const float early = root.localPosition().z;
    // The ease is 3t² - 2t³: at t = 0.2 it gives 0.12 - 0.016 = 0.104, so z is 2.832. A linear
    // clip would already be at 3.6.
    EXPECT_NEAR(early, 2 + 8 * (0.04f * 3 - 2 * 0.008f), 1e-3f);
    Frames(3);
    // Half-way, eased and linear motion both give 6, so it is the early sample that tells them
    // apart.
    EXPECT_NEAR(root.localPosition().z, 6, 1e-3f);
    Frames(15);
    EXPECT_NEAR(root.localPosition().z, 10, 1e-4f);
}

TEST_F(Anim, UnknownClipsPathsAndKeyOrdersAreLoggedAndSkipped) {
    player->clips.push_back(Clip("Lost", 1, AnimationInterpolation::Linear,
                                 {Track("Arm/Tip", AnimatedProperty::Position, {{1, {1, 1, 1}}})}));
    // The keys run from 1 s back to 0.5 s. The arm must not move at all, so such a track is
    // dropped as a whole, not sorted or played in part.
    player->clips.push_back(Clip("Muddled", 1, AnimationInterpolation::Linear,
                                 {Track("Arm", AnimatedProperty::Position,
                                        {{1, {1, 1, 1}}, {0.5f, {2, 2, 2}}})}));
    player->Play("Barrier Opne");
    player->Play("Lost");
    // One frame more than the clip's second, so it is over before the next one is played.
    Frames(11);
    player->Play("Muddled");
    Frames(11);
    EXPECT_EQ(arm->localPosition(), (Vec3{0, 1, 0}));
    // Comparing the whole log also proves that each problem is reported once, not again on every
    // frame, and in the order the clips were played.
    EXPECT_EQ(log->lines, (std::vector<std::string>{
                              "AnimationPlayer on \"Barrier\" has no clip \"Barrier Opne\"",
                              "AnimationPlayer on \"Barrier\": clip \"Lost\" animates \"Arm/Tip\", "
                              "which is not below it",
                              "AnimationPlayer on \"Barrier\": clip \"Muddled\" has keys out of "
                              "time order for \"Arm\""}));
}

TEST_F(Anim, ClipWithNoDurationSetsItsPoseAtOnce) {
    player->clips.push_back(Clip("Up", 0, AnimationInterpolation::Linear,
                                 {Track("Arm", AnimatedProperty::Rotation, {{0, {0, 0, 80}}})}));
    player->Play("Up");
    // No frame runs between Play and this check, so Play itself has to apply the pose and end the
    // clip.
    EXPECT_NEAR(Lift(*arm), 80, 0.01f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(Anim, ASwitchedOffPlayerWaitsAndGoesOn) {
    player->Play("Barrier Open");
    Frames(5);
    player->object().SetActive(false);
    // A full second passes while the object is inactive. If the clip's time went on meanwhile, the
    // arm would have reached 80 instead of staying at 40.
    Frames(10);
    player->object().SetActive(true);
    EXPECT_NEAR(Lift(*arm), 40, 0.5f);
    Frames(5);
    EXPECT_NEAR(Lift(*arm), 80, 0.01f);
}

}  // namespace
