#pragma once
// Which keys and controller inputs drive each of the player's actions: two keys and two
// controller inputs an action, each slot possibly empty, and no key or input on two actions at
// once. A service of the runtime (rt.GetService<InputBindings>()), one per game: the settings
// change it, and the car, the camera switch and the pause read it every frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/input.h"
#include "engine/core/typed_registry.h"

namespace parkade {

enum class Action : uint8_t { Gas, Brake, SteerLeft, SteerRight, Handbrake, Camera, Pause, Count };
inline constexpr size_t kActionCount = static_cast<size_t>(Action::Count);
inline constexpr size_t kBindingSlots = 2;

// "Gas", "Brake", "SteerLeft", ... : the action's name in stored bindings.
std::string_view ActionName(Action action);

struct ActionBinding {
    std::array<Key, kBindingSlots> keys{};       // Key::Unknown: empty
    std::array<PadInput, kBindingSlots> pads{};  // PadInput::None: empty
};

class InputBindings final : public Service {
public:
    static const std::array<ActionBinding, kActionCount>& Defaults();

    const ActionBinding& Of(Action a) const { return actions_[static_cast<size_t>(a)]; }
    // Puts `key` (or `input`) in the action's slot, or refuses and names the action that already
    // has it. Key::Unknown (PadInput::None) empties the slot; binding a slot to what it already
    // holds succeeds, and a slot out of range is refused as held by the action itself.
    std::optional<Action> BindKey(Action a, size_t slot, Key key);
    std::optional<Action> BindPad(Action a, size_t slot, PadInput input);
    void ResetToDefaults() { actions_ = Defaults(); }

    std::optional<Action> KeyOwner(Key key) const;
    std::optional<Action> PadOwner(PadInput input) const;

    bool KeyHeld(const Input& in, Action a) const;
    bool KeyWentDown(const Input& in, Action a) const;
    // The furthest pushed of the action's controller inputs, 0..1.
    float PadValue(const Input& in, Action a) const;
    bool PadWentDown(const Input& in, Action a) const;
    bool WentDown(const Input& in, Action a) const { return KeyWentDown(in, a) || PadWentDown(in, a); }

private:
    std::array<ActionBinding, kActionCount> actions_ = Defaults();
};

}  // namespace parkade
