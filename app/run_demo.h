#pragma once
// The self-play demo: the autopilot drives the vehicle in play along each level's demo route.
//
// A demo never touches the player's progress: it swaps the preference store for one in memory
// before anything is stored (the chosen level and vehicle, the pay-outs of completed levels).
#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/runtime.h"
#include "game/demo/demo_level.h"

namespace parkade {

class Autopilot;
class GameHost;
class GameManager;

struct DemoLevelResult {
    int level = 0;
    LevelOutcome outcome = LevelOutcome::Playing;
    std::string line;      // as printed: "level 3: complete, 41.2 s left, health 3/3"
    double simulated = 0;  // game seconds the level ran
};

// Plays levels one after another in "Game Play", each in a fresh scene load, and puts the
// autopilot on the vehicle after every load of that scene (a restart included). Levels after the
// first are loaded `pause` seconds of real time after the previous one ended.
class DemoDirector final : public RuntimeSystem {
public:
    // With `thenTheRest`, every level of the scene after the first joins the list once the
    // scene has loaded, except those whose record says the vehicle is too big for them. Each result
    // line is written to `out` (may be null) as it comes.
    DemoDirector(Runtime& rt, std::vector<int> levels, bool thenTheRest, int vehicle, double pause,
                 std::ostream* out);

    // Stores the first level and vehicle; the caller loads "Game Play".
    void Start();
    void SceneChanged() override;
    void AfterSequences() override;

    bool finished() const { return finished_; }
    const std::vector<DemoLevelResult>& results() const { return results_; }
    // Levels of the scene left out of an all-levels run as too big for the vehicle.
    int leftOut() const { return leftOut_; }

private:
    void LoadNext();
    void LoadFailed();
    void Finish(LevelOutcome outcome, std::string line);

    Runtime& rt_;
    std::vector<int> levels_;
    bool thenTheRest_;  // on the first load, add every later level of the scene
    int vehicle_;
    double pause_;
    std::ostream* out_;
    size_t next_ = 0;  // index in levels_ of the level to load next
    Ref<GameManager> manager_;
    Ref<Autopilot> pilot_;
    int playing_ = 0;  // level number in play, 0 between levels
    double startTime_ = 0, limit_ = 0;
    double endedAt_ = -1;  // unscaled time the level ended, while waiting to load the next
    bool endSeen_ = false;
    bool finished_ = false;
    bool loading_ = false;  // a load of the next level was asked for and has not taken over
    int leftOut_ = 0;
    std::vector<DemoLevelResult> results_;
};

// What a headless demo leaves out of each frame (nobody sees or presses anything) and the demo's
// own preference store in place of the player's. RunDemo does it before the first load.
void PrepareHeadlessDemo(Runtime& rt);

// `parkade --demo --headless`: plays the chosen levels without a window on a fixed frame clock,
// writes one line per level and a summary to `out`; 0 when every level was won.
int RunDemo(GameHost& host, const Options& options, std::ostream& out);
int RunDemo(GameHost& host, const Options& options);

// `parkade --demo` in the window: installs the director before the first scene load.
void StartWindowDemo(GameHost& host, const Options& options);

}  // namespace parkade
