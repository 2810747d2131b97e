#pragma once
// Keyboard and game-controller use of the menus: one control at a time has the focus, shown by
// a highlight drawn over it. Arrows (or the d-pad) move the focus to the nearest control in
// that direction, Return (or A) presses it, Escape (or B) presses the back button of what is
// shown; on a toggle Return flips it, and Left and Right on a slider change its value.
// Mouse and touch keep working as before; a press with them hides the highlight until
// the next key, and while it is hidden Return is left to the screen's own script (the first
// press only shows the highlight again).
//
// What is shown is the last active FocusScope under MenuFocus's object, in hierarchy order:
// windows come after the screens, so an open window takes the keys. A key the focus acted on
// is consumed, so the screens' own Return and Escape tests never act on it a second time; the
// screens still act on the keys when nothing has the focus.
//
// MenuFocus must be on an object that is on when the scene loads and before the screens in the
// hierarchy: its every-frame step then runs before theirs.
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace parkade {

class FocusScope : public Component {
public:
    static constexpr std::string_view kTypeName = "FocusScope";

    Ref<SceneObject> firstSelected;  // its control is focused when the scope is shown; else the first
    Ref<Button> backButton;         // pressed by Escape / B; may be unset
    // False where the screen's own script answers Escape (the main menu's exit window, on
    // release); B still presses backButton.
    bool escapeGoesBack = true;
    // True where the screen's own script uses Left and Right (browsing vehicles): the focus
    // then moves with Up and Down only.
    bool horizontalKeysFree = false;
    // True for windows: no key reaches the screen behind while the window is shown.
    bool modal = false;

    // The controls of this scope (not of a scope inside it), found once.
    const std::vector<Ref<Selectable>>& Controls();
    Ref<Selectable> lastFocused;

    static void Reflect(TypeBuilder<FocusScope>& t);

private:
    std::vector<Ref<Selectable>> controls_;
    bool gathered_ = false;
};

class MenuFocus : public Component {
public:
    static constexpr std::string_view kTypeName = "MenuFocus";

    Ref<RectTransform> highlight;  // drawn over the focused control
    float padding = 14;            // reference units around the control

    Selectable* focused() const { return focused_.get(); }
    void SetFocus(Selectable* control);

    void FirstFrame() override;
    void Frame() override;
    void AfterFrame() override;

    static void Reflect(TypeBuilder<MenuFocus>& t);

private:
    FocusScope* ActiveScope() const;
    FocusScope* Refresh();
    static bool Usable(const Selectable* s);
    Selectable* DefaultFor(FocusScope& scope) const;
    void Move(FocusScope& scope, Vec2 direction);
    void Confirm(Selectable& control);
    void PlaceHighlight();

    std::vector<Ref<FocusScope>> scopes_;
    Ref<FocusScope> scope_;
    Ref<Selectable> focused_;
    bool visible_ = true;
    bool wasTyping_ = false;
    ScreenRect placed_{};
};

}  // namespace parkade
