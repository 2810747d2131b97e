#pragma once
// The runtime: owns the scenes and the per-frame machinery, and runs one frame in the order that
// every script relies on (RunFrame). Its parts, each in its own file: the step clock, the call
// scheduler, the sequence runner, the scene-load queue, and the runtime systems in the order of
// runtime_system.h.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/analytics.h"
#include "engine/core/call_scheduler.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pref_store.h"
#include "engine/core/runtime_system.h"
#include "engine/core/scene.h"
#include "engine/core/scene_load_queue.h"
#include "engine/core/scene_registry.h"
#include "engine/core/sequence_runner.h"
#include "engine/core/step_clock.h"
#include "engine/core/time.h"
#include "engine/core/typed_registry.h"
#include "engine/math/random.h"

namespace parkade {

class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // Services.
    const Time& time() const { return clock_.time(); }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Analytics& analytics() { return analytics_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> prefs);
    SceneRegistry& scenes() { return registry_; }

    // Time control (scripts).
    void SetTimeScale(float scale) { clock_.SetTimeScale(scale); }
    void SetFixedDeltaTime(float seconds) { clock_.SetFixedStep(seconds); }
    // How far the clock is into the next fixed step, as a fraction of the step (0 <= a < 1),
    // from the frame's fixed steps on: drawing places moving bodies that far between their last
    // two steps' poses. Holds still while the time scale is 0.
    double FixedStepAlpha() const { return clock_.Alpha(); }
    // Bumped whenever any object changes parent; lets caches of "what is above this object" know
    // when to look again.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Bumped by every transform change of any object (SceneObject counts them): unchanged, no
    // object has moved since it was read.
    uint64_t transformWrites() const { return transformWrites_; }
    // The part of those that can move a body or collider (SceneObject::MarkCarriesPhysics): a
    // camera or a wheel mesh moving leaves it alone.
    uint64_t physicsMoves() const { return physicsMoves_; }

    // Scenes. LoadScene takes effect at the end of the current frame (at once outside a frame);
    // an unknown name logs one line and leaves the current scene running.
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadProgress> LoadSceneAsync(std::string_view name);
    // Builds and switches at once, outside a frame (start-up, tests). False on failure, and
    // refused with a log line while the runtime is calling hooks: a switch then would free
    // the objects whose hooks are being called.
    bool LoadSceneNow(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    // A load asked for and not yet switched to (a loading screen's frames).
    bool sceneLoadUnderWay() const { return !loads_.empty(); }
    // How long a frame may spend on a background load (see SceneLoadQueue::SetStepBudget).
    void SetBackgroundLoadBudget(double seconds) { loads_.SetStepBudget(seconds); }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    // Objects that survive scene loads (root objects only; a child is detached first).
    Scene& persistentScene() { return *persistent_; }
    void KeepAcrossLoads(SceneObject& object);
    // Moves every root object of `scene`, built but never switched to, into the objects kept
    // across loads and switches them on there; their first frames come with the next frame.
    // The scene's own systems go with the scene. (What a start-up scene keeps, for a game that
    // starts on another scene.)
    void KeepAcrossLoads(std::unique_ptr<Scene> scene);
    // Adopts a finished scene as the active one (the switch a load ends with). Refused, like
    // LoadSceneNow, while hooks are being called.
    bool SwitchTo(std::unique_ptr<Scene> scene);

    // Destroy takes effect at the end of the frame; the object is off from this call on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // One frame; realSeconds is the real time since the previous frame.
    void RunFrame(double realSeconds);

    // Runtime systems: one per type, run at each phase in the order of runtime_system.h. Not to
    // be added from inside a system's own hook.
    template <class T>
    T* System() const {
        return systems_.Find<T>();
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        T& system = systems_.Add<T>(std::forward<Args>(args)...);
        OrderSystems();
        return system;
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
    size_t liveSequenceCount() const { return sequences_.liveCount(); }
    size_t scheduledCallCount() const { return calls_.size(); }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Component;

    // Counts the hook walks under way (a frame, a switch, a life-cycle call); a scene switch
    // waits until there are none.
    struct HookWalk {
        explicit HookWalk(Runtime& rt) : rt_(rt) { ++rt_.hookWalks_; }
        ~HookWalk() { --rt_.hookWalks_; }
        HookWalk(const HookWalk&) = delete;
        HookWalk& operator=(const HookWalk&) = delete;

    private:
        Runtime& rt_;
    };
    bool RefuseSwitchDuringHooks(std::string_view scene);

    // Life cycle plumbing (runtime_lifecycle.cpp).
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ComponentAttached(Component& c);
    void ParentChanged(SceneObject& o);
    void ReleaseComponent(Component& c);  // destroy now: Destroyed(), handles, calls, sequences
    void ReleaseObject(SceneObject& o);
    void TearDown(Scene& scene);
    void ReleaseDestroyed();

    // The steps of the frame.
    void RunSystems(void (RuntimeSystem::*hook)());
    void RunSceneSystems(void (SceneSystem::*hook)());
    void RunFirstFrames();
    void RunFixedSteps();
    void RunHookList(int list, void (Component::*hook)());
    void RunSceneLoads();
    void ListAdd(int list, Component& c);
    void ListRemove(int list, Component& c);
    void CompactLists();
    void OrderSystems();

    // Scheduled calls and sequences, reached through the component.
    void AddCall(Component& owner, double delay, double interval, std::function<void()> fn);
    void CancelCalls(const Component& owner) { calls_.Cancel(owner.handle()); }
    bool HasCalls(const Component& owner) const { return calls_.Has(owner.handle()); }
    SequenceId StartSequence(Component& owner, Sequence seq);
    void StopSequence(Component& owner, SequenceId id) { sequences_.Stop(owner, id); }
    void StopSequences(const Component& owner) { sequences_.StopAll(owner); }

    TypedRegistry<Service> services_;
    StepClock clock_;
    uint64_t hierarchyVersion_ = 0;
    uint64_t transformWrites_ = 0;
    uint64_t physicsMoves_ = 0;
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

    CallScheduler calls_;
    SequenceRunner sequences_{clock_.time(), log_};
    SceneLoadQueue loads_;

    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    TypedRegistry<RuntimeSystem> systems_;
    std::vector<RuntimeSystem*> systemOrder_;  // systems_ in the order of SystemOrder
    ActionList<bool> applicationPause_;
    bool quit_ = false;
    bool inFrame_ = false;
    int hookWalks_ = 0;
};

}  // namespace parkade
