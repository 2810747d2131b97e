/*
 * Holds at most one load by name and one background load, and moves them on with each Advance. A
 * named load wins and drops the background one. A finished build is handed out with its progress
 * record, which Finished then completes or marks failed.
 */
#include "engine/core/scene_load_queue.h"

#include <algorithm>
#include <chrono>

#include "engine/core/scene.h"

namespace parkade {

// A later name replaces one still waiting.
void SceneLoadQueue::Queue(std::string name) { pending_ = std::move(name); }

std::shared_ptr<SceneLoadProgress> SceneLoadQueue::StartBackground(
    std::string name, std::unique_ptr<SceneBuilder> builder) {
    DropBackground();
    builder_ = std::move(builder);
    progress_ = std::make_shared<SceneLoadProgress>();
    progress_->scene = std::move(name);
    return progress_;
}

// Whoever still holds the old record sees it as failed.
void SceneLoadQueue::DropBackground() {
    builder_.reset();
    if (progress_) progress_->failed = true;
    progress_.reset();
}

SceneLoadQueue::Due SceneLoadQueue::Advance() {
    Due due;
    if (!pending_.empty()) {
        due.loadByName = std::move(pending_);
        pending_.clear();
        DropBackground();
        return due;
    }
    if (!builder_) return due;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget_));
    // One step runs even on a zero budget; the time is checked only between steps, so a long step
    // can overrun.
    bool done = builder_->Step();
    while (!done && budget_ > 0 && Clock::now() < until) done = builder_->Step();
    // A build half done shows 0.45; the last tenth waits for the switch, in Finished.
    progress_->progress = std::min(0.9f, builder_->Progress() * 0.9f);
    if (!done) return due;
    due.ready = builder_->Take();
    if (!due.ready) due.error = builder_->error();
    due.progress = std::move(progress_);
    builder_.reset();
    if (!due.ready) due.progress->failed = true;
    return due;
}

void SceneLoadQueue::Finished(SceneLoadProgress& progress, bool switched) {
    if (switched) {
        progress.progress = 1;
        progress.isDone = true;
    } else {
        progress.failed = true;
    }
}

}  // namespace parkade
