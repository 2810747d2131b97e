/*
 * Gives the menus keyboard and gamepad focus. Frame finds the active FocusScope, then turns input
 * into a slider step, a focus move, a press or a step back, handling at most one of these per
 * frame. AfterFrame looks at the scope again and lays the highlight over the focused control.
 * visible_ separates having a focus from showing it: a pointer press hides the highlight but keeps
 * the focus, and the next key brings it back.
 */
#include "game/menus/menu_focus.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace parkade {

const std::vector<Ref<Selectable>>& FocusScope::Controls() {
    // Gathered on first use and then kept, so controls added later are not picked up. A control
    // whose parent lookup finds another scope is left to that scope.
    if (!gathered_) {
        gathered_ = true;
        for (Selectable* s : object().GetComponentsInChildren<Selectable>(true))
            if (s->object().GetComponentInParent<FocusScope>() == this) controls_.emplace_back(s);
    }
    return controls_;
}

void FocusScope::Reflect(TypeBuilder<FocusScope>& t) {
    t.field("firstSelected", &FocusScope::firstSelected);
    t.field("backButton", &FocusScope::backButton);
    t.field("escapeGoesBack", &FocusScope::escapeGoesBack);
    t.field("horizontalKeysFree", &FocusScope::horizontalKeysFree);
    t.field("modal", &FocusScope::modal);
}

void MenuFocus::FirstFrame() {
    for (FocusScope* s : object().GetComponentsInChildren<FocusScope>(true)) scopes_.emplace_back(s);
}

FocusScope* MenuFocus::ActiveScope() const {
    // Searched from the back, so of two active scopes the one gathered later wins.
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
        if (FocusScope* s = it->get(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool MenuFocus::Usable(const Selectable* s) {
    return s && s->isActiveAndEnabled() && s->interactable();
}

Selectable* MenuFocus::DefaultFor(FocusScope& scope) const {
    // The control last moved to comes first, so returning to a screen restores its place; then the
    // scope's chosen first control, then any usable one in list order. Null means nothing can take
    // the focus.
    if (Usable(scope.lastFocused.get())) return scope.lastFocused.get();
    if (SceneObject* first = scope.firstSelected.get())
        if (auto* s = first->GetComponent<Selectable>(); Usable(s)) return s;
    for (const Ref<Selectable>& c : scope.Controls())
        if (Usable(c.get())) return c.get();
    return nullptr;
}

void MenuFocus::SetFocus(Selectable* control) {
    focused_ = control;
    if (FocusScope* s = scope_.get()) s->lastFocused = control;
}

void MenuFocus::Frame() {
    Input& input = runtime().input();
    const UiSystem* ui = runtime().System<UiSystem>();
    // wasTyping_ was sampled at the end of the previous frame, so it still holds when the field
    // has already closed by now.
    const bool typing = ui && ui->focusedField();
    // Return or Escape that ended an edit this frame belongs to the text field.
    if (typing || wasTyping_) {
        input.Consume(Key::Return);
        input.Consume(Key::Escape);
        return;
    }
    for (const Pointer& p : input.Pointers())
        if (p.wentDown) visible_ = false;

    FocusScope* scope = Refresh();
    if (!scope) return;

    const GamepadState& pad = input.Gamepad();
    Vec2 direction{};
    // Later tests overwrite earlier ones: Down beats Up, and a horizontal key beats a vertical one
    // in the same frame.
    if (input.GetKeyDown(Key::Up) || pad.navigateY > 0) direction = {0, 1};
    if (input.GetKeyDown(Key::Down) || pad.navigateY < 0) direction = {0, -1};
    if (!scope->horizontalKeysFree) {
        if (input.GetKeyDown(Key::Left) || pad.navigateX < 0) direction = {-1, 0};
        if (input.GetKeyDown(Key::Right) || pad.navigateX > 0) direction = {1, 0};
    }
    // Left and Right on a slider change its value by a tenth of its range.
    if (direction.x != 0 && visible_)
        if (auto* slider = dynamic_cast<Slider*>(focused_.get())) {
            // On a range of 0 to 5 one press moves the value by 0.5. With the highlight hidden the
            // press does not get here and only shows the focus.
            slider->SetValue(slider->value() + direction.x * (slider->maxValue - slider->minValue) / 10);
            return;
        }
    if (direction.x != 0 || direction.y != 0) {
        if (visible_) Move(*scope, direction);
        visible_ = true;  // the first key only shows where the focus is
        return;
    }

    const bool confirm = input.GetKeyDown(Key::Return) || pad.confirmWentDown;
    if (confirm && focused_) {
        // Remembers whether the highlight was showing before this press. If it was hidden, a modal
        // scope uses the press up just to show it, while any other scope leaves Return unconsumed.
        const bool press = visible_;
        visible_ = true;
        if (!press && !scope->modal) return;  // the screen's own Return
        input.Consume(Key::Return);
        if (press) Confirm(*focused_);
        return;
    }
    const bool escape = input.GetKeyDown(Key::Escape) && scope->escapeGoesBack;
    if (escape || pad.backWentDown) {
        // Consumed even when no back button is set. A scope without escapeGoesBack leaves Escape
        // alone, but the gamepad's back still works there.
        if (escape) input.Consume(Key::Escape);
        if (Button* back = scope->backButton.get()) back->Press();
    }
}

// Follows the window or screen shown now, and keeps the focus on a control that can take it.
FocusScope* MenuFocus::Refresh() {
    FocusScope* scope = ActiveScope();
    if (scope != scope_.get()) {
        scope_ = scope;
        focused_ = nullptr;
    }
    // Also replaces a focused control that has been switched off or made non-interactable while
    // its scope stayed the same.
    if (scope && !Usable(focused_.get())) focused_ = DefaultFor(*scope);
    return scope;
}

void MenuFocus::Move(FocusScope& scope, Vec2 direction) {
    Selectable* from = focused_.get();
    const RectTransform* fromRect = from ? from->object().GetComponent<RectTransform>() : nullptr;
    if (!fromRect) return;
    const Vec2 origin = fromRect->screenCenter();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (const Ref<Selectable>& c : scope.Controls()) {
        Selectable* s = c.get();
        if (s == from || !Usable(s)) continue;
        const RectTransform* rt = s->object().GetComponent<RectTransform>();
        if (!rt) continue;
        const Vec2 d = rt->screenCenter() - origin;
        // Along is the distance in the pressed direction, across the distance sideways from it.
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Drops controls behind or level with the start, and those too far to the side: 40 along
        // allows at most 100 across.
        if (along <= 1 || across > along * 2.5f) continue;  // not that way
        // Sideways distance counts double. Going right, a control at (100, 20) scores 140 and
        // beats one at (80, 50) with 180. On a tie the earlier control in the list stays.
        const float score = along + across * 2;
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    if (best) SetFocus(best);
}

void MenuFocus::Confirm(Selectable& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
        toggle->Press();
    } else if (auto* field = dynamic_cast<InputField*>(&control)) {
        field->ActivateInputField();
        wasTyping_ = true;
    }
}

void MenuFocus::AfterFrame() {
    const UiSystem* ui = runtime().System<UiSystem>();
    // Sampled before the highlight is placed, because PlaceHighlight hides it while a field is
    // being edited.
    wasTyping_ = ui && ui->focusedField();
    Refresh();  // a window opened this frame shows its focus at once
    PlaceHighlight();
}

// The highlight lives at the canvas's root: the focused control's screen rectangle is turned
// back into the canvas's reference units.
void MenuFocus::PlaceHighlight() {
    RectTransform* h = highlight.get();
    if (!h) return;
    const Selectable* f = focused_.get();
    const bool show = visible_ && Usable(f) && !wasTyping_;
    if (h->object().activeSelf() != show) h->object().SetActive(show);
    if (!show) return;
    const RectTransform* target = f->object().GetComponent<RectTransform>();
    if (!target) return;
    const ScreenRect r = target->screenRect();
    // Only the control's rectangle is compared, so a changed padding shows once that rectangle
    // changes.
    if (r == placed_) return;  // most frames: looked up no further
    const Canvas* canvas = h->object().GetComponentInParent<Canvas>();
    if (!canvas || canvas->scaleFactor() <= 0) return;
    // Remembered only once a usable canvas is found, so an attempt that stopped above is repeated
    // next frame.
    placed_ = r;
    const float scale = canvas->scaleFactor();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const Vec2 root = canvas->rootPlacement().pivot;
    h->SetAnchoredPosition((centre - root) / scale);
    // At scale 2 with padding 4, a control 200 pixels wide gives 100 + 8 = 108 units.
    h->SetSizeDelta({r.width / scale + padding * 2, r.height / scale + padding * 2});
}

void MenuFocus::Reflect(TypeBuilder<MenuFocus>& t) {
    t.field("highlight", &MenuFocus::highlight);
    t.field("padding", &MenuFocus::padding);
}

}  // namespace parkade
