#include "app/automation/session.h"

#include <algorithm>

#include "app/automation/driver_hooks.h"
#include "app/game_catalog.h"
#include "app/game_host.h"
#include "engine/core/time.h"
#include "engine/graphics/scene_graphics.h"

namespace parkade::automation {

Session::Session(GameHost& host, DriverConfig config)
    : host_(host), rt_(host.runtime()), config_(config) {
    hooks_ = &rt_.AddSystem<DriverHooks>(rt_);
    log_ = host.logCapture();
    if (!log_) {
        log_ = std::make_shared<MemoryLogSink>();
        rt_.log().AddSink(log_);
    }
    events_ = host.analyticsCapture();
    if (!events_) {
        events_ = std::make_shared<MemoryAnalyticsSink>();
        rt_.analytics().AddSink(events_);
    }
    // Asset fields take the names a scene file could use, checked the same way.
    if (SceneGraphics* graphics = rt_.System<SceneGraphics>()) {
        catalog_ = std::make_unique<GameCatalog>(graphics->materials(), host.assets());
        assets_ = [c = catalog_.get()](AssetKind kind, std::string_view name) {
            return c->Has(kind, name);
        };
    }
}

Session::~Session() = default;

Runtime& Session::rt() { return host_.front(); }

int64_t Session::maxFrames() const { return std::max<int64_t>(1, config_.maxFramesPerCommand); }

void Session::Frame() {
    if (rt_.quitRequested()) throw CommandError("the game has quit");
    host_.RunFrame(config_.dt);
}

void Session::FrameWith(std::function<void()> work) {
    if (rt_.quitRequested()) throw CommandError("the game has quit");
    if (host_.watching()) throw CommandError("not while a replay is watched: exit it first");
    hooks_->RunInNextFrame(std::move(work));
    Frame();
    if (std::string error = hooks_->TakeError(); !error.empty()) throw CommandError(error);
}

bool Session::FramesUntil(const std::function<bool()>& done, double seconds) {
    // Counted frame by frame: a replay that starts or ends on the way has a clock of its own.
    double elapsed = 0;
    for (int64_t n = 0;; ++n, elapsed += std::clamp(config_.dt, 0.0, Time::kMaxFrameTime)) {
        if (done()) return true;
        // A hair under: sums of float frame times must not need an extra frame.
        if (elapsed >= seconds - 1e-7) return false;
        if (n >= maxFrames())
            throw CommandError("stopped after " + std::to_string(maxFrames()) +
                               " frames, the most one command may run");
        Frame();
    }
}

void Session::Stamp(Json& reply) const {
    Runtime& rt = host_.front();
    reply["frame"] = rt.time().frameCount;
    reply["time"] = ValueToJson(FieldValue(rt.time().unscaledTime), nullptr);
}

}  // namespace parkade::automation
