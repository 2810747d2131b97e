/*
 * Works out how many pixels one reference unit takes, sizes the root to match and reports the
 * canvas to the interface system. Fit stores ScaleFor's result, derives the root rectangle and
 * placement from it and carries them over to the object's transform. The lifecycle calls mark the
 * tree changed, and enabling and disabling also add and remove the canvas.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/math_util.h"
#include "engine/ui/tree_version.h"
#include "engine/ui/ui_system.h"

namespace parkade {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("keepWholeReference", &Canvas::keepWholeReference);
    t.field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
    // Sizes that give no usable ratio yield 1, so Fit never divides by a zero scale here.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return 1;
    float wLog = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float hLog = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // The smaller ratio wins: 2560 by 1080 against 1920 by 1080 gives 1.33 and 1, so the scale is
    // 1 and the root is 2560 units wide.
    if (keepWholeReference) return std::exp2(std::min(wLog, hLog));
    float m = Clamp01(matchWidthOrHeight);
    // With 3840 by 540 the logarithms are 1 and -1; a match of 0.5 gives 2^0 = 1.
    return std::exp2(wLog + (hLog - wLog) * m);
}

void Canvas::Fit(int screenWidth, int screenHeight) {
    scale_ = ScaleFor(screenWidth, screenHeight);
    Vec2 size{static_cast<float>(screenWidth) / scale_, static_cast<float>(screenHeight) / scale_};
    rect_ = {size * -0.5f, size};
    placement_.pivot = {screenWidth * 0.5f, screenHeight * 0.5f};
    placement_.rotation = 0;
    placement_.scale = {scale_, scale_};
    // The root's own transform matches, so that world positions below it are screen pixels.
    SceneObject& o = object();
    Vec3 pos{placement_.pivot.x, placement_.pivot.y, 0};
    Vec3 scale{scale_, scale_, 1};
    if (!(o.localPosition() == pos)) o.SetLocalPosition(pos);
    if (!(o.localScale() == scale)) o.SetLocalScale(scale);
    if (!(o.localRotation() == Quat::Identity())) o.SetLocalRotation(Quat::Identity());
}

void Canvas::Created() {
    MarkUiTreeChanged();
}

void Canvas::Enabled() {
    MarkUiTreeChanged();
    if (auto* ui = runtime().System<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::Disabled() {
    MarkUiTreeChanged();
    if (auto* ui = runtime().System<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Destroyed() {
    MarkUiTreeChanged();
}

}  // namespace parkade
