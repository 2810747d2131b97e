// The window's heap trimming: after each scene change, and in the first seconds of a scene when
// much has been freed since the last trim; not for what is freed later in steady play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/heap_trim.h"
#include "engine/core/built_scene.h"

namespace parkade {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = false;  // the sanitizer's allocator, not the one that is trimmed
#else
constexpr bool kOwnAllocator = true;
#endif

// Heap blocks freed on request, kept below a block that stays so the heap's top cannot give
// them back by itself.
struct FreedLater {
    std::vector<std::unique_ptr<char[]>> blocks;
    std::unique_ptr<char[]> pin;
    explicit FreedLater(size_t bytes) {
        constexpr size_t kBlock = 32 * 1024;  // below the size the allocator maps on its own
        for (size_t done = 0; done < bytes; done += kBlock) {
            blocks.emplace_back(new char[kBlock]);
            blocks.back()[0] = 1;
        }
        pin.reset(new char[64]);
    }
    void Free() { blocks.clear(); }
};

TEST(HeapTrimming, AfterLoadsAndLargeFreesInAScenesFirstSecondsOnly) {
    if (!kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator is not trimmed";
    Runtime rt;
    HeapTrim& trim = rt.AddSystem<HeapTrim>();
    rt.scenes().Add("S", BuiltScene([](Scene&) {}));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(1.0 / 60);
    };
    rt.LoadSceneNow("S");
    frames(HeapTrim::kFramesAfterLoad);
    EXPECT_EQ(trim.trims(), 1) << "a few frames after the load";
    frames(3 * HeapTrim::kFramesBetweenLooks);
    EXPECT_EQ(trim.trims(), 1) << "nothing freed since";

    FreedLater early(4 * HeapTrim::kFreedBytesWorthATrim);
    FreedLater small(HeapTrim::kFreedBytesWorthATrim / 8);
    small.Free();
    frames(HeapTrim::kFramesBetweenLooks);
    EXPECT_EQ(trim.trims(), 1) << "too little freed";
    early.Free();
    frames(HeapTrim::kFramesBetweenLooks);
    EXPECT_EQ(trim.trims(), 2) << "much freed while the scene settles";

    frames(HeapTrim::kSettlingFrames);
    const int settled = trim.trims();
    FreedLater late(4 * HeapTrim::kFreedBytesWorthATrim);
    late.Free();
    frames(3 * HeapTrim::kFramesBetweenLooks);
    EXPECT_EQ(trim.trims(), settled) << "steady play is left alone";
    rt.LoadSceneNow("S");
    frames(HeapTrim::kFramesAfterLoad);
    EXPECT_EQ(trim.trims(), settled + 1) << "the next load trims again";
}

}  // namespace
}  // namespace parkade
