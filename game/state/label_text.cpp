/*
 * Formats an integer in a stack buffer and hands the label a view of just the characters written.
 */
#include "game/state/label_text.h"

#include <charconv>

namespace parkade {

void SetNumberText(const Ref<Text>& label, int64_t value) {
    Text* text = label.get();
    if (!text) return;
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars always has room.
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    text->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
}

}  // namespace parkade
