#pragma once
// The controls of a watched replay: pause, 1x / 2x, the camera and exit, from the on-screen
// buttons, the keys (Space, F, C, Escape) and a controller (Start or A, X, Y, B). The host that
// plays the replay reads the state; the labels show it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

// The chase camera, the fixed cameras along the course, and the fixed one nearest the car.
enum class ReplayView : uint8_t { Chase, Start, Midway, Finish, Auto };
constexpr int kReplayViews = 5;
std::string_view ReplayViewName(ReplayView view);
std::vector<EnumName> EnumNames(ReplayView);

class ReplayControls : public Component {
public:
    static constexpr std::string_view kTypeName = "ReplayControls";

    Ref<Text> pauseLabel;
    Ref<Text> speedLabel;
    Ref<Text> cameraLabel;

    bool paused = false;
    bool fast = false;  // 2x
    ReplayView view = ReplayView::Chase;
    bool exitAsked = false;

    void TogglePause();
    void ToggleSpeed();
    void NextCamera();
    void Exit();

    void FirstFrame() override { ShowState(); }
    void Frame() override;
    static void Reflect(TypeBuilder<ReplayControls>& t);

private:
    void ShowState();
};

}  // namespace parkade
