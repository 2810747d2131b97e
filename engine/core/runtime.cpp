#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_info.h"

namespace parkade {

namespace {
constexpr int kMaxFixedStepsPerFrame = 1000;
constexpr double kWaitEpsilon = 1e-9;  // float sums of frame times must not miss a wait by a hair
}  // namespace

Runtime::Runtime() : persistent_(std::make_unique<Scene>(*this, "(kept across loads)")) {
    persistent_->live_ = true;
}

Runtime::~Runtime() {
    if (active_) TearDown(*active_);
    TearDown(*persistent_);
    active_.reset();
    persistent_.reset();
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
}

void Runtime::SetPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = std::move(prefs); }

void Runtime::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void Runtime::SetFixedDeltaTime(float seconds) {
    // A zero or negative step would never end the fixed-step loop.
    time_.fixedDeltaTime = std::max(seconds, 0.0001f);
}

double Runtime::FixedStepAlpha() const {
    // The step loop leaves a remainder a hair below zero when the sum lands just short of a
    // step (it steps within kWaitEpsilon), and a script may shorten the step after the loop.
    double a = fixedAccumulator_ / time_.fixedDeltaTime;
    return std::clamp(a, 0.0, std::nextafter(1.0, 0.0));
}

// ---------------------------------------------------------------------------------------------
// The frame. Each numbered step is one line; the comment in component.h says what each hook may
// assume.

void Runtime::RunFrame(double realSeconds) {
    inFrame_ = true;
    // 1. Input and the clock.
    input_.BeginFrame();
    double unscaled = std::clamp(realSeconds, 0.0, Time::kMaxFrameTime);
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    ++time_.frameCount;
    systems_.ForEach([](RuntimeSystem& s) { s.AfterInput(); });
    // 2. First-frame calls for components enabled since the last frame.
    RunFirstFrames();
    // 3. Fixed steps, each followed by the physics step and its contact callbacks.
    RunFixedSteps();
    // 4. Every-frame hooks.
    RunHookList(kListFrame, &Component::Frame);
    // 5. Scheduled calls that are due. 6. Sequences whose wait is over.
    RunScheduledCalls();
    RunSequences();
    // 7. Tweens.
    systems_.ForEach([](RuntimeSystem& s) { s.Tweens(); });
    // 8. After-frame hooks.
    RunHookList(kListAfterFrame, &Component::AfterFrame);
    if (active_) active_->ForEachSystem([](SceneSystem& s) { s.AfterFrame(); });
    persistent_->ForEachSystem([](SceneSystem& s) { s.AfterFrame(); });
    // 9. Drawing.
    systems_.ForEach([](RuntimeSystem& s) { s.Render(); });
    // 10. Deferred destroys, then a pending scene load. Destroys come last so that every step
    //     above saw a consistent world.
    EndOfFrame();
    inFrame_ = false;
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
    if (time_.timeScale <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kWaitEpsilon >= time_.fixedDeltaTime) {
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;  // far behind: drop the backlog rather than freeze
            break;
        }
        double dt = time_.fixedDeltaTime;
        time_.inFixedStep = true;
        float savedDelta = time_.deltaTime;
        time_.deltaTime = static_cast<float>(dt);
        RunHookList(kListFixed, &Component::FixedStep);
        if (active_) active_->ForEachSystem([dt](SceneSystem& s) { s.FixedStep(dt); });
        persistent_->ForEachSystem([dt](SceneSystem& s) { s.FixedStep(dt); });
        time_.deltaTime = savedDelta;
        time_.inFixedStep = false;
        fixedAccumulator_ -= dt;
        if (time_.timeScale <= 0) break;  // a callback paused the game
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
// Life cycle.

void Runtime::Activate(SceneObject& o) {
    if (o.activeInHierarchy_ || o.destroyPending_) return;
    o.activeInHierarchy_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyPending_) continue;
        if (!c.created_) {
            c.created_ = true;
            c.Created();
            if (!o.activeInHierarchy_) return;  // Created switched its own object off
        }
        if (c.enabled_ && !c.live_) EnableComponent(c);
        if (!o.activeInHierarchy_) return;
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        if (ch.activeSelf_ && !ch.destroyPending_) Activate(ch);
        if (!o.activeInHierarchy_) return;
    }
}

void Runtime::Deactivate(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_) DisableComponent(c);
        StopSequences(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) Deactivate(*o.children_[i]);
}

void Runtime::EnableComponent(Component& c) {
    if (c.live_ || c.destroyPending_) return;
    c.live_ = true;
    if (c.started_) {
        if (c.hooks_ & kHookFrame) ListAdd(kListFrame, c);
        if (c.hooks_ & kHookAfterFrame) ListAdd(kListAfterFrame, c);
        if (c.hooks_ & kHookFixedStep) ListAdd(kListFixed, c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    c.Enabled();
}

void Runtime::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int l = 0; l < kListCount; ++l) ListRemove(l, c);
    c.Disabled();
}

void Runtime::ComponentAttached(Component& c) {
    // Added to an active object: created and enabled at once.
    c.created_ = true;
    c.Created();
    if (c.object_->activeInHierarchy_ && c.enabled_ && !c.destroyPending_) EnableComponent(c);
}

void Runtime::ParentChanged(SceneObject& o) {
    ++hierarchyVersion_;
    bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : (o.scene_ && o.scene_->live_);
    bool now = o.activeSelf_ && parentActive && !o.destroyPending_;
    if (now && !o.activeInHierarchy_) Activate(o);
    if (!now && o.activeInHierarchy_) Deactivate(o);
}

void Runtime::Destroy(SceneObject& o) {
    if (o.destroyPending_) return;
    Deactivate(o);
    std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
        x.destroyPending_ = true;
        for (auto& c : x.components_) c->destroyPending_ = true;
        for (auto& ch : x.children_) mark(*ch);
    };
    mark(o);
    destroyObjects_.push_back(Ref<SceneObject>(o));
}

void Runtime::Destroy(Component& c) {
    if (c.destroyPending_) return;
    DisableComponent(c);
    c.destroyPending_ = true;
    destroyComponents_.push_back(Ref<Component>(c));
}

void Runtime::ReleaseComponent(Component& c) {
    DisableComponent(c);
    if (c.created_) {
        c.created_ = false;
        c.Destroyed();
    }
    CancelCalls(c);
    StopSequences(c);
    for (int l = 0; l < kListCount; ++l) ListRemove(l, c);
    if (c.startQueued_) std::replace(pendingStart_.begin(), pendingStart_.end(), &c,
                                     static_cast<Component*>(nullptr));
    c.startQueued_ = false;
    HandleTable::Unregister(c.handle_);
    c.handle_ = {};
}

void Runtime::ReleaseObject(SceneObject& o) {
    for (auto& ch : o.children_) ReleaseObject(*ch);
    for (auto& c : o.components_) ReleaseComponent(*c);
}

void Runtime::TearDown(Scene& scene) {
    for (auto& r : scene.roots_) Deactivate(*r);
    for (auto& r : scene.roots_) ReleaseObject(*r);
    scene.live_ = false;
}

void Runtime::EndOfFrame() {
    // Components first: a component destroyed with its object is released with the object.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        SceneObject& o = c->object();
        ReleaseComponent(*c);
        std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (const auto& r : objs) {
        SceneObject* o = r.get();
        if (!o) continue;  // a parent destroyed in the same frame took it along
        ReleaseObject(*o);
        if (o->parent_) {
            auto& sib = o->parent_->children_;
            std::erase_if(sib, [o](const auto& p) { return p.get() == o; });
        } else if (o->scene_) {
            o->scene_->TakeRoot(o);  // the returned pointer frees it
        }
    }
    CompactLists();
    PruneSequences();
    std::erase_if(calls_, [](const ScheduledCall& c) { return c.cancelled || !c.owner; });

    // Scene loads.
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        asyncBuilder_.reset();
        if (asyncProgress_) asyncProgress_->failed = true;
        asyncProgress_.reset();
        LoadSceneNow(name);
    } else if (asyncBuilder_) {
        bool done = asyncBuilder_->Step();
        asyncProgress_->progress = std::min(0.9f, asyncBuilder_->Progress() * 0.9f);
        if (done) {
            auto scene = asyncBuilder_->Take();
            auto progress = asyncProgress_;
            std::string err = asyncBuilder_->error();
            asyncBuilder_.reset();
            asyncProgress_.reset();
            if (scene) {
                SwitchTo(std::move(scene));
                progress->progress = 1;
                progress->isDone = true;
            } else {
                progress->failed = true;
                log_.Write("Scene \"" + progress->scene + "\" failed to load: " + err);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes.

bool Runtime::LoadScene(std::string_view name) {
    if (!registry_.Find(name)) {
        log_.Write("Scene \"" + std::string(name) + "\" cannot be loaded: no scene of that name");
        return false;
    }
    pendingLoad_ = std::string(name);
    if (!inFrame_) {
        // Outside a frame there is no end of frame to wait for.
        std::string n = std::move(pendingLoad_);
        pendingLoad_.clear();
        return LoadSceneNow(n);
    }
    return true;
}

std::shared_ptr<SceneLoadProgress> Runtime::LoadSceneAsync(std::string_view name) {
    const SceneSource* src = registry_.Find(name);
    if (!src) {
        log_.Write("Scene \"" + std::string(name) + "\" cannot be loaded: no scene of that name");
        return nullptr;
    }
    asyncBuilder_ = (*src)(*this, std::string(name));
    asyncProgress_ = std::make_shared<SceneLoadProgress>();
    asyncProgress_->scene = std::string(name);
    return asyncProgress_;
}

bool Runtime::LoadSceneNow(std::string_view name) {
    const SceneSource* src = registry_.Find(name);
    if (!src) {
        log_.Write("Scene \"" + std::string(name) + "\" cannot be loaded: no scene of that name");
        return false;
    }
    auto builder = (*src)(*this, std::string(name));
    while (!builder->Step()) {
    }
    auto scene = builder->Take();
    if (!scene) {
        log_.Write("Scene \"" + std::string(name) + "\" failed to load: " + builder->error());
        return false;
    }
    SwitchTo(std::move(scene));
    return true;
}

void Runtime::SwitchTo(std::unique_ptr<Scene> scene) {
    if (active_) {
        TearDown(*active_);
        active_.reset();
        CompactLists();
        PruneSequences();
        std::erase_if(calls_, [](const ScheduledCall& c) { return c.cancelled || !c.owner; });
    }
    active_ = std::move(scene);
    active_->live_ = true;
    for (size_t i = 0; i < active_->roots_.size(); ++i) {
        SceneObject& r = *active_->roots_[i];
        if (r.activeSelf_) Activate(r);
    }
    systems_.ForEach([](RuntimeSystem& s) { s.SceneChanged(); });
}

void Runtime::KeepAcrossLoads(SceneObject& o) {
    if (o.scene_ == persistent_.get() && !o.parent_) return;
    if (o.parent_) o.SetParent(nullptr, true);
    Scene* from = o.scene_;
    if (from == persistent_.get()) return;
    auto p = from->TakeRoot(&o);
    if (p) persistent_->AdoptRoot(std::move(p));
}

// ---------------------------------------------------------------------------------------------
// Scheduled calls.

void Runtime::AddCall(Component& owner, double delay, double interval, std::function<void()> fn) {
    calls_.push_back(ScheduledCall{Ref<Component>(owner), time_.time + std::max(0.0, delay),
                                   interval, callOrder_++, std::move(fn)});
}

void Runtime::CancelCalls(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner.id() == owner.handle()) c.cancelled = true;
}

bool Runtime::HasCalls(const Component& owner) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.owner.id() == owner.handle()) return true;
    return false;
}

void Runtime::RunScheduledCalls() {
    // Due calls run in order of their due time; calls scheduled now wait for a later frame.
    const size_t n = calls_.size();
    std::vector<size_t>& due = dueScratch_;
    due.clear();
    for (size_t i = 0; i < n; ++i)
        if (!calls_[i].cancelled && calls_[i].owner && calls_[i].due <= time_.time + kWaitEpsilon)
            due.push_back(i);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                              : calls_[a].order < calls_[b].order;
    });
    for (size_t i : due) {
        ScheduledCall& c = calls_[i];
        if (c.cancelled || !c.owner) continue;
        if (c.interval >= 0) {
            c.due += std::max(c.interval, 1e-6);
        } else {
            c.cancelled = true;
        }
        c.fn();
    }
    std::erase_if(calls_, [](const ScheduledCall& c) { return c.cancelled || !c.owner; });
}

// ---------------------------------------------------------------------------------------------
// Sequences.

void NextFrame::await_suspend(std::coroutine_handle<SequencePromise> h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.waitFrame = p.runtime->time_.frameCount;
}

void WaitSeconds::await_suspend(std::coroutine_handle<SequencePromise> h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.waitFrame = p.runtime->time_.frameCount;
    p.waitUntil = p.runtime->time_.time + seconds;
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
    h.promise().runtime = this;
    SequenceId id = nextSequenceId_++;
    sequences_.push_back(SequenceEntry{id, &owner, h});
    ResumeSequence(sequences_.size() - 1);
    return id;
}

void Runtime::ResumeSequence(size_t index) {
    auto h = sequences_[index].handle;
    sequences_[index].running = true;
    h.promise().wait = WaitKind::None;
    h.resume();
    // The vector may have grown while the sequence ran.
    SequenceEntry& e = sequences_[index];
    e.running = false;
    if (h.promise().error) {
        log_.Write("Sequence of " + std::string(e.owner->TypeName()) + " ended with an error");
        e.stopped = true;
    }
    if (h.done() || e.stopped) {
        e.stopped = true;
        h.destroy();
        e.handle = {};
    }
}

void Runtime::StopSequence(Component& owner, SequenceId id) {
    for (auto& e : sequences_)
        if (e.id == id && e.owner == &owner && !e.stopped) {
            e.stopped = true;
            if (!e.running && e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

void Runtime::StopSequences(const Component& owner) {
    for (auto& e : sequences_)
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            if (!e.running && e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

void Runtime::RunSequences() {
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = sequences_[i];
        if (e.stopped || e.running || !e.handle) continue;
        const SequencePromise& p = e.handle.promise();
        if (p.waitFrame >= time_.frameCount) continue;  // suspended during this frame
        bool ready = p.wait == WaitKind::NextFrame ||
                     (p.wait == WaitKind::Seconds && time_.time + kWaitEpsilon >= p.waitUntil);
        if (ready) ResumeSequence(i);
    }
    PruneSequences();
}

void Runtime::PruneSequences() {
    std::erase_if(sequences_, [](const SequenceEntry& e) { return e.stopped && !e.running; });
}

size_t Runtime::liveSequenceCount() const {
    size_t n = 0;
    for (const auto& e : sequences_)
        if (!e.stopped) ++n;
    return n;
}

}  // namespace parkade
