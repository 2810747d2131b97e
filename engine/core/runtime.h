#pragma once
// The runtime: owns the scenes, the clock and the per-frame machinery, and runs one frame in the
// order that every script relies on (RunFrame).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/analytics.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pref_store.h"
#include "engine/core/scene.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/core/typed_registry.h"
#include "engine/math/random.h"

namespace parkade {

// Runtime-wide machinery with its own place in the frame (interface routing, tweens, drawing).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void AfterInput() {}   // step 1, after the input state of the frame is set
    virtual void Tweens() {}       // step 7
    virtual void Render() {}       // step 9
    virtual void SceneChanged() {} // after a scene load took effect
};

// Progress of a background scene load, shared with the script that asked for it.
struct SceneLoadProgress {
    std::string scene;
    float progress = 0;  // 0..0.9 while building, 1 when switched
    bool isDone = false;
    bool failed = false;
};

class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // Services.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Analytics& analytics() { return analytics_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> prefs);
    SceneRegistry& scenes() { return registry_; }

    // Time control (scripts).
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    // How far the clock is into the next fixed step, as a fraction of the step (0 <= a < 1),
    // from the frame's fixed steps on: drawing places moving bodies that far between their last
    // two steps' poses. Holds still while the time scale is 0.
    double FixedStepAlpha() const;
    // Bumped whenever any object changes parent; lets caches of "what is above this object" know
    // when to look again.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // Scenes. LoadScene takes effect at the end of the current frame; an unknown name logs one
    // line and leaves the current scene running.
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadProgress> LoadSceneAsync(std::string_view name);
    // Builds and switches at once, outside a frame (start-up, tests). False on failure.
    bool LoadSceneNow(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    // A load asked for and not yet switched to (a loading screen's frames).
    bool sceneLoadUnderWay() const { return !pendingLoad_.empty() || asyncBuilder_ != nullptr; }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    // Objects that survive scene loads (root objects only; a child is detached first).
    Scene& persistentScene() { return *persistent_; }
    void KeepAcrossLoads(SceneObject& object);
    // Adopts a finished scene as the active one (the switch a load ends with).
    void SwitchTo(std::unique_ptr<Scene> scene);

    // Destroy takes effect at the end of the frame; the object is off from this call on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // One frame; realSeconds is the real time since the previous frame.
    void RunFrame(double realSeconds);

    // Systems.
    template <class T>
    T* System() const {
        return systems_.Find<T>();
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        return systems_.Add<T>(std::forward<Args>(args)...);
    }

    // Game-wide services (controller settings, the ad facade's registration, providers): owned
    // here for the lifetime of this game and outliving its scenes, so components may still reach
    // them while they are destroyed.
    TypedRegistry<Service>& services() { return services_; }
    template <class T>
    T& GetService() {
        return services_.Get<T>();
    }

    // The application went to the background (true) or came back (false): a minimised or
    // unfocused window on the desktop. Nothing is paused by the engine itself.
    ActionList<bool>& applicationPause() { return applicationPause_; }

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Counts for tests and the automation driver.
    size_t liveSequenceCount() const;
    size_t scheduledCallCount() const { return calls_.size(); }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Component;
    friend struct NextFrame;
    friend struct WaitSeconds;

    // Life cycle plumbing.
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ComponentAttached(Component& c);
    void ParentChanged(SceneObject& o);
    void ReleaseComponent(Component& c);  // destroy now: Destroyed(), handles, calls, sequences
    void ReleaseObject(SceneObject& o);
    void TearDown(Scene& scene);
    void ListAdd(int list, Component& c);
    void ListRemove(int list, Component& c);
    void CompactLists();
    void RunHookList(int list, void (Component::*hook)());

    void RunFirstFrames();
    void RunFixedSteps();
    void RunScheduledCalls();
    void RunSequences();
    void EndOfFrame();

    // Scheduled calls.
    struct ScheduledCall {
        Ref<Component> owner;
        double due;
        double interval;  // < 0: once
        uint64_t order;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void AddCall(Component& owner, double delay, double interval, std::function<void()> fn);
    void CancelCalls(const Component& owner);
    bool HasCalls(const Component& owner) const;

    // Sequences.
    struct SequenceEntry {
        SequenceId id;
        Component* owner;
        std::coroutine_handle<SequencePromise> handle;
        bool running = false;
        bool stopped = false;
    };
    SequenceId StartSequence(Component& owner, Sequence seq);
    void StopSequence(Component& owner, SequenceId id);
    void StopSequences(const Component& owner);
    void ResumeSequence(size_t index);
    void PruneSequences();

    TypedRegistry<Service> services_;
    Time time_;
    double fixedAccumulator_ = 0;
    uint64_t hierarchyVersion_ = 0;
    Input input_;
    Log log_;
    Analytics analytics_;
    Random random_;
    std::unique_ptr<PrefStore> prefs_;
    SceneRegistry registry_;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;

    static constexpr int kListFrame = 0, kListAfterFrame = 1, kListFixed = 2, kListCount = 3;
    std::vector<Component*> lists_[kListCount];
    bool listsDirty_ = false;
    std::vector<Component*> pendingStart_;

    // A deque: calls scheduled while a call runs never move the one running.
    std::deque<ScheduledCall> calls_;
    std::vector<size_t> dueScratch_;
    uint64_t callOrder_ = 0;
    std::vector<SequenceEntry> sequences_;
    SequenceId nextSequenceId_ = 1;

    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::string pendingLoad_;
    std::unique_ptr<SceneBuilder> asyncBuilder_;
    std::shared_ptr<SceneLoadProgress> asyncProgress_;

    TypedRegistry<RuntimeSystem> systems_;
    ActionList<bool> applicationPause_;
    bool quit_ = false;
    bool inFrame_ = false;
};

}  // namespace parkade
