/*
 * Keeps the player's key and gamepad bindings as text preferences, one for each action and device,
 * and supplies the labels that name actions and inputs on screen. LoadBindings parses the
 * preferences through ReadStored, empties the live table, then fills it with the stored choices
 * and after them the defaults; SaveBindings writes the table back. A preference holds names
 * separated by spaces, whose position is their slot. The order of the steps in LoadBindings
 * matters, because binding an input that another action holds is refused.
 */
#include "game/settings/key_bindings_store.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"

namespace parkade {
namespace {

struct KeyUse { Key key; std::string_view use; };
// Keys that a stored binding may not take. Each use is worded to follow "which is kept for" in
// ReadStored's message.
constexpr KeyUse kReservedKeys[] = {
    {Key::Return, "pressing buttons"}, {Key::Tab, "moving between buttons"},
    {Key::Escape, "going back and pausing"}, {Key::F11, "fullscreen"},
    {Key::F12, "screenshots"}, {Key::Q, "tilt steering"}, {Key::E, "tilt steering"},
    {Key::R, "the forklift's fork"}, {Key::F, "the forklift's fork"},
};
struct PadUse { PadInput input; std::string_view use; };
constexpr PadUse kReservedPads[] = {
    {PadInput::A, "pressing buttons"}, {PadInput::B, "going back"},
    {PadInput::Start, "pausing"}, {PadInput::DpadUp, "the forklift's fork"},
    {PadInput::DpadDown, "the forklift's fork"},
};

std::string StoreKey(std::string_view prefix, Action a) {
    // The action's name is part of the stored key, so renaming an action loses the choices saved
    // under its old name.
    return std::string(prefix) + std::string(ActionName(a));
}

std::vector<std::string> Words(const std::string& text) {
    // Splits on runs of whitespace, so extra spaces never produce an empty word that would shift
    // the slots.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Reads one action's stored names for one device into `wanted` (a slot left unset takes its
// default), logging each name that is ignored.
template <class T, class FromName, class Reserved>
void ReadStored(Runtime& rt, const std::string& key, T empty, FromName fromName, Reserved reserved,
                std::array<std::optional<T>, kBindingSlots>& wanted) {
    const std::string text = rt.prefs().GetString(key);
    // Leaves every slot unset, so all of them take their defaults.
    if (text.empty()) return;
    const std::vector<std::string> words = Words(text);
    // Surplus words are ignored, and slots without a word stay unset.
    for (size_t slot = 0; slot < kBindingSlots && slot < words.size(); ++slot) {
        const std::string& w = words[slot];
        if (w == "none") {
            // A slot set to the empty value is not the same as an unset one: the player cleared
            // it, so no default may fill it later.
            wanted[slot] = empty;
            continue;
        }
        // A name refused below leaves its slot unset, not empty, so the default pass still offers
        // the usual input.
        const T value = fromName(w);
        if (value == empty)
            rt.log().Write("Stored binding " + key + " names no such key or button: \"" + w +
                           "\"; its default is kept");
        else if (!reserved(value).empty())
            rt.log().Write("Stored binding " + key + " names \"" + w + "\", which is kept for " +
                           std::string(reserved(value)) + "; its default is kept");
        else
            wanted[slot] = value;
    }
}

std::string Names(const auto& slots, auto name) {
    std::string out;
    // The space goes before each name but the first. Since Words finds slots by position, a blank
    // name or one containing a space would shift the slots after it.
    for (size_t i = 0; i < slots.size(); ++i) out += (i ? " " : "") + std::string(name(slots[i]));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

// An empty result means the key is not reserved, which is what ReadStored tests for. The view
// points at a string literal, so it stays valid.
std::string_view ReservedKeyUse(Key key) {
    for (const KeyUse& k : kReservedKeys)
        if (k.key == key) return k.use;
    return {};
}

// The gamepad counterpart of ReservedKeyUse, with the same meaning of an empty result; ReadStored
// takes either one as its reserved argument.
std::string_view ReservedPadUse(PadInput input) {
    for (const PadUse& p : kReservedPads)
        if (p.input == input) return p.use;
    return {};
}

void LoadBindings(Runtime& rt) {
    InputBindings& b = rt.GetService<InputBindings>();
    // All the text is read into these before the live table changes. An unset optional marks a
    // slot that is to take its default.
    std::array<std::array<std::optional<Key>, kBindingSlots>, kActionCount> keys{};
    std::array<std::array<std::optional<PadInput>, kBindingSlots>, kActionCount> pads{};
    for (size_t a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        ReadStored(rt, StoreKey(pref_keys::kKeysPrefix, action), Key::Unknown, KeyFromName,
                   ReservedKeyUse, keys[a]);
        ReadStored(rt, StoreKey(pref_keys::kPadPrefix, action), PadInput::None, PadInputFromName,
                   ReservedPadUse, pads[a]);
    }
    // Stored slots first, so that a default never takes a key the player gave to another action.
    for (size_t a = 0; a < kActionCount; ++a)
        for (size_t s = 0; s < kBindingSlots; ++s) {
            // All slots are emptied before any is filled. If two actions have swapped keys, the
            // first would otherwise be refused the key that the second still holds.
            b.BindKey(static_cast<Action>(a), s, Key::Unknown);
            b.BindPad(static_cast<Action>(a), s, PadInput::None);
        }
    for (size_t a = 0; a < kActionCount; ++a)
        for (size_t s = 0; s < kBindingSlots; ++s) {
            const auto action = static_cast<Action>(a);
            // A true result means that another action holds the key. For a key stored twice the
            // action with the lower number keeps it; the other slot still counts as set, so the
            // last pass gives it no default either.
            if (keys[a][s] && b.BindKey(action, s, *keys[a][s]))
                rt.log().Write("Stored binding " + StoreKey(pref_keys::kKeysPrefix, action) +
                               " repeats \"" + std::string(KeyName(*keys[a][s])) +
                               "\", which another action has; it is left empty");
            if (pads[a][s] && b.BindPad(action, s, *pads[a][s]))
                rt.log().Write("Stored binding " + StoreKey(pref_keys::kPadPrefix, action) +
                               " repeats \"" + std::string(PadInputName(*pads[a][s])) +
                               "\", which another action has; it is left empty");
        }
    const auto& defaults = InputBindings::Defaults();
    for (size_t a = 0; a < kActionCount; ++a)
        for (size_t s = 0; s < kBindingSlots; ++s) {
            const auto action = static_cast<Action>(a);
            // If the player gave this default key to another action, the slot stays empty. Nothing
            // is logged, as no stored choice is lost.
            if (!keys[a][s]) b.BindKey(action, s, defaults[a].keys[s]);  // refused when taken
            if (!pads[a][s]) b.BindPad(action, s, defaults[a].pads[s]);
        }
}

// Writes every slot, including those filled by a default, so a saved player keeps these inputs
// even if Defaults() changes later.
void SaveBindings(PrefStore& prefs, const InputBindings& bindings) {
    // An empty key slot needs a word of its own: "none" holds its position and tells ReadStored
    // not to bring the default back.
    auto keyName = [](Key k) { return k == Key::Unknown ? std::string_view("none") : KeyName(k); };
    auto padName = [](PadInput p) { return PadInputName(p); };
    for (size_t a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        prefs.SetString(StoreKey(pref_keys::kKeysPrefix, action),
                        Names(bindings.Of(action).keys, keyName));
        prefs.SetString(StoreKey(pref_keys::kPadPrefix, action),
                        Names(bindings.Of(action).pads, padName));
    }
}

std::string ActionLabel(Action action) {
    switch (action) {
        case Action::Gas: return "Drive";
        case Action::Brake: return "Brake";
        case Action::SteerLeft: return "Steer left";
        case Action::SteerRight: return "Steer right";
        case Action::Handbrake: return "Handbrake";
        case Action::Camera: return "Camera";
        case Action::Pause: return "Pause";
        // Count has no label. Listing it, with no default case, lets a compiler warn when a new
        // action lacks one.
        case Action::Count: break;
    }
    return {};
}

std::string KeyLabel(Key key) {
    if (key == Key::Unknown) return "-";
    std::string name = Upper(KeyName(key));
    // The size test keeps a plain LEFT or RIGHT whole. A name starts with at most one of the two,
    // so only one space is added.
    for (std::string_view side : {"LEFT", "RIGHT"})
        if (name.size() > side.size() && name.starts_with(side))  // LEFTSHIFT -> LEFT SHIFT
            name.insert(side.size(), " ");
    return name;
}

std::string PadLabel(PadInput input) {
    switch (input) {
        // The same dash that KeyLabel gives for an empty slot.
        case PadInput::None: return "-";
        case PadInput::LeftShoulder: return "LB";
        case PadInput::RightShoulder: return "RB";
        case PadInput::Back: return "Back";
        case PadInput::Start: return "Start";
        case PadInput::DpadUp: return "D-pad up";
        case PadInput::DpadDown: return "D-pad down";
        case PadInput::DpadLeft: return "D-pad left";
        case PadInput::DpadRight: return "D-pad right";
        case PadInput::LeftStickLeft: return "L stick left";
        case PadInput::LeftStickRight: return "L stick right";
        case PadInput::LeftStickUp: return "L stick up";
        case PadInput::LeftStickDown: return "L stick down";
        case PadInput::RightStickLeft: return "R stick left";
        case PadInput::RightStickRight: return "R stick right";
        case PadInput::RightStickUp: return "R stick up";
        case PadInput::RightStickDown: return "R stick down";
        case PadInput::LeftTrigger: return "LT";
        case PadInput::RightTrigger: return "RT";
        default: return Upper(PadInputName(input));  // A, B, X, Y
    }
}

}  // namespace parkade
