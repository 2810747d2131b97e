// Input::WithholdFrame: what covers the whole game takes the frame's keys, text and controller,
// and the releases of the keys pressed under it; the window's function keys stay readable.
#include <gtest/gtest.h>

#include "engine/core/input.h"

namespace parkade {
namespace {

TEST(InputWithhold, ACoveredFrameHidesKeysTextAndPadAndTheReleasesOfItsPresses) {
    Input input;
    input.QueueKey(Key::W, true);  // held from before the cover
    input.BeginFrame();
    input.QueueKey(Key::Escape, true);
    input.QueueKey(Key::F12, true);
    input.QueueText("k");
    GamepadState pad;
    pad.connected = true;
    pad.gas = 1;
    pad.confirmWentDown = true;
    input.SetGamepad(pad);
    input.BeginFrame();
    input.WithholdFrame();
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(Key::F12));
    EXPECT_TRUE(input.TextThisFrame().empty());
    EXPECT_TRUE(input.Gamepad().connected);
    EXPECT_EQ(input.Gamepad().gas, 0);
    EXPECT_FALSE(input.Gamepad().confirmWentDown);

    // Uncovered again: the press made under the cover ends unheard, the older key is the game's.
    input.QueueKey(Key::Escape, false);
    input.QueueKey(Key::W, false);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_EQ(input.Gamepad().gas, 1);
}

}  // namespace
}  // namespace parkade
