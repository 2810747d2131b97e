#pragma once
// The keys window of the settings: a table of the player's actions with two keys and two
// controller inputs each. Pressing a cell waits for the next key (or controller input) and binds
// it there; Backspace or Delete empties the cell, Escape or B leaves it as it was. A key that
// another action has, or that the game keeps for itself, is refused with a message saying why.
// Every change is stored at once; "reset to defaults" puts back the game's own bindings.
//
// While it waits, the menus' focus is held still, so the key is the binding and not a move.
// The window is the Dialogue on this component's object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input_bindings.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

class KeyBindingsWindow : public Component {
public:
    static constexpr std::string_view kTypeName = "KeyBindingsWindow";
    static constexpr int32_t kColumns = 4;  // key, key, controller, controller

    // Action by action, kColumns cells each, in the order of Action.
    std::vector<Ref<Text>> cells;
    Ref<Text> message;

    void Enabled() override;
    void Disabled() override;
    void Frame() override;

    // Bound to the cells' buttons: the cell's index in `cells`.
    void Listen(int32_t cell);
    void ResetToDefaults();
    void Close();

    // Binds the waiting cell as a key or controller press would; what the message then says.
    void TakeKey(Key key);
    void TakePad(PadInput input);
    bool listening() const { return listening_ >= 0; }
    std::string_view messageText() const { return message_; }

    static void Reflect(TypeBuilder<KeyBindingsWindow>& t);

private:
    void Stop(std::string text);
    void Show();
    void HoldFocus(bool hold);

    int32_t listening_ = -1;
    uint64_t listenFrame_ = 0;
    std::string message_;
};

}  // namespace parkade
