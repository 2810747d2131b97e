#pragma once
// A real runtime with one code-built scene, stepped at 60 frames a second unless a test says
// otherwise. Shared by the runtime-core tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"

namespace parkade::testing {

struct RuntimeFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60;
    Runtime rt;

    // Registers `build` as scene `name` and switches to it at once; returns its first root.
    SceneObject& Load(std::function<void(Scene&)> build, const std::string& name = "Test") {
        rt.scenes().Add(name, BuiltScene(std::move(build)));
        EXPECT_TRUE(rt.LoadSceneNow(name));
        return *rt.activeScene()->root(0);
    }
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) rt.RunFrame(dt);
    }
    // Runs frames until `done` holds, at most `limit`; returns how many ran (limit + 1: never).
    int FramesUntil(const std::function<bool()>& done, int limit, double dt = kFrame) {
        for (int i = 1; i <= limit; ++i) {
            rt.RunFrame(dt);
            if (done()) return i;
        }
        return limit + 1;
    }
};

}  // namespace parkade::testing
