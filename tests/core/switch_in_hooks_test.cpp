// A scene switch asked for from inside a hook (LoadSceneNow, SwitchTo) would free the objects
// whose hooks are being called and shrink the lists being walked: it is refused with a log line,
// the current scene stays and the frame goes on. LoadScene, which waits for the end of the
// frame, is the way to switch from a hook.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/core/runtime_fixture.h"

using namespace parkade;
using parkade::testing::RuntimeFixture;

namespace {

enum class Hook {
    Created,
    Enabled,
    FixedStep,
    Frame,
    ScheduledCall,
    Sequence,
    AfterFrame,
    Destroyed,
};

// Asks for the switch from the hook it is told to; counts the AfterFrame calls of the others.
class Switcher : public Component {
public:
    static constexpr std::string_view kTypeName = "Switcher";
    Hook hook = Hook::Frame;
    std::function<void()> doSwitch;  // null: a bystander
    int afterFrames = 0;

    void Created() override { At(Hook::Created); }
    void Enabled() override { At(Hook::Enabled); }
    void FirstFrame() override {
        if (hook == Hook::ScheduledCall) Schedule(0, [this] { At(Hook::ScheduledCall); });
        if (hook == Hook::Sequence) StartSequence(Switches());
    }
    void FixedStep() override { At(Hook::FixedStep); }
    void Frame() override { At(Hook::Frame); }
    void AfterFrame() override {
        ++afterFrames;
        At(Hook::AfterFrame);
    }
    void Destroyed() override { At(Hook::Destroyed); }

private:
    void At(Hook h) {
        if (h == hook && doSwitch) std::exchange(doSwitch, nullptr)();
    }
    Sequence Switches() {
        co_await NextFrame{};
        At(Hook::Sequence);
    }
};

class SwitchingSystem final : public RuntimeSystem {
public:
    SwitchingSystem() : RuntimeSystem(SystemOrder::Tweens) {}
    std::function<void()> doSwitch;
    void AfterSequences() override {
        if (doSwitch) std::exchange(doSwitch, nullptr)();
    }
};

struct SwitchInHooks : RuntimeFixture {
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    SwitchInHooks() {
        rt.log().AddSink(log);
        rt.SetFixedDeltaTime(static_cast<float>(kFrame));
        rt.scenes().Add("Other", BuiltScene([](Scene& s) { s.CreateObject("OtherRoot"); }));
    }
    // A scene of a few bystanders around one switcher, as it is loaded by `load`.
    void Build(Scene& s, Hook hook, std::function<void()> doSwitch) {
        for (int i = 0; i < 3; ++i) s.CreateObject("Bystander").AddComponent<Switcher>();
        Switcher& sw = s.CreateObject("Switcher").AddComponent<Switcher>();
        sw.hook = hook;
        sw.doSwitch = std::move(doSwitch);
        for (int i = 0; i < 3; ++i) s.CreateObject("Bystander").AddComponent<Switcher>();
    }
    int Refusals() const {
        int n = 0;
        for (const auto& l : log->lines)
            if (l == "Scene \"Other\" cannot be switched to while hooks are running; LoadScene "
                     "switches at the end of the frame")
                ++n;
        return n;
    }
};

TEST_F(SwitchInHooks, ASwitchFromAnyHookIsRefusedAndTheFrameGoesOn) {
    const struct {
        const char* name;
        Hook hook;
    } cases[] = {
        {"created, while the scene is loaded", Hook::Created},
        {"enabled, while the scene is loaded", Hook::Enabled},
        {"fixed step", Hook::FixedStep},
        {"frame", Hook::Frame},
        {"scheduled call", Hook::ScheduledCall},
        {"sequence", Hook::Sequence},
        {"after frame", Hook::AfterFrame},
        {"destroyed, at the end of the frame", Hook::Destroyed},
    };
    for (const auto& c : cases)
        for (bool byScene : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byScene ? ", LoadSceneNow" : ", SwitchTo"));
            log->lines.clear();
            int answers = 0;
            bool answer = true;
            auto doSwitch = [&] {
                ++answers;
                if (byScene) {
                    answer = rt.LoadSceneNow("Other");
                } else {
                    auto other = std::make_unique<Scene>(rt, "Other");
                    answer = rt.SwitchTo(std::move(other));
                }
            };
            Load([&](Scene& s) { Build(s, c.hook, doSwitch); });
            Frames(2);
            int frames = 2;
            if (c.hook == Hook::Destroyed) {
                rt.Destroy(*rt.activeScene()->FindRoot("Switcher"));
                Frames(1);
                ++frames;
            }
            EXPECT_EQ(answers, 1);
            EXPECT_FALSE(answer);
            EXPECT_EQ(Refusals(), 1) << (log->lines.empty() ? "" : log->lines[0]);
            EXPECT_EQ(rt.activeSceneName(), "Test");
            // Every bystander saw each frame to its end.
            rt.activeScene()->ForEachObject([frames](SceneObject& o) {
                if (o.name() == "Bystander") {
                    EXPECT_EQ(o.GetComponent<Switcher>()->afterFrames, frames);
                }
            });
        }
}

TEST_F(SwitchInHooks, ASwitchFromARuntimeSystemsHookIsRefusedToo) {
    Load([](Scene& s) { s.CreateObject("A"); });
    bool answer = true;
    rt.AddSystem<SwitchingSystem>().doSwitch = [&] { answer = rt.LoadSceneNow("Other"); };
    Frames(1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(Refusals(), 1);
    EXPECT_EQ(rt.activeSceneName(), "Test");
}

TEST_F(SwitchInHooks, LoadSceneFromAHookWaitsForTheEndOfAFrame) {
    // Asked for while the first scene is being switched on, outside any frame: the load waits
    // for the end of the next frame rather than switching inside the switch.
    Load([&](Scene& s) { Build(s, Hook::Created, [&] { EXPECT_TRUE(rt.LoadScene("Other")); }); });
    EXPECT_EQ(rt.activeSceneName(), "Test");
    Frames(1);
    EXPECT_EQ(rt.activeSceneName(), "Other");
    EXPECT_EQ(Refusals(), 0);
}

}  // namespace
