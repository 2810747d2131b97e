/*
 * Runs two effects on one label: a number count stepped by Frame, and a typing sequence that
 * resumes between frames. Each TypeText sequence keeps typing_ raised through its TypingMark, and
 * the component is destroyed only when the count has landed and typing_ is 0. A new component
 * without work therefore goes at its first Frame, so a count or message must be started before
 * that.
 */
#include "game/results/text_effects.h"

#include <charconv>

#include "engine/core/runtime.h"
#include "game/results/number_count.h"

namespace parkade {

namespace {
// Counts a TypeText sequence as alive from its first step until its frame is gone, however it
// ends: finished, stopped by ShowText, or stopped with its object.
struct TypingMark {
    explicit TypingMark(int32_t& n) : count(n) { ++count; }
    ~TypingMark() { --count; }
    // A copy would lower the count on its end without ever having raised it.
    TypingMark(const TypingMark&) = delete;
    TypingMark& operator=(const TypingMark&) = delete;
    int32_t& count;
};

// Length in bytes of the UTF-8 character that starts at s[i], so that no half character is
// ever shown.
size_t CharLength(std::string_view s, size_t i) {
    // The first byte is taken unchecked, so the result is at least 1 and TypeText's loop always
    // advances. Bytes of the form 10xxxxxx continue a character: C3 A9 gives 2.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

bool ParseNumber(std::string_view s, float& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // std::from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12" passes, "12 coins" does not.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}
}  // namespace

void TextEffects::Created() {
    textObj = GetComponent<Text>();
}

void TextEffects::Frame() {
    numberCountEffect();
}

void TextEffects::numberCountEffect() {
    const float dt = runtime().time().deltaTime;
    if (StepCount(currentNumber, initialNumber, desiredNumber, animationTime, dt, textObj)) return;
    if (typing_ == 0) runtime().Destroy(*this);
}

void TextEffects::ShowNumberCount(float value) {
    // On a new component a value of 0 equals the current number, so the count has already landed
    // and the label keeps its text.
    desiredNumber = value;
    initialNumber = currentNumber;
}

void TextEffects::ShowAddNumberCount(float value) {
    float shown = 0;
    if (!textObj || !ParseNumber(textObj->text(), shown)) {
        runtime().log().Write("TextEffects on \"" + object().name() +
                              "\": the label does not show a number to add to");
        return;
    }
    // Start and current both move to the shown number, which drops any count in progress: a label
    // at 30 with 20 added runs from 30 to 50.
    initialNumber = shown;
    currentNumber = shown;
    desiredNumber = shown + value;
}

void TextEffects::ShowText(std::string textString) {
    // Stops the earlier message first, so that two sequences never append to the label in turn.
    StopAllSequences();
    if (textObj) textObj->SetText("");
    // Must be set before the sequence starts, as TypeText takes its text from here.
    message = std::move(textString);
    StartSequence(TypeText());
}

Sequence TextEffects::TypeText() {
    TypingMark alive(typing_);
    // A copy of its own keeps the offsets valid if message changes while the sequence waits.
    const std::string text = message;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        // Looked up again for each character, since the label may go away during a wait.
        if (Text* label = textObj.get()) {
            std::string shown = label->text();
            shown.append(text, i, n);
            label->SetText(shown);
        }
        i += n;
        co_await NextFrame{};
        co_await WaitSeconds{wait};
    }
}

void TextEffects::Reflect(TypeBuilder<TextEffects>& t) {
    t.field("wait", &TextEffects::wait);
    t.field("animationTime", &TextEffects::animationTime);
    t.method("ShowNumberCount", &TextEffects::ShowNumberCount);
    t.method("ShowAddNumberCount", &TextEffects::ShowAddNumberCount);
    t.method("ShowText", &TextEffects::ShowText);
}

}  // namespace parkade
