#include "engine/core/input.h"

#include <algorithm>

namespace parkade {
namespace {
struct NamedKey { std::string_view name; Key key; };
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
}  // namespace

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
    down_.fill(false);
    up_.fill(false);
    for (const KeyEvent& e : keyQueue_) {
        size_t i = Index(e.key);
        if (e.down && !held_[i]) down_[i] = true;
        if (!e.down && held_[i]) up_[i] = true;
        held_[i] = e.down;
    }
    keyQueue_.clear();

    // Pointers that went up last frame are gone now.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : pointers_) p.wentDown = p.wentUp = false;
    for (const PointerEvt& e : pointerQueue_) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.id == e.id; });
        if (it == pointers_.end()) {
            pointers_.push_back(Pointer{e.id, e.pos, false, false, false});
            it = pointers_.end() - 1;
        }
        it->position = e.pos;
        if (e.kind == 1 && !it->held) { it->held = true; it->wentDown = true; }
        if (e.kind == 2 && it->held) { it->held = false; it->wentUp = true; }
    }
    pointerQueue_.clear();
    // A mouse that only moves, never pressed, still has a position but is not held.
    text_.swap(textQueue_);
    textQueue_.clear();
    GamepadState next = pendingPad_;
    pendingPad_.confirmWentDown = pendingPad_.backWentDown = false;
    pad_ = next;
}

}  // namespace parkade
