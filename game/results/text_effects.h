#pragma once
// Counts the number of the label on its own object to a value, and types messages into it one
// character at a time. The result windows add one for each count; it removes itself once nothing
// is left to do: no count running and no message being typed.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

class TextEffects : public Component {
public:
    static constexpr std::string_view kTypeName = "TextEffects";

    float wait = 0.01f;  // seconds between typed characters, after a one-frame wait
    Ref<Text> textObj;   // the label on this object, found when created
    // A rate, not a duration: the share of the distance covered per second (a count takes
    // 1 / animationTime seconds).
    float animationTime = 2.5f;

    void Created() override;
    void Frame() override;

    // Counts from the value reached so far to `value`.
    void ShowNumberCount(float value);
    // Counts from the number the label shows now to that number plus `value`.
    void ShowAddNumberCount(float value);
    // Clears the label and types `textString` into it; the first character appears at once.
    void ShowText(std::string textString);

    static void Reflect(TypeBuilder<TextEffects>& t);

private:
    void numberCountEffect();
    Sequence TypeText();

    std::string message;
    float desiredNumber = 0;
    float initialNumber = 0;
    float currentNumber = 0;
    int32_t typing_ = 0;  // TypeText sequences alive; the component stays while one is
};

}  // namespace parkade
