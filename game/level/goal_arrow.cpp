#include "game/level/goal_arrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/ui/rect_transform.h"
#include "game/level/finish_line.h"
#include "game/level/game_manager.h"
#include "game/level/parking.h"

namespace parkade {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// The goal's direction on screen from its centre, in units of the half screen (x right, y up),
// and whether the goal is within the screen. In front of the camera that is the perspective
// projection; behind it the direction is folded down, so the arrow sits on the bottom edge and
// leans towards the side the goal is on.
struct ScreenSpot {
    Vec2 direction;
    bool onScreen = false;
};

ScreenSpot Locate(const Camera& camera, Vec3 goal, float aspect) {
    const SceneObject& eye = camera.object();
    const Vec3 local = eye.rotation().Inverse() * (goal - eye.position());
    const float tanY = std::tan(camera.fieldOfView * 0.5f / kDegrees);
    const float tanX = tanY * aspect;
    ScreenSpot spot;
    if (local.z > camera.nearClip) {
        spot.direction = {local.x / (local.z * tanX), local.y / (local.z * tanY)};
        spot.onScreen = std::fabs(spot.direction.x) <= 1 && std::fabs(spot.direction.y) <= 1;
    } else {
        spot.direction = {local.x / tanX, std::min(local.z, -0.01f) / tanY};
    }
    return spot;
}

}  // namespace

SceneObject* GoalArrow::Goal() {
    if (searched_) return goal_.get();
    const GameManager* manager = gameManager.get();
    const SceneObject* level = manager ? manager->level.get() : nullptr;
    if (!level) return nullptr;  // the level starts with the controller; look again next frame
    searched_ = true;
    if (const auto bays = level->GetComponentsInChildren<Parking>(); !bays.empty())
        goal_ = &bays.front()->object();
    else if (const auto lines = level->GetComponentsInChildren<FinishLine>(); !lines.empty())
        goal_ = &lines.front()->object();
    area_ = GetComponent<RectTransform>();
    return goal_.get();
}

void GoalArrow::AfterFrame() {
    const GameManager* manager = gameManager.get();
    const SceneGraphics* graphics = runtime().System<SceneGraphics>();
    if (graphics && !graphics->drawn) return;  // an arrow on a screen nobody sees
    const Camera* camera = graphics ? graphics->MainCamera() : nullptr;
    SceneObject* goal = Goal();
    RectTransform* image = arrow.get();
    const RectTransform* area = area_.get();
    if (!manager || manager->LevelComplete || manager->GameOver || !camera || !goal || !image ||
        !area) {
        Show(false);
        return;
    }
    const Vec3 target = goal->position() + Vec3{0, goalHeight, 0};
    if (const SceneObject* car = manager->vehicle.get()) {
        const Vec3 d = car->position() - target;
        if (d.x * d.x + d.z * d.z < arrivedDistance * arrivedDistance) {
            Show(false);
            return;
        }
    }
    const Input& input = runtime().input();
    const float width = static_cast<float>(std::max(input.ScreenWidth(), 1));
    const float height = static_cast<float>(std::max(input.ScreenHeight(), 1));
    const ScreenSpot spot = Locate(*camera, target, width / height);
    if (spot.onScreen) {
        Show(false);
        return;
    }
    // In pixels, so the angle is the one the player sees; the canvas scales both axes alike.
    Vec2 way{spot.direction.x * width, spot.direction.y * height};
    const float length = way.Length();
    way = length > 1e-6f ? way / length : Vec2{0, -1};
    const LocalRect r = area->rect();
    const float halfX = std::max(r.size.x * 0.5f - margin.x, 0.0f);
    const float halfY = std::max(r.size.y * 0.5f - margin.y, 0.0f);
    float reach = 1e9f;
    if (std::fabs(way.x) > 1e-6f) reach = std::min(reach, halfX / std::fabs(way.x));
    if (std::fabs(way.y) > 1e-6f) reach = std::min(reach, halfY / std::fabs(way.y));
    image->SetAnchoredPosition(way * reach);
    image->SetRotation({0, 0, std::atan2(way.y, way.x) * kDegrees - 90});
    Show(true);
}

void GoalArrow::Show(bool on) {
    showing_ = on;
    RectTransform* image = arrow.get();
    if (image && image->object().activeSelf() != on) image->object().SetActive(on);
}

void GoalArrow::Reflect(TypeBuilder<GoalArrow>& t) {
    t.field("gameManager", &GoalArrow::gameManager);
    t.field("arrow", &GoalArrow::arrow);
    t.field("margin", &GoalArrow::margin);
    t.field("goalHeight", &GoalArrow::goalHeight);
    t.field("arrivedDistance", &GoalArrow::arrivedDistance);
}

}  // namespace parkade
