// The interface's per-frame cost: layout, pointer routing and the draw list for a menu-sized
// interface (a grid of 120 buttons, each an image with a label: 241 elements).
#include <benchmark/benchmark.h>

#include "engine/core/built_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace parkade {
namespace {

struct Menu {
    Runtime rt;
    // Initialised from rt, so rt must stay declared above it.
    UiSystem& ui = rt.AddSystem<UiSystem>(rt);
    SceneObject* panel = nullptr;

    Menu() {
        rt.SetFixedDeltaTime(1000);
        rt.scenes().Add(
            "Menu", BuiltScene([](Scene& s) {
                SceneObject& canvas = s.CreateObject("Canvas");
                canvas.AddComponent<Canvas>();
                canvas.AddComponent<RectTransform>();
                for (int i = 0; i < 120; ++i) {
                    SceneObject& b = canvas.AddChild("Level" + std::to_string(i));
                    auto& r = b.AddComponent<RectTransform>();
                    r.SetSizeDelta({140, 80});
                    // Twelve columns by ten rows, using integer division for the row: button 0 is
                    // at (-900, -450), button 60 at (-900, 0) and button 119 at (750, 360). Steps
                    // of 150 and 90 leave gaps of 10 between buttons of 140 by 80.
                    r.SetAnchoredPosition({-900.0f + 150 * (i % 12), -450.0f + 90 * (i / 12)});
                    b.AddComponent<Image>();
                    b.AddComponent<Button>();
                    SceneObject& label = b.AddChild("Label");
                    auto& lr = label.AddComponent<RectTransform>();
                    lr.SetAnchorMin({0, 0});
                    lr.SetAnchorMax({1, 1});
                    lr.SetSizeDelta({0, 0});
                    label.AddComponent<Text>().SetText("Level " + std::to_string(i + 1));
                }
            }));
        rt.LoadSceneNow("Menu");
        panel = rt.activeScene()->FindPath("Canvas/Level60");
        // One whole frame runs here, so that first-frame work stays out of the timed loops.
        rt.RunFrame(1.0 / 60);
    }
};

// Nothing changes between iterations, and the interface is called directly, not through RunFrame,
// so the rest of the frame is not timed.
void BM_UiFrameSteady(benchmark::State& state) {
    Menu m;
    for (auto _ : state) {
        m.ui.AfterInput();
        m.ui.Present();
        benchmark::DoNotOptimize(m.ui.drawList().data());
    }
}
BENCHMARK(BM_UiFrameSteady);

void BM_UiFrameWhileDragging(benchmark::State& state) {
    Menu m;
    Input& in = m.rt.input();
    in.QueuePointer(1, {500, 500}, true);
    float x = 500;
    for (auto _ : state) {
        // The pointer is pressed once and never released, so each move continues the drag. It goes
        // 500, 507 and so on to 1501, then back to 500.
        x = x > 1500 ? 500 : x + 7;
        in.QueuePointerMove(1, {x, 500});
        in.BeginFrame();
        m.ui.AfterInput();
        m.ui.Present();
    }
}
BENCHMARK(BM_UiFrameWhileDragging);

// Switching one element on or off rebuilds the flattened trees.
void BM_UiFrameAfterAToggle(benchmark::State& state) {
    Menu m;
    bool on = true;
    for (auto _ : state) {
        // Flipping before the call makes the first iteration switch the button off, so no
        // iteration sets the state it already has.
        on = !on;
        m.panel->SetActive(on);
        m.ui.AfterInput();
        m.ui.Present();
    }
}
BENCHMARK(BM_UiFrameAfterAToggle);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
