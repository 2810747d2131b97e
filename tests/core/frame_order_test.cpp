// The whole frame in one run, pinned with recorders: a component, a scene system and runtime
// systems of several ranks, added out of order, each writing what it saw to one journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/runtime_fixture.h"

using namespace parkade;
using parkade::testing::RuntimeFixture;

namespace {

using Lines = std::vector<std::string>;

class FrameRecorder : public Component {
public:
    static constexpr std::string_view kTypeName = "FrameRecorder";
    Lines* journal = nullptr;
    std::string id;
    std::function<void()> inFrame;  // run once, at the end of the next Frame
    void Say(const std::string& what) { journal->push_back(id + "." + what); }
    void FirstFrame() override { Say("first"); }
    void FixedStep() override { Say("fixed"); }
    void Frame() override {
        Say("frame");
        if (inFrame) std::exchange(inFrame, nullptr)();
    }
    void AfterFrame() override { Say("after"); }
    void Destroyed() override { Say("destroyed"); }
    Sequence AfterAFrame() {
        co_await NextFrame{};
        Say("sequence");
    }
};

class SceneRecorder final : public SceneSystem {
public:
    explicit SceneRecorder(Lines& journal) : journal_(journal) {}
    void FixedStep(double) override { journal_.push_back("scene.fixed"); }
    void AfterFrame() override { journal_.push_back("scene.after"); }

private:
    Lines& journal_;
};

template <SystemOrder Rank>
class SystemRecorder final : public RuntimeSystem {
public:
    SystemRecorder(Lines& journal, std::string name)
        : RuntimeSystem(Rank), journal_(journal), name_(std::move(name)) {}
    void AfterInput() override { Say("input"); }
    void AfterSequences() override { Say("sequences"); }
    void Present() override { Say("present"); }
    void SceneChanged() override { Say("scene changed"); }

private:
    void Say(const char* what) { journal_.push_back(name_ + "." + what); }
    Lines& journal_;
    std::string name_;
};

struct FrameOrder : RuntimeFixture {
    Lines journal;
    FrameRecorder* a = nullptr;
    FrameRecorder* victim = nullptr;

    FrameOrder() {
        // Added in an order unlike their ranks: the ranks decide.
        rt.AddSystem<SystemRecorder<SystemOrder::Drawing>>(journal, "drawing");
        rt.AddSystem<SystemRecorder<SystemOrder::Interface>>(journal, "interface");
        rt.AddSystem<SystemRecorder<SystemOrder::Demo>>(journal, "demo");
        rt.AddSystem<SystemRecorder<SystemOrder::Tweens>>(journal, "tweens");
        rt.scenes().Add("Next", BuiltScene([](Scene& s) { s.CreateObject("Empty"); }));
        rt.SetFixedDeltaTime(static_cast<float>(kFrame));
        Load([this](Scene& s) {
            s.AddSystem<SceneRecorder>(journal);
            a = &Add(s.CreateObject("A"), "a");
            victim = &Add(s.CreateObject("Victim"), "victim");
        });
    }
    FrameRecorder& Add(SceneObject& o, std::string id) {
        FrameRecorder& r = o.AddComponent<FrameRecorder>();
        r.journal = &journal;
        r.id = std::move(id);
        return r;
    }
};

TEST_F(FrameOrder, OneFrameRunsEveryStepInOrderAndEndsWithDestroysThenTheLoad) {
    EXPECT_EQ(journal, (Lines{"interface.scene changed", "tweens.scene changed",
                              "drawing.scene changed", "demo.scene changed"}));
    journal.clear();
    a->Schedule(0, [this] { journal.push_back("call"); });
    a->StartSequence(a->AfterAFrame());
    a->inFrame = [this] {
        rt.Destroy(victim->object());  // off at once (no Frame of its own now), freed at the end
        EXPECT_TRUE(rt.LoadScene("Next"));
    };
    rt.RunFrame(kFrame);
    EXPECT_EQ(journal, (Lines{
                           // 1. Input, then the systems that read it.
                           "interface.input", "tweens.input", "drawing.input", "demo.input",
                           // 2. First frames. 3. The fixed step: components, then the scene's
                           // systems (physics).
                           "a.first", "victim.first", "a.fixed", "victim.fixed", "scene.fixed",
                           // 4. Frame. 5. Scheduled calls. 6. Sequences.
                           "a.frame", "call", "a.sequence",
                           // 7. The systems after the sequences.
                           "interface.sequences", "tweens.sequences", "drawing.sequences",
                           "demo.sequences",
                           // 8. AfterFrame, then the scene's systems.
                           "a.after", "scene.after",
                           // 9. Drawing and sound.
                           "interface.present", "tweens.present", "drawing.present",
                           "demo.present",
                           // 10. Destroys, then the load: the old scene goes, the systems hear.
                           "victim.destroyed", "a.destroyed", "interface.scene changed",
                           "tweens.scene changed", "drawing.scene changed", "demo.scene changed"}));
    EXPECT_EQ(rt.activeSceneName(), "Next");
}

}  // namespace
