#pragma once
// The ways the executable runs: in a window, headless for a number of frames, or headless under
// the automation driver or the autopilot.
#include "app/options.h"

namespace parkade {

class GameHost;

int RunWindow(GameHost& host, const Options& options);
int RunHeadless(GameHost& host, const Options& options);

}  // namespace parkade
