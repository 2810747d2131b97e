/*
 * Puts an autopilot on the vehicle in play and turns the level controller's state into an outcome
 * and a line of text. StartAutopilot goes from the controller to its vehicle and level, then to
 * the route, and returns at the first link that fails, with `error` set and `pilot` still null.
 * OutcomeOf keeps no state, and ResultLine prints the outcome it is handed.
 */
#include "game/demo/demo_level.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "game/demo/autopilot.h"
#include "game/demo/demo_route.h"
#include "game/level/game_level.h"
#include "game/level/game_manager.h"

namespace parkade {
namespace {

GameManager* FindManager(Scene& scene) {
    GameManager* found = nullptr;
    scene.ForEachObject([&](SceneObject& o) {
        if (!found) found = o.GetComponent<GameManager>();
    });
    return found;
}

}  // namespace

DemoStart StartAutopilot(Scene& scene) {
    DemoStart start;
    start.manager = FindManager(scene);
    if (!start.manager) {
        start.error = "the scene has no level controller";
        return start;
    }
    SceneObject* vehicle = start.manager->vehicle.get();
    SceneObject* level = start.manager->level.get();
    if (!vehicle || !level) {
        start.error = "no vehicle or no level is in play";
        return start;
    }
    DemoRoute* route = FindDemoRoute(*level, start.manager->vehicleNo);
    if (!route) {
        start.error = "level \"" + level->name() + "\" has no demo route";
        return start;
    }
    // A bad route stops here, before a component is added, so the caller gets the reason together
    // with the level's name.
    if (std::string problem = CheckDemoRoute(*route); !problem.empty()) {
        start.error = "level \"" + level->name() + "\": " + problem;
        return start;
    }
    // An autopilot already on the vehicle is returned as it is, with the route it has, so a second
    // call adds no second driver.
    Autopilot* pilot = vehicle->GetComponent<Autopilot>();
    if (!pilot) {
        // Fields first: the autopilot reads its route as soon as it is enabled.
        auto made = std::make_unique<Autopilot>();
        made->route = Ref<DemoRoute>(route);
        pilot = made.get();
        vehicle->AddComponent(std::move(made), TypeInfoOf<Autopilot>());
    }
    start.pilot = pilot;
    return start;
}

LevelOutcome OutcomeOf(const GameManager& m) {
    if (m.GameOver) return LevelOutcome::Failed;
    if (m.LevelComplete) return LevelOutcome::Complete;
    if (m.totalTime <= 0) return LevelOutcome::TimeUp;
    return LevelOutcome::Playing;
}

std::string_view OutcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Complete:
            return "complete";
        case LevelOutcome::Failed:
            return "failed";
        case LevelOutcome::TimeUp:
            return "time up";
        case LevelOutcome::Playing:
            break;
    }
    return "playing";
}

std::string ResultLine(const GameManager& m, LevelOutcome outcome) {
    int total = 0;
    if (const SceneObject* level = m.level.get())
        if (const GameLevel* record = level->GetComponent<GameLevel>())
            total = record->playerHealth;
    char line[160];
    // The name is a string_view, so its length is passed along instead of relying on a terminating
    // null. A timer at -0.02 prints as 0.0.
    std::snprintf(line, sizeof line, "level %d: %.*s, %.1f s left, health %d/%d", m.levelNo,
                  static_cast<int>(OutcomeName(outcome).size()), OutcomeName(outcome).data(),
                  std::max(m.totalTime, 0.0f), m.health, total);
    return line;
}

}  // namespace parkade
