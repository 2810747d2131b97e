#pragma once
// The clock of the frame: takes the real seconds since the previous frame and gives the frame's
// time (cut, scaled, summed) and how many fixed steps to run, keeping the time not yet stepped.
// A plain class, so a test drives it with made-up frame times. The runtime calls it in this
// order each frame: BeginFrame (step 1), then TakeSteps and BeginStep/EndStep around each
// fixed step (step 3).
#include "engine/core/time.h"

namespace parkade {

class StepClock {
public:
    // A frame further behind than this many steps drops its backlog rather than freeze the game
    // catching up.
    static constexpr int kMaxStepsPerFrame = 1000;
    static constexpr float kMinFixedStep = 0.0001f;

    const Time& time() const { return time_; }

    // At least 0. A scale of 0 set inside a fixed step ends that frame's steps.
    void SetTimeScale(float scale);
    // At least kMinFixedStep (a zero step would never end the loop). Set inside a fixed step, it
    // applies to the rest of that frame's steps.
    void SetFixedStep(float seconds);

    // Starts a frame: real seconds cut to [0, Time::kMaxFrameTime], scaled by the time scale.
    void BeginFrame(double realSeconds);
    // Adds the frame's scaled time to the time not yet stepped and returns how many fixed steps
    // are due now (none while the time scale is 0).
    int TakeSteps();
    int stepsDue() const { return due_; }
    // Around each due step: time() reads the step as deltaTime and inFixedStep in between.
    // BeginStep returns the step's length.
    double BeginStep();
    void EndStep();

    // How far the clock is into the next fixed step, as a fraction of the step (0 <= a < 1).
    double Alpha() const;
    double backlog() const { return backlog_; }

private:
    // Steps due from the backlog and the current step, within what the cap leaves this frame.
    void Recount();

    Time time_;
    double backlog_ = 0;      // scaled seconds not yet stepped
    int due_ = 0;             // steps still to run this frame
    int stepsRun_ = 0;        // steps run this frame
    bool capped_ = false;     // more were due than the cap allows: the backlog goes at the end
    bool stepChanged_ = false;
    double stepInProgress_ = 0;
    float frameDelta_ = 0;    // deltaTime of the frame, given back after each step
};

}  // namespace parkade
