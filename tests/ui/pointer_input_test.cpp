// The pointer part of Input as the router reads it.
#include <gtest/gtest.h>

#include "engine/core/input.h"

namespace parkade {
namespace {

// Gives null when no pointer has this id. The result points into the input's own list, so the
// tests fetch it again after a BeginFrame before reading it.
const Pointer* Get(const Input& in, int id) {
    for (const Pointer& p : in.Pointers())
        if (p.id == id) return &p;
    return nullptr;
}

TEST(PointerInput, AHoveringMouseStaysWithItsLastPositionWhileTouchesEndAfterRelease) {
    Input in;
    in.QueuePointerMove(kMousePointerId, {10, 20});
    in.QueuePointer(1, {100, 100}, true);
    in.BeginFrame();
    in.QueuePointer(1, {100, 100}, false);
    in.BeginFrame();
    ASSERT_TRUE(Get(in, 1));
    EXPECT_TRUE(Get(in, 1)->wentUp);
    // The release was visible for one frame; by now the touch must have left the list, while the
    // mouse stays although nothing new was queued for it.
    in.BeginFrame();
    in.BeginFrame();
    EXPECT_FALSE(Get(in, 1));
    ASSERT_TRUE(Get(in, kMousePointerId));
    EXPECT_EQ(Get(in, kMousePointerId)->position, Vec2(10, 20));
    EXPECT_FALSE(Get(in, kMousePointerId)->held);
}

TEST(PointerInput, ATapWithinOneFrameIsSeenAndAReleaseThenPressWaitsAFrame) {
    Input in;
    in.QueuePointer(0, {5, 5}, true);
    in.QueuePointer(0, {6, 5}, false);
    in.BeginFrame();
    const Pointer* m = Get(in, 0);
    ASSERT_TRUE(m);
    // Both edges are reported in the same frame and held is already false, so code that looked
    // only at held would miss the tap. The position is that of the release.
    EXPECT_TRUE(m->wentDown && m->wentUp && !m->held);
    EXPECT_EQ(m->position, Vec2(6, 5));

    in.QueuePointer(0, {7, 7}, true);
    in.BeginFrame();
    in.QueuePointer(0, {7, 7}, false);
    in.QueuePointer(0, {8, 8}, true);  // a second press in the same frame
    // This move belongs to the second press and has to wait with it; applied early, it would shift
    // the release away from (7, 7).
    in.QueuePointerMove(0, {9, 9});
    in.BeginFrame();
    m = Get(in, 0);
    EXPECT_TRUE(m->wentUp && !m->wentDown && !m->held);
    EXPECT_EQ(m->position, Vec2(7, 7));
    // Nothing new is queued here: the press at (8, 8) and the move after it are carried over and
    // applied together, which gives (9, 9).
    in.BeginFrame();
    m = Get(in, 0);
    EXPECT_TRUE(m->wentDown && m->held);
    EXPECT_EQ(m->position, Vec2(9, 9));
}

}  // namespace
}  // namespace parkade
