#include "app/run_demo.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/game_host.h"
#include "engine/data/memory_pref_store.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/ui/ui_system.h"
#include "game/assist/park_assist.h"
#include "game/demo/autopilot.h"
#include "game/level/game_level.h"
#include "game/level/game_manager.h"
#include "game/replay/attempt_recorder.h"
#include "game/state/pref_keys.h"

namespace parkade {
namespace {

constexpr std::string_view kGamePlay = "Game Play";
constexpr double kWindowPause = 4.0;  // real seconds the result stays up before the next level

// The demo's own preference store, holding only what the demo chooses: nothing it stores or pays
// out reaches the player's store. The window keeps the player's look and sound settings.
void UseDemoPrefs(Runtime& rt, bool keepSettings) {
    auto demo = MakeMemoryPrefStore();
    if (keepSettings) {
        for (const PrefEntry& e : rt.prefs().All()) {
            if (e.key != pref_keys::kMode && e.key != pref_keys::kControls &&
                e.key != pref_keys::kSound && e.key != pref_keys::kQuality)
                continue;
            if (const auto* i = std::get_if<int32_t>(&e.value))
                demo->SetInt(e.key, *i);
            else
                demo->SetString(e.key, std::get<std::string>(e.value));
        }
    }
    rt.SetPrefs(std::move(demo));
    rt.log().Write("Demo: the preference store is in memory; the player's progress is untouched");
}

struct DemoChoice {
    std::vector<int> levels;
    int vehicle = 1;
};

// The level and vehicle to play: the command line's, else the player's last choice (all levels
// and vehicle 1 with --all-levels).
DemoChoice Choose(Runtime& rt, const Options& o) {
    DemoChoice c;
    int storedLevel = rt.prefs().GetInt(pref_keys::kLevel, 1);
    int storedVehicle = rt.prefs().GetInt(pref_keys::kVehicle, 1);
    c.levels = {o.level.value_or(o.allLevels ? 1 : storedLevel)};
    c.vehicle = o.vehicle.value_or(o.allLevels ? 1 : storedVehicle);
    return c;
}

}  // namespace

DemoDirector::DemoDirector(Runtime& rt, std::vector<int> levels, bool thenTheRest, int vehicle,
                           double pause, std::ostream* out)
    : RuntimeSystem(SystemOrder::Demo),
      rt_(rt),
      levels_(std::move(levels)),
      thenTheRest_(thenTheRest),
      vehicle_(vehicle),
      pause_(pause),
      out_(out) {}

void DemoDirector::Start() {
    next_ = 0;
    finished_ = levels_.empty();
    if (finished_) return;
    rt_.prefs().SetInt(pref_keys::kLevel, levels_[next_]);
    rt_.prefs().SetInt(pref_keys::kVehicle, vehicle_);
    ++next_;
}

void DemoDirector::LoadNext() {
    endedAt_ = -1;
    rt_.prefs().SetInt(pref_keys::kLevel, levels_[next_]);
    rt_.prefs().SetInt(pref_keys::kVehicle, vehicle_);
    ++next_;
    loading_ = true;
    if (!rt_.LoadScene(kGamePlay)) LoadFailed();
}

// A level whose scene cannot be loaded is lost, and the demo goes on: it never waits for a load
// that is not coming.
void DemoDirector::LoadFailed() {
    loading_ = false;
    playing_ = levels_[next_ - 1];
    Finish(LevelOutcome::Failed, "level " + std::to_string(playing_) + ": failed, the scene \"" +
                                     std::string(kGamePlay) + "\" could not be loaded");
}

void DemoDirector::SceneChanged() {
    loading_ = false;
    manager_ = {};
    pilot_ = {};
    playing_ = 0;
    endedAt_ = -1;
    Scene* scene = rt_.activeScene();
    if (!scene || scene->name() != kGamePlay || finished_) return;
    DemoStart start = StartAutopilot(*scene);
    // The autopilot's attempts are kept apart from the player's: never the level's best run.
    scene->ForEachObject([](SceneObject& o) {
        if (auto* recorder = o.GetComponent<AttemptRecorder>())
            recorder->keep = AttemptRecorder::Keep::DemoRun;
    });
    int stored = rt_.prefs().GetInt(pref_keys::kLevel, 1);
    if (!start.manager) {
        playing_ = stored;
        Finish(LevelOutcome::Failed,
               "level " + std::to_string(stored) + ": failed, " + start.error);
        return;
    }
    GameManager& m = *start.manager;
    if (thenTheRest_) {
        thenTheRest_ = false;
        for (int n = stored + 1; n <= static_cast<int>(m.Levels.size()); ++n) {
            const SceneObject* level = m.Levels[static_cast<size_t>(n) - 1].get();
            const GameLevel* record = level ? level->GetComponent<GameLevel>() : nullptr;
            if (record && !record->Fits(vehicle_)) {
                // Locked in level selection for this vehicle: not a level it claims.
                ++leftOut_;
                if (out_)
                    *out_ << "level " << n << ": left out, vehicle " << vehicle_
                          << " is too big for it" << std::endl;
                continue;
            }
            levels_.push_back(n);
        }
    }
    manager_ = Ref<GameManager>(&m);
    pilot_ = Ref<Autopilot>(start.pilot);
    playing_ = stored;
    startTime_ = rt_.time().time;
    // A level always ends by its timer; this only guards against one that never counts down.
    limit_ = std::max(static_cast<double>(m.totalTime), 0.0) * 4 + 60;
    endSeen_ = false;
    if (m.levelNo != stored) {
        Finish(LevelOutcome::Failed,
               "level " + std::to_string(stored) + ": failed, the scene has no such level");
    } else if (!start.pilot) {
        Finish(LevelOutcome::Failed,
               ResultLine(m, LevelOutcome::Failed) + " (" + start.error + ")");
    }
}

void DemoDirector::AfterSequences() {
    if (finished_) return;
    if (loading_) {
        if (!rt_.sceneLoadUnderWay()) LoadFailed();
        return;
    }
    if (endedAt_ >= 0) {
        if (rt_.time().unscaledTime - endedAt_ >= pause_) LoadNext();
        return;
    }
    GameManager* m = manager_.get();
    if (!m || playing_ == 0) return;
    LevelOutcome outcome = OutcomeOf(*m);
    if (outcome == LevelOutcome::Playing) {
        if (rt_.time().time - startTime_ > limit_)
            Finish(LevelOutcome::TimeUp,
                   ResultLine(*m, LevelOutcome::TimeUp) + " (it never ended)");
        return;
    }
    // One frame more: the level controller closes the level at its next step, and its clock
    // stops there.
    if (!endSeen_) {
        endSeen_ = true;
        return;
    }
    std::string line = ResultLine(*m, outcome);
    // What a level designer needs to see where the route went wrong.
    if (outcome != LevelOutcome::Complete)
        if (const Autopilot* pilot = pilot_.get()) line += " (" + pilot->Describe() + ")";
    Finish(outcome, std::move(line));
}

void DemoDirector::Finish(LevelOutcome outcome, std::string line) {
    DemoLevelResult r;
    r.level = playing_;
    r.outcome = outcome;
    r.line = std::move(line);
    r.simulated = manager_ ? rt_.time().time - startTime_ : 0.0;
    if (out_) *out_ << r.line << std::endl;
    results_.push_back(std::move(r));
    manager_ = {};
    pilot_ = {};
    playing_ = 0;
    if (next_ < levels_.size())
        endedAt_ = rt_.time().unscaledTime;
    else
        finished_ = true;
}

void PrepareHeadlessDemo(Runtime& rt) {
    UseDemoPrefs(rt, false);
    // Park assist only draws and beeps: nobody sees or hears a headless demo, and its sensor
    // rays and track marks cost a tenth of the run.
    rt.prefs().SetInt(ParkAssist::kPrefKey, 0);
    // Nothing draws a headless demo and nobody presses its buttons: the interface is neither laid
    // out each frame nor listed for drawing.
    if (UiSystem* ui = rt.System<UiSystem>()) {
        ui->buildEachRender = false;
        ui->layoutEachFrame = false;
    }
    // The chase camera's sweep that keeps its view clear of walls shapes only the picture.
    if (SceneGraphics* g = rt.System<SceneGraphics>()) g->drawn = false;
}

int RunDemo(GameHost& host, const Options& o, std::ostream& out) {
    Runtime& rt = host.runtime();
    DemoChoice choice = Choose(rt, o);
    PrepareHeadlessDemo(rt);
    auto& director =
        rt.AddSystem<DemoDirector>(rt, choice.levels, o.allLevels, choice.vehicle, 0.0, &out);
    director.Start();
    const auto wallStart = std::chrono::steady_clock::now();
    if (!rt.LoadSceneNow(kGamePlay)) {
        out << "demo: the scene \"" << kGamePlay << "\" could not be loaded (see "
            << (host.dataFolder() / "player.log").string() << ")" << std::endl;
        return 1;
    }
    while (!director.finished() && !rt.quitRequested()) rt.RunFrame(o.dt);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    double simulated = 0;
    int won = 0;
    for (const DemoLevelResult& r : director.results()) {
        simulated += r.simulated;
        won += r.outcome == LevelOutcome::Complete ? 1 : 0;
    }
    const int played = static_cast<int>(director.results().size());
    char summary[160];
    std::snprintf(summary, sizeof summary, "demo: %d of %d levels won, %.1f s simulated in %.2f s",
                  won, played, simulated, wall);
    out << summary;
    if (director.leftOut() > 0)
        out << " (" << director.leftOut() << " too big for vehicle " << choice.vehicle << ")";
    out << std::endl;
    return played > 0 && won == played && director.finished() ? 0 : 1;
}

int RunDemo(GameHost& host, const Options& o) {
    return RunDemo(host, o, std::cout);
}

void StartWindowDemo(GameHost& host, const Options& o) {
    Runtime& rt = host.runtime();
    DemoChoice choice = Choose(rt, o);
    UseDemoPrefs(rt, true);
    rt.AddSystem<DemoDirector>(rt, choice.levels, o.allLevels, choice.vehicle, kWindowPause,
                               &std::cout)
        .Start();
}

}  // namespace parkade
