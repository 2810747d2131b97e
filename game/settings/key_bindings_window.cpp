/*
 * Lets the player rebind an action by choosing a cell and then pressing something. Listen marks a
 * cell as waiting, Frame watches the input until a press settles it, and TakeKey or TakePad
 * checks, binds and saves the result. Stop ends the wait with a message. The shared state is
 * listening_, the index of the waiting cell or -1, and the menu focus is off while a cell waits,
 * so code that ends a wait must also give the focus back.
 */
#include "game/settings/key_bindings_window.h"

#include "engine/core/runtime.h"
#include "game/menus/menu_focus.h"
#include "game/settings/key_bindings_store.h"
#include "game/settings/window_of.h"

namespace parkade {
namespace {

constexpr int32_t kCellCount = static_cast<int32_t>(kActionCount) * KeyBindingsWindow::kColumns;

// Cell 7 is action 1 (7 / 4), column 3 (7 % 4), so a controller cell with slot 1 (3 % 2).
Action ActionOf(int32_t cell) { return static_cast<Action>(cell / KeyBindingsWindow::kColumns); }
size_t SlotOf(int32_t cell) { return static_cast<size_t>(cell % KeyBindingsWindow::kColumns % 2); }
bool IsPad(int32_t cell) { return cell % KeyBindingsWindow::kColumns >= 2; }

}  // namespace

void KeyBindingsWindow::Enabled() {
    listening_ = -1;
    message_ = "Choose a key or button to change it";
    Show();
}

void KeyBindingsWindow::Disabled() {
    // Only a waiting cell has switched the focus off. Disabling the window in mid-wait would
    // otherwise leave the menus without it.
    if (listening()) HoldFocus(false);
    listening_ = -1;
}

void KeyBindingsWindow::Listen(int32_t cell) {
    // A bad index is dropped before any state changes, so a wait already under way goes on.
    if (cell < 0 || cell >= kCellCount) return;
    listening_ = cell;
    listenFrame_ = runtime().time().frameCount;  // the press that chose the cell is not the key
    HoldFocus(true);
    const std::string action = ActionLabel(ActionOf(cell));
    message_ = IsPad(cell) ? "Press a controller button for " + action + " (B: cancel, Backspace: clear)"
                           : "Press a key for " + action + " (Escape: cancel, Backspace: clear)";
    Show();
}

void KeyBindingsWindow::Frame() {
    if (!listening()) return;
    Runtime& rt = runtime();
    // A cell chosen in frame 120 starts reading input in frame 121.
    if (rt.time().frameCount <= listenFrame_) return;
    Input& in = rt.input();
    const GamepadState& pad = in.Gamepad();
    // Tested ahead of the scans below, so Escape and B cancel for both kinds of cell and are never
    // captured as bindings.
    if (in.GetKeyDown(Key::Escape) || (pad.connected && pad.WentDown(PadInput::B))) {
        in.Consume(Key::Escape);
        Stop("Nothing changed");
        return;
    }
    // Clearing goes through the same Take methods as a binding, so the emptied cell is saved too.
    if (in.GetKeyDown(Key::Backspace) || in.GetKeyDown(Key::Delete)) {
        IsPad(listening_) ? TakePad(PadInput::None) : TakeKey(Key::Unknown);
        return;
    }
    if (IsPad(listening_)) {
        // Without a controller the cell keeps waiting; Escape and Backspace still work, being
        // handled above.
        if (!pad.connected) return;
        // Value 0 is left out. When several inputs go down in the same frame, the lowest-numbered
        // one wins.
        for (size_t p = 1; p < static_cast<size_t>(PadInput::Count); ++p)
            if (pad.WentDown(static_cast<PadInput>(p))) return TakePad(static_cast<PadInput>(p));
        return;
    }
    for (size_t k = 1; k < static_cast<size_t>(Key::Count); ++k)
        if (in.GetKeyDown(static_cast<Key>(k))) {
            in.Consume(static_cast<Key>(k));
            return TakeKey(static_cast<Key>(k));
        }
}

void KeyBindingsWindow::TakeKey(Key key) {
    // A public entry as well as Frame's, so a call with no waiting cell, or with a controller cell
    // waiting, must do nothing.
    if (!listening() || IsPad(listening_)) return;
    const Action action = ActionOf(listening_);
    if (std::string_view use = ReservedKeyUse(key); !use.empty())
        return Stop(KeyLabel(key) + " is kept for " + std::string(use) + ": choose another key");
    InputBindings& b = runtime().GetService<InputBindings>();
    // An owner coming back means the key was refused, so the return skips the save below.
    if (auto owner = b.BindKey(action, SlotOf(listening_), key))
        return Stop(KeyLabel(key) + " is already used for " + ActionLabel(*owner) +
                    ": choose another key or change " + ActionLabel(*owner) + " first");
    SaveBindings(runtime().prefs(), b);
    Stop(key == Key::Unknown ? ActionLabel(action) + ": key cleared"
                             : ActionLabel(action) + ": " + KeyLabel(key));
}

// Follows the same steps as TakeKey for controller cells, with PadInput::None as the value that
// clears.
void KeyBindingsWindow::TakePad(PadInput input) {
    if (!listening() || !IsPad(listening_)) return;
    const Action action = ActionOf(listening_);
    if (std::string_view use = ReservedPadUse(input); !use.empty())
        return Stop(PadLabel(input) + " is kept for " + std::string(use) + ": choose another button");
    InputBindings& b = runtime().GetService<InputBindings>();
    if (auto owner = b.BindPad(action, SlotOf(listening_), input))
        return Stop(PadLabel(input) + " is already used for " + ActionLabel(*owner) +
                    ": choose another button or change " + ActionLabel(*owner) + " first");
    SaveBindings(runtime().prefs(), b);
    Stop(input == PadInput::None ? ActionLabel(action) + ": button cleared"
                                 : ActionLabel(action) + ": " + PadLabel(input));
}

void KeyBindingsWindow::ResetToDefaults() {
    // The reset can be chosen while a cell waits, so that wait is ended first.
    if (listening()) HoldFocus(false);
    listening_ = -1;
    InputBindings& b = runtime().GetService<InputBindings>();
    b.ResetToDefaults();
    SaveBindings(runtime().prefs(), b);
    message_ = "Every key and button is back to its default";
    Show();
}

void KeyBindingsWindow::Close() {
    if (Dialogue* d = object().GetComponent<Dialogue>()) HideWindow(*d);
}

// listening_ is cleared before Show, which would otherwise still draw the cell as "...".
void KeyBindingsWindow::Stop(std::string text) {
    HoldFocus(false);
    listening_ = -1;
    message_ = std::move(text);
    Show();
}

void KeyBindingsWindow::Show() {
    const InputBindings& b = runtime().GetService<InputBindings>();
    // Stops at the shorter of the table and the cells the scene supplies. An unset cell is skipped
    // without shifting the ones after it.
    for (int32_t i = 0; i < kCellCount && static_cast<size_t>(i) < cells.size(); ++i) {
        Text* t = cells[static_cast<size_t>(i)].get();
        if (!t) continue;
        const ActionBinding& a = b.Of(ActionOf(i));
        if (i == listening_)
            t->SetText("...");
        else
            t->SetText(IsPad(i) ? PadLabel(a.pads[SlotOf(i)]) : KeyLabel(a.keys[SlotOf(i)]));
    }
    if (Text* t = message.get()) t->SetText(message_);
}

void KeyBindingsWindow::HoldFocus(bool hold) {
    if (MenuFocus* focus = object().GetComponentInParent<MenuFocus>()) focus->SetEnabled(!hold);
}

void KeyBindingsWindow::Reflect(TypeBuilder<KeyBindingsWindow>& t) {
    t.field("cells", &KeyBindingsWindow::cells);
    t.field("message", &KeyBindingsWindow::message);
    t.method("Listen", &KeyBindingsWindow::Listen);
    t.method("ResetToDefaults", &KeyBindingsWindow::ResetToDefaults);
    t.method("Close", &KeyBindingsWindow::Close);
}

}  // namespace parkade
