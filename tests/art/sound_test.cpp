#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "tests/art/game_art_library.h"

namespace parkade {
namespace {

const std::set<std::string_view> kLoops = {"engine_loop", "tyre_squeal"};

TEST(Sounds, AreAudibleShortAndNeverClip) {
    GameArtLibrary lib;
    for (std::string_view name : lib.SoundNames()) {
        const SoundData* s = lib.Sound(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, name);
        EXPECT_EQ(s->sampleRate, 44100);
        EXPECT_EQ(s->loopable, kLoops.count(name) == 1) << name;
        ASSERT_GT(s->samples.size(), 441u) << name;  // at least 10 ms
        EXPECT_LT(s->samples.size(), 44100u * 2) << name;
        int peak = 0, step = 0;
        double energy = 0;
        for (size_t i = 0; i < s->samples.size(); ++i) {
            int v = s->samples[i];
            peak = std::max(peak, std::abs(v));
            energy += static_cast<double>(v) * v;
            if (i > 0) step = std::max(step, std::abs(v - s->samples[i - 1]));
        }
        double rms = std::sqrt(energy / static_cast<double>(s->samples.size()));
        EXPECT_LT(peak, 32000) << name;
        EXPECT_GT(peak, 8000) << name;
        EXPECT_GT(rms, 300) << name << " is nearly silent";
        int first = s->samples.front(), last = s->samples.back();
        if (s->loopable) {
            // The end runs into the start with a step no larger than the sound's own.
            EXPECT_LE(std::abs(last - first), step) << name;
        } else {
            // One-shots fade in and out, so starting and stopping never clicks.
            EXPECT_LT(std::abs(first), 100) << name;
            EXPECT_LT(std::abs(last), 100) << name;
        }
    }
}

}  // namespace
}  // namespace parkade
