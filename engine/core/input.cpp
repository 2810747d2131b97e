/*
 * Turns the events queued between frames into one steady picture of keys, pointers, text and
 * controller, and maps key and controller names to enum values and back. The Queue functions only
 * append; BeginFrame replays the queues in arrival order against the held state left by earlier
 * frames and derives the press and release edges from the differences. Keys and text drain
 * completely, while pointer events may stay queued for a later frame. Consume and WithholdFrame
 * then change what later readers of the same frame see, and leave marks in swallowUp_ by which
 * BeginFrame hides a release that arrives frames later.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace parkade {
namespace {
struct NamedKey { std::string_view name; Key key; };
// Order matters where a key has two names: both "return" and "enter" read as Key::Return, but
// KeyName gives the first match, "return".
constexpr NamedKey kNames[] = {
    {"return", Key::Return}, {"enter", Key::Return}, {"escape", Key::Escape},
    {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
    {"space", Key::Space}, {"backspace", Key::Backspace}, {"delete", Key::Delete},
    {"home", Key::Home}, {"end", Key::End}, {"tab", Key::Tab},
    {"a", Key::A}, {"b", Key::B}, {"c", Key::C}, {"d", Key::D}, {"e", Key::E}, {"f", Key::F},
    {"g", Key::G}, {"h", Key::H}, {"i", Key::I}, {"j", Key::J}, {"k", Key::K}, {"l", Key::L},
    {"m", Key::M}, {"n", Key::N}, {"o", Key::O}, {"p", Key::P}, {"q", Key::Q}, {"r", Key::R},
    {"s", Key::S}, {"t", Key::T}, {"u", Key::U}, {"v", Key::V}, {"w", Key::W}, {"x", Key::X},
    {"y", Key::Y}, {"z", Key::Z},
    {"0", Key::Num0}, {"1", Key::Num1}, {"2", Key::Num2}, {"3", Key::Num3}, {"4", Key::Num4},
    {"5", Key::Num5}, {"6", Key::Num6}, {"7", Key::Num7}, {"8", Key::Num8}, {"9", Key::Num9},
    {"f1", Key::F1}, {"f2", Key::F2}, {"f3", Key::F3}, {"f4", Key::F4}, {"f5", Key::F5},
    {"f6", Key::F6}, {"f7", Key::F7}, {"f8", Key::F8}, {"f9", Key::F9}, {"f10", Key::F10},
    {"f11", Key::F11}, {"f12", Key::F12},
    {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift},
    {"leftctrl", Key::LeftCtrl}, {"rightctrl", Key::RightCtrl},
};
static_assert(static_cast<size_t>(PadInput::Count) <= 32, "GamepadState::wentDown has 32 bits");

struct NamedPadInput { std::string_view name; PadInput input; };
constexpr NamedPadInput kPadNames[] = {
    {"a", PadInput::A}, {"b", PadInput::B}, {"x", PadInput::X}, {"y", PadInput::Y},
    {"leftshoulder", PadInput::LeftShoulder}, {"rightshoulder", PadInput::RightShoulder},
    {"back", PadInput::Back}, {"start", PadInput::Start},
    {"dpadup", PadInput::DpadUp}, {"dpaddown", PadInput::DpadDown},
    {"dpadleft", PadInput::DpadLeft}, {"dpadright", PadInput::DpadRight},
    {"leftstickleft", PadInput::LeftStickLeft}, {"leftstickright", PadInput::LeftStickRight},
    {"leftstickup", PadInput::LeftStickUp}, {"leftstickdown", PadInput::LeftStickDown},
    {"rightstickleft", PadInput::RightStickLeft}, {"rightstickright", PadInput::RightStickRight},
    {"rightstickup", PadInput::RightStickUp}, {"rightstickdown", PadInput::RightStickDown},
    {"lefttrigger", PadInput::LeftTrigger}, {"righttrigger", PadInput::RightTrigger},
};
}  // namespace

PadInput PadInputFromName(std::string_view name) {
    for (const auto& n : kPadNames)
        if (n.name == name) return n.input;
    return PadInput::None;
}

// The fallback "none" is not in the table, so PadInputFromName turns it back into PadInput::None.
std::string_view PadInputName(PadInput input) {
    for (const auto& n : kPadNames)
        if (n.input == input) return n.name;
    return "none";
}

Key KeyFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (n.name == name) return n.key;
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    for (const auto& n : kNames)
        if (n.key == key) return n.name;
    return "unknown";
}

void Input::QueueKey(Key key, bool down) { keyQueue_.push_back({key, down}); }
void Input::QueuePointer(int id, Vec2 position, bool down) {
    pointerQueue_.push_back({id, position, down ? 1 : 2});
}
void Input::QueuePointerMove(int id, Vec2 position) { pointerQueue_.push_back({id, position, 0}); }
void Input::QueueText(std::string_view utf8) { textQueue_.append(utf8); }

void Input::BeginFrame() {
    withheld_ = false;
    // Must be worked out before the queues are emptied below.
    active_ = !keyQueue_.empty() || !pointerQueue_.empty() || !textQueue_.empty() ||
              pendingPad_.wentDown != 0 ||
              std::any_of(pendingPad_.values.begin(), pendingPad_.values.end(),
                          [](float v) { return v > 0.5f; });
    down_.fill(false);
    up_.fill(false);
    for (const KeyEvent& e : keyQueue_) {
        size_t i = Index(e.key);
        // Compared with held_, so a repeated down event for a key already held gives no second
        // press. A tap within one frame sets both down_ and up_ and leaves held_ false.
        if (e.down && !held_[i]) down_[i] = true;
        if (!e.down && held_[i]) {
            // A release whose press was consumed or withheld stays hidden; the mark is used up
            // here, so the key's next press and release read normally.
            up_[i] = !swallowUp_[i];
            swallowUp_[i] = false;
        }
        held_[i] = e.down;
    }
    keyQueue_.clear();

    // Touches that ended last frame are gone now; the mouse stays, hovering where it was.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held && p.id != kMousePointerId; });
    for (Pointer& p : pointers_) p.wentDown = p.wentUp = false;
    // One press and one release per pointer and frame, the press first (a tap may begin and
    // end within one frame). A pointer's event that would make a second change this frame
    // waits, with everything after it for that pointer, for the next frame; otherwise a
    // quick release-and-press would read as a pointer that was never let go.
    size_t kept = 0;  // events that wait are moved to the front of the queue
    for (size_t i = 0; i < pointerQueue_.size(); ++i) {
        const PointerEvt e = pointerQueue_[i];
        // Events already put back sit in [0, kept). Since kept never passes i, moving them forward
        // overwrites no unread event.
        bool waiting = std::any_of(pointerQueue_.begin(), pointerQueue_.begin() + kept,
                                   [&](const PointerEvt& l) { return l.id == e.id; });
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.id == e.id; });
        // With the mouse up, a queued press, release, press gives wentDown and wentUp this frame;
        // the second press finds wentUp set and waits, and a release after it waits too because
        // its id is now among the kept events.
        if (!waiting && it != pointers_.end() && e.kind == 1 && it->wentUp) waiting = true;
        if (waiting) {
            pointerQueue_[kept++] = e;
            continue;
        }
        if (it == pointers_.end()) {
            pointers_.push_back(Pointer{e.id, e.pos, false, false, false});
            it = pointers_.end() - 1;
        }
        it->position = e.pos;
        if (e.kind == 1 && !it->held) { it->held = true; it->wentDown = true; }
        if (e.kind == 2 && it->held) { it->held = false; it->wentUp = true; }
    }
    pointerQueue_.resize(kept);
    text_.swap(textQueue_);
    textQueue_.clear();
    GamepadState next = pendingPad_;
    pendingPad_.confirmWentDown = pendingPad_.backWentDown = false;
    pendingPad_.navigateX = pendingPad_.navigateY = 0;
    // Values stay in pendingPad_ until the next SetGamepad, but a press bit left here would be
    // read again on the next frame.
    pendingPad_.wentDown = 0;
    pad_ = next;
}

// Does nothing unless the press is still unread this frame. held_ is left as it is, so GetKey goes
// on reporting the key as held.
void Input::Consume(Key k) {
    const size_t i = Index(k);
    if (!down_[i]) return;
    down_[i] = false;
    if (up_[i])
        up_[i] = false;  // pressed and released within this frame
    else
        swallowUp_[i] = true;
}

void Input::WithholdFrame() {
    if (withheld_) return;
    withheld_ = true;
    // withheld_ is already set, so Readable is true only for the function keys, and those keep
    // their releases. A key with up_ set needs no mark, as its release falls in this frame and is
    // masked by Readable.
    for (size_t i = 0; i < down_.size(); ++i)
        if (down_[i] && !up_[i] && !Readable(static_cast<Key>(i))) swallowUp_[i] = true;
    idlePad_ = GamepadState{};
    idlePad_.connected = pad_.connected;
}

}  // namespace parkade
