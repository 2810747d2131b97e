#pragma once
// The autopilot in a running "Game Play": put on the vehicle in play with the level's route, and
// the level's outcome read back from the level controller.
#include <string>
#include <string_view>

#include "engine/core/scene.h"

namespace parkade {

class Autopilot;
class GameManager;

struct DemoStart {
    GameManager* manager = nullptr;
    Autopilot* pilot = nullptr;
    std::string error;  // why no autopilot drives (no level controller, no vehicle, no route)
};

// Finds the scene's level controller and puts an Autopilot, following the route of the level in
// play, on the vehicle in play. Call once the scene has loaded (the vehicle is at its start).
DemoStart StartAutopilot(Scene& scene);

enum class LevelOutcome : uint8_t { Playing, Complete, Failed, TimeUp };

// What the level controller's flags and timer say. A level that was completed counts as won even
// when its time ran out in the same frame; a failure counts before both.
LevelOutcome OutcomeOf(const GameManager& manager);
std::string_view OutcomeName(LevelOutcome outcome);

// One line for a played level: "level 3: complete, 41.2 s left, health 3/3".
std::string ResultLine(const GameManager& manager, LevelOutcome outcome);

}  // namespace parkade
