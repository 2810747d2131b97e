#pragma once
// The engine's torque over its speed range, as a fraction of the peak: moderate pull off the
// line, the peak in the middle of the range, fading towards the top. Engine speed follows road
// speed between idle and the limiter (one ratio per gear).
namespace parkade {

// `rpmFraction` 0 at idle .. 1 at the limiter; the result is 0.7 .. 1.
float EngineTorqueFactor(float rpmFraction);

}  // namespace parkade
