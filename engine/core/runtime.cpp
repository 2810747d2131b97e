#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/type_info.h"

namespace parkade {

Runtime::Runtime() : persistent_(std::make_unique<Scene>(*this, "(kept across loads)")) {
    persistent_->live_ = true;
}

Runtime::~Runtime() {
    {
        HookWalk walk(*this);
        if (active_) TearDown(*active_);
        TearDown(*persistent_);
    }
    active_.reset();
    persistent_.reset();
    sequences_.Clear();
}

void Runtime::SetPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = std::move(prefs); }

// ---------------------------------------------------------------------------------------------
// The frame. Each numbered step is one line; the comment in component.h says what each hook may
// assume, runtime_system.h in which order the systems run.

void Runtime::RunFrame(double realSeconds) {
    inFrame_ = true;
    {
        HookWalk walk(*this);
        // 1. Input and the clock.
        input_.BeginFrame();
        clock_.BeginFrame(realSeconds);
        RunSystems(&RuntimeSystem::AfterInput);
        // 2. First-frame calls for components enabled since the last frame.
        RunFirstFrames();
        // 3. Fixed steps, each followed by the physics step and its contact callbacks.
        RunFixedSteps();
        // 4. Every-frame hooks.
        RunHookList(kListFrame, &Component::Frame);
        // 5. Scheduled calls that are due. 6. Sequences whose wait is over.
        calls_.RunDue(clock_.time().time);
        sequences_.RunReady();
        // 7. Systems after the sequences (tweens).
        RunSystems(&RuntimeSystem::AfterSequences);
        // 8. After-frame hooks, then the scenes' systems.
        RunHookList(kListAfterFrame, &Component::AfterFrame);
        RunSceneSystems(&SceneSystem::AfterFrame);
        // 9. Drawing and sound.
        RunSystems(&RuntimeSystem::Present);
        // 10. Deferred destroys. They come last so that every step above saw a consistent world.
        ReleaseDestroyed();
    }
    // 10. Then a pending scene load, with no hook list being walked.
    RunSceneLoads();
    inFrame_ = false;
}

void Runtime::RunSystems(void (RuntimeSystem::*hook)()) {
    for (RuntimeSystem* s : systemOrder_) (s->*hook)();
}

void Runtime::RunSceneSystems(void (SceneSystem::*hook)()) {
    if (active_) active_->ForEachSystem([hook](SceneSystem& s) { (s.*hook)(); });
    persistent_->ForEachSystem([hook](SceneSystem& s) { (s.*hook)(); });
}

void Runtime::OrderSystems() {
    systemOrder_.clear();
    systems_.ForEach([this](RuntimeSystem& s) { systemOrder_.push_back(&s); });
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](const RuntimeSystem* a, const RuntimeSystem* b) {
                         return a->order() < b->order();
                     });
}

void Runtime::RunFirstFrames() {
    // A FirstFrame may enable further components; they start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        // Off the queue either way: one disabled before its first frame is queued again when
        // it is next enabled, and a pointer left here would outlive the component.
        c->startQueued_ = false;
        pendingStart_[i] = nullptr;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        if (c->hooks_ & kHookFirstFrame) c->FirstFrame();
        if (c->live_) {
            if (c->hooks_ & kHookFrame) ListAdd(kListFrame, *c);
            if (c->hooks_ & kHookAfterFrame) ListAdd(kListAfterFrame, *c);
            if (c->hooks_ & kHookFixedStep) ListAdd(kListFixed, *c);
        }
    }
    std::erase(pendingStart_, nullptr);
}

void Runtime::RunFixedSteps() {
    for (clock_.TakeSteps(); clock_.stepsDue() > 0;) {
        const double dt = clock_.BeginStep();
        RunHookList(kListFixed, &Component::FixedStep);
        if (active_) active_->ForEachSystem([dt](SceneSystem& s) { s.FixedStep(dt); });
        persistent_->ForEachSystem([dt](SceneSystem& s) { s.FixedStep(dt); });
        clock_.EndStep();
    }
}

void Runtime::RunHookList(int list, void (Component::*hook)()) {
    auto& l = lists_[list];
    // Components added during the pass wait for the next frame.
    const size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l[i];
        if (c) (c->*hook)();
    }
}

void Runtime::ListAdd(int list, Component& c) {
    if (c.slot_[list] >= 0) return;
    c.slot_[list] = static_cast<int32_t>(lists_[list].size());
    lists_[list].push_back(&c);
}

void Runtime::ListRemove(int list, Component& c) {
    if (c.slot_[list] < 0) return;
    lists_[list][static_cast<size_t>(c.slot_[list])] = nullptr;
    c.slot_[list] = -1;
    listsDirty_ = true;
}

void Runtime::CompactLists() {
    if (!listsDirty_) return;
    for (int l = 0; l < kListCount; ++l) {
        auto& v = lists_[l];
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[r]->slot_[l] = static_cast<int32_t>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    listsDirty_ = false;
}

// ---------------------------------------------------------------------------------------------
// Scenes.

void Runtime::RunSceneLoads() {
    SceneLoadQueue::Due due = loads_.Advance();
    if (!due.loadByName.empty()) {
        LoadSceneNow(due.loadByName);
    } else if (due.ready) {
        SceneLoadQueue::Finished(*due.progress, SwitchTo(std::move(due.ready)));
    } else if (due.progress) {
        log_.Write("Scene \"" + due.progress->scene + "\" failed to load: " + due.error);
    }
}

bool Runtime::LoadScene(std::string_view name) {
    if (!registry_.Find(name)) {
        log_.Write("Scene \"" + std::string(name) + "\" cannot be loaded: no scene of that name");
        return false;
    }
    // Outside a frame there is no end of frame to wait for.
    if (!inFrame_ && hookWalks_ == 0) return LoadSceneNow(name);
    loads_.Queue(std::string(name));
    return true;
}

std::shared_ptr<SceneLoadProgress> Runtime::LoadSceneAsync(std::string_view name) {
    const SceneSource* src = registry_.Find(name);
    if (!src) {
        log_.Write("Scene \"" + std::string(name) + "\" cannot be loaded: no scene of that name");
        return nullptr;
    }
    return loads_.StartBackground(std::string(name), (*src)(*this, std::string(name)));
}

bool Runtime::RefuseSwitchDuringHooks(std::string_view scene) {
    if (hookWalks_ == 0) return false;
    log_.Write("Scene \"" + std::string(scene) +
               "\" cannot be switched to while hooks are running; LoadScene switches at the end "
               "of the frame");
    return true;
}

bool Runtime::LoadSceneNow(std::string_view name) {
    const SceneSource* src = registry_.Find(name);
    if (!src) {
        log_.Write("Scene \"" + std::string(name) + "\" cannot be loaded: no scene of that name");
        return false;
    }
    if (RefuseSwitchDuringHooks(name)) return false;
    auto builder = (*src)(*this, std::string(name));
    while (!builder->Step()) {
    }
    auto scene = builder->Take();
    if (!scene) {
        log_.Write("Scene \"" + std::string(name) + "\" failed to load: " + builder->error());
        return false;
    }
    return SwitchTo(std::move(scene));
}

bool Runtime::SwitchTo(std::unique_ptr<Scene> scene) {
    if (!scene || RefuseSwitchDuringHooks(scene->name())) return false;
    HookWalk walk(*this);
    if (active_) {
        TearDown(*active_);
        active_.reset();
        CompactLists();
        sequences_.Prune();
        calls_.Prune();
    }
    active_ = std::move(scene);
    active_->live_ = true;
    for (size_t i = 0; i < active_->roots_.size(); ++i) {
        SceneObject& r = *active_->roots_[i];
        if (r.activeSelf_) Activate(r);
    }
    RunSystems(&RuntimeSystem::SceneChanged);
    return true;
}

void Runtime::KeepAcrossLoads(SceneObject& o) {
    if (o.scene_ == persistent_.get() && !o.parent_) return;
    if (o.parent_) o.SetParent(nullptr, true);
    Scene* from = o.scene_;
    if (from == persistent_.get()) return;
    auto p = from->TakeRoot(&o);
    if (p) persistent_->AdoptRoot(std::move(p));
}

void Runtime::KeepAcrossLoads(std::unique_ptr<Scene> scene) {
    if (!scene || scene.get() == persistent_.get() || scene.get() == active_.get()) return;
    HookWalk walk(*this);
    while (!scene->roots_.empty()) {
        std::unique_ptr<SceneObject> root = scene->TakeRoot(scene->roots_.front().get());
        SceneObject& r = *root;
        persistent_->AdoptRoot(std::move(root));
        ++hierarchyVersion_;
        if (r.activeSelf_) Activate(r);
    }
}

// ---------------------------------------------------------------------------------------------
// Scheduled calls and sequences.

void Runtime::AddCall(Component& owner, double delay, double interval, std::function<void()> fn) {
    calls_.Add(Ref<Component>(owner), clock_.time().time + std::max(0.0, delay), interval,
               std::move(fn));
}

SequenceId Runtime::StartSequence(Component& owner, Sequence seq) {
    auto h = seq.Release();
    if (!h) return 0;
    if (!owner.object_->activeInHierarchy_ || owner.destroyPending_) {
        // A switched-off object runs no sequences.
        log_.Write("Sequence not started: " + std::string(owner.TypeName()) + " on \"" +
                   owner.object().name() + "\" is inactive");
        h.destroy();
        return 0;
    }
    return sequences_.Start(owner, h);
}

}  // namespace parkade
