/*
 * Moves the hints through three stages, waiting for movement, holding and fading, one check per
 * frame. FirstFrame gathers the graphics and the start position that Frame then works from. Hiding
 * the panel also ends the work, since Frame returns early while the panel is inactive.
 */
#include "game/level/lesson_panel.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace parkade {

void LessonPanel::FirstFrame() {
    if (SceneObject* p = panel.get())
        for (Graphic* g : p->GetComponentsInChildren<Graphic>(true)) graphics_.emplace_back(*g);
    if (const GameManager* gm = gameManager.get(); gm && gm->vehicle) start_ = gm->vehicle->position();
}

void LessonPanel::Frame() {
    const GameManager* gm = gameManager.get();
    SceneObject* p = panel.get();
    if (!gm || !p || !p->activeSelf()) return;
    if (gm->hasEnded()) {
        Hide();
        return;
    }
    const double now = runtime().time().time;
    // The distance is a straight line from the start, not the path driven. Once reached it
    // latches, so driving back does not restart the wait.
    if (!moved_) {
        if (!gm->vehicle || (gm->vehicle->position() - start_).Length() < moveDistance) return;
        moved_ = true;
        movedAt_ = now;
    }
    // With the default times and movement at 10 s, the panel stays opaque until 13 s, is at half
    // alpha at 13.3 s and goes off at 13.6 s. A fadeSeconds of 0 skips the division and hides it
    // at once.
    const double fading = now - movedAt_ - secondsAfterMoving;
    if (fading <= 0) return;
    const double alpha = fadeSeconds > 0 ? 1 - fading / fadeSeconds : 0;
    if (alpha <= 0)
        Hide();
    else
        SetAlpha(static_cast<float>(alpha));
}

void LessonPanel::Hide() {
    if (SceneObject* p = panel.get()) p->SetActive(false);
}

void LessonPanel::SetAlpha(float alpha) {
    for (const Ref<Graphic>& g : graphics_)
        if (Graphic* graphic = g.get()) graphic->SetTint({1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)});
}

void LessonPanel::Reflect(TypeBuilder<LessonPanel>& t) {
    t.field("gameManager", &LessonPanel::gameManager);
    t.field("panel", &LessonPanel::panel);
    t.field("moveDistance", &LessonPanel::moveDistance);
    t.field("secondsAfterMoving", &LessonPanel::secondsAfterMoving);
    t.field("fadeSeconds", &LessonPanel::fadeSeconds);
}

}  // namespace parkade
