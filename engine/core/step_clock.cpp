#include "engine/core/step_clock.h"

#include <algorithm>
#include <cmath>

namespace parkade {

void StepClock::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void StepClock::SetFixedStep(float seconds) {
    time_.fixedDeltaTime = std::max(seconds, kMinFixedStep);
    stepChanged_ = true;
}

void StepClock::BeginFrame(double realSeconds) {
    const double unscaled = std::clamp(realSeconds, 0.0, Time::kMaxFrameTime);
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.frameSeconds = unscaled;
    time_.frameTimeScale = time_.timeScale;
    time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    ++time_.frameCount;
}

int StepClock::TakeSteps() {
    due_ = 0;
    stepsRun_ = 0;
    capped_ = false;
    time_.stepTimeScale = time_.timeScale;
    if (time_.timeScale <= 0) return 0;
    backlog_ += time_.deltaTime;
    Recount();
    return due_;
}

// Counted the way the steps then take the time away, one step at a time, so that the count and
// the backlog left after the steps agree to the last bit.
void StepClock::Recount() {
    const double step = time_.fixedDeltaTime;
    double left = backlog_;
    due_ = 0;
    capped_ = false;
    while (left + kTimeEpsilon >= step) {
        if (stepsRun_ + due_ >= kMaxStepsPerFrame) {
            capped_ = true;
            break;
        }
        ++due_;
        left -= step;
    }
}

double StepClock::BeginStep() {
    stepInProgress_ = time_.fixedDeltaTime;
    stepChanged_ = false;
    frameDelta_ = time_.deltaTime;
    time_.deltaTime = static_cast<float>(stepInProgress_);
    time_.inFixedStep = true;
    return stepInProgress_;
}

void StepClock::EndStep() {
    time_.deltaTime = frameDelta_;
    time_.inFixedStep = false;
    backlog_ -= stepInProgress_;
    ++stepsRun_;
    if (due_ > 0) --due_;
    if (time_.timeScale <= 0) {
        // Paused by a script inside the step: the rest waits, as the game time does.
        due_ = 0;
        capped_ = false;
    } else if (stepChanged_) {
        Recount();
    }
    if (due_ == 0 && capped_) {
        backlog_ = 0;
        capped_ = false;
    }
}

double StepClock::Alpha() const {
    // The steps leave a remainder a hair below zero when the sum lands just short of a step (they
    // step within kTimeEpsilon), and a script may shorten the step after them.
    const double a = backlog_ / time_.fixedDeltaTime;
    return std::clamp(a, 0.0, std::nextafter(1.0, 0.0));
}

}  // namespace parkade
