#include "app/replay_watch.h"

#include "app/game_host.h"
#include "app/window_drawing.h"
#include "engine/audio_backend/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/graphics/render_system.h"
#include "engine/render_backend/renderer.h"
#include "engine/scene_files/scene_file_loader.h"
#include "game/controls/lift_keys.h"
#include "game/level/game_manager.h"
#include "game/level/lesson_panel.h"
#include "game/replay/replay_cameras.h"
#include "game/replay/replay_controls.h"
#include "game/ui/window_keys.h"

namespace parkade {
namespace {

constexpr const char* kScreenFile = "prefabs/ui/replay_view.json";
// A stretch the player spent paused (no time passing at all) is shown at once, up to this many
// frames a window frame.
constexpr int kStillFramesAtOnce = 240;

}  // namespace

ReplayWatch::ReplayWatch(std::shared_ptr<const RunRecording> run, const PrefStore& player,
                         const ReplayOutput& output, int screenWidth, int screenHeight)
    : game_(std::move(run), player.All(), output.audio ? output.audio() : nullptr),
      renderer_(output.renderer) {
    if (!game_.error().empty()) {
        error_ = game_.error();
        return;
    }
    runtime().input().SetScreenSize(screenWidth, screenHeight);
    MakeWatchable();
    if (!BuildScreen()) return;
    if (renderer_) {
        render_ = &StartDrawing(game_.host(), *renderer_, output.fonts);
        render_->SetOutputSize(screenWidth, screenHeight);
    }
}

ReplayWatch::~ReplayWatch() {
    if (render_) render_->ReleaseUploads();
    if (renderer_) renderer_->Invalidate();  // the player's picture is drawn afresh
}

// The recorded game runs as it did, but shows none of its own windows and takes none of the
// player's keys: the replay's screen has them.
void ReplayWatch::MakeWatchable() {
    GameManager& m = game_.manager();
    m.LevelCompleteDialogue = {};
    m.LevelFailDialogue = {};
    m.PauseDialogue = {};
    Scene* scene = runtime().activeScene();
    if (!scene) return;
    if (SceneObject* controls = scene->FindRoot("Driving Controls")) controls->SetActive(false);
    if (SceneObject* hud = scene->FindRoot("HUD"))
        for (size_t i = 0; i < hud->childCount(); ++i)
            if (SceneObject* c = hud->child(i); c->name() == "Pause Button") c->SetActive(false);
    scene->ForEachObject([](SceneObject& o) {
        if (o.GetComponent<LessonPanel>()) o.SetActive(false);  // it tells how to drive
        if (auto* keys = o.GetComponent<WindowKeys>()) keys->SetEnabled(false);
        if (auto* lift = o.GetComponent<LiftKeys>()) lift->SetEnabled(false);
    });
}

bool ReplayWatch::BuildScreen() {
    SceneLoadResult built = game_.host().BuildObjects("Replay View", kScreenFile);
    if (!built.scene) {
        error_ = "the replay's screen cannot be built: " + built.error;
        return false;
    }
    ReplayCameras* cameras = nullptr;
    built.scene->ForEachObject([&](SceneObject& o) {
        if (!controls_) controls_ = o.GetComponent<ReplayControls>();
        if (!cameras) cameras = o.GetComponent<ReplayCameras>();
    });
    if (!controls_ || !cameras) {
        error_ = std::string(kScreenFile) + " has no ReplayControls and ReplayCameras";
        return false;
    }
    cameras->manager = Ref<GameManager>(&game_.manager());
    cameras->PlaceAlong(game_.recording());
    runtime().KeepAcrossLoads(std::move(built.scene));
    return true;
}

void ReplayWatch::Pause() {
    if (controls_ && !controls_->paused) controls_->TogglePause();
}

bool ReplayWatch::Step(double seconds) {
    if (!error_.empty() || controls_->exitAsked) return false;
    if (render_)
        render_->SetOutputSize(runtime().input().ScreenWidth(), runtime().input().ScreenHeight());
    if (game_.finished()) {
        held_ += seconds;
        if (held_ >= kEndHoldSeconds) return false;
        game_.StandStill(seconds);
        return true;
    }
    if (controls_->paused) {
        game_.StandStill(seconds);
        return true;
    }
    // The frames were recorded one a window frame: one a frame again plays them at their pace.
    int still = 0;
    for (int moving = controls_->fast ? 2 : 1; moving > 0 && !game_.finished();) {
        const RecordedFrame& f = game_.nextFrame();
        const bool frozen = f.frameTimeScale == 0 && f.stepTimeScale == 0;
        if (frozen && ++still > kStillFramesAtOnce) break;
        if (!frozen) --moving;
        game_.PlayFrame();
    }
    return true;
}

}  // namespace parkade
