/*
 * Keeps the table of keys and controller inputs per action, and answers whether an action is held,
 * pressed or pushed by looking up its slots in the frame's Input. Keys and controller inputs share
 * the same search and bind code, which a pointer to member points at one or the other array.
 * Changes go through Bind, which refuses a value that another slot already holds; the queries skip
 * empty slots and take the first hit, or the largest value for PadValue.
 */
#include "engine/core/input_bindings.h"

#include <algorithm>

namespace parkade {

std::string_view ActionName(Action action) {
    switch (action) {
        case Action::Gas: return "Gas";
        case Action::Brake: return "Brake";
        case Action::SteerLeft: return "SteerLeft";
        case Action::SteerRight: return "SteerRight";
        case Action::Handbrake: return "Handbrake";
        case Action::Camera: return "Camera";
        case Action::Pause: return "Pause";
        case Action::Count: break;
    }
    return "";
}

const std::array<ActionBinding, kActionCount>& InputBindings::Defaults() {
    using P = PadInput;
    // Rows stand in the order of Action, because Of indexes the table by the enum's value.
    static const std::array<ActionBinding, kActionCount> kDefaults = {{
        {{Key::W, Key::Up}, {P::RightTrigger, P::None}},
        {{Key::S, Key::Down}, {P::LeftTrigger, P::None}},
        {{Key::A, Key::Left}, {P::LeftStickLeft, P::DpadLeft}},
        {{Key::D, Key::Right}, {P::LeftStickRight, P::DpadRight}},
        {{Key::Space, Key::Unknown}, {P::X, P::RightShoulder}},
        {{Key::C, Key::Unknown}, {P::Y, P::None}},
        {{Key::P, Key::Unknown}, {P::Back, P::None}},
    }};
    return kDefaults;
}

namespace {
template <class T, class Slots>
std::optional<Action> Owner(const std::array<ActionBinding, kActionCount>& actions, T value,
                            Slots ActionBinding::*slots) {
    for (size_t a = 0; a < kActionCount; ++a) {
        const auto& s = actions[a].*slots;
        if (std::find(s.begin(), s.end(), value) != s.end()) return static_cast<Action>(a);
    }
    return std::nullopt;
}

// Returns nullopt on success, otherwise the action that blocks the change, with nothing altered.
// With the defaults, putting Key::W in a Brake slot returns Gas. The action's own other slot
// blocks as well: Key::Up for Gas slot 0 returns Gas.
template <class T, class Slots>
std::optional<Action> Bind(std::array<ActionBinding, kActionCount>& actions, Action a, size_t slot,
                           T value, T empty, Slots ActionBinding::*slots) {
    auto& mine = actions[static_cast<size_t>(a)].*slots;
    if (slot >= mine.size()) return a;
    // Empty may repeat across slots, so it skips the search; so does the slot's present value,
    // which would otherwise be found here and refused.
    if (value != empty && mine[slot] != value)
        if (auto owner = Owner(actions, value, slots)) return owner;
    mine[slot] = value;
    return std::nullopt;
}
}  // namespace

std::optional<Action> InputBindings::BindKey(Action a, size_t slot, Key key) {
    return Bind(actions_, a, slot, key, Key::Unknown, &ActionBinding::keys);
}

std::optional<Action> InputBindings::BindPad(Action a, size_t slot, PadInput input) {
    return Bind(actions_, a, slot, input, PadInput::None, &ActionBinding::pads);
}

std::optional<Action> InputBindings::KeyOwner(Key key) const {
    // Without this check the search would match an empty slot and name its action, which with the
    // defaults is Handbrake.
    if (key == Key::Unknown) return std::nullopt;
    return Owner(actions_, key, &ActionBinding::keys);
}

std::optional<Action> InputBindings::PadOwner(PadInput input) const {
    if (input == PadInput::None) return std::nullopt;
    return Owner(actions_, input, &ActionBinding::pads);
}

bool InputBindings::KeyHeld(const Input& in, Action a) const {
    for (Key k : Of(a).keys)
        if (k != Key::Unknown && in.GetKey(k)) return true;
    return false;
}

bool InputBindings::KeyWentDown(const Input& in, Action a) const {
    for (Key k : Of(a).keys)
        if (k != Key::Unknown && in.GetKeyDown(k)) return true;
    return false;
}

// Takes the maximum, not the sum, so a stick at 0.3 and a d-pad at 1 give 1. A withheld frame
// gives 0, since Gamepad then returns the idle state.
float InputBindings::PadValue(const Input& in, Action a) const {
    const GamepadState& pad = in.Gamepad();
    float v = 0;
    if (!pad.connected) return v;
    for (PadInput p : Of(a).pads)
        if (p != PadInput::None) v = std::max(v, pad.Value(p));
    return v;
}

bool InputBindings::PadWentDown(const Input& in, Action a) const {
    const GamepadState& pad = in.Gamepad();
    if (!pad.connected) return false;
    for (PadInput p : Of(a).pads)
        if (p != PadInput::None && pad.WentDown(p)) return true;
    return false;
}

}  // namespace parkade
