#pragma once
// The count of TextEffects as a placed component with a slower default rate, whose target can be
// set or added to. Removes itself once its count has landed.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

class SlidingNumber : public Component {
public:
    static constexpr std::string_view kTypeName = "SlidingNumber";

    Ref<Text> numberText;        // the label on this object, found when created
    float animationTime = 1.5f;  // rate: a count takes 1 / animationTime seconds

    void Created() override;
    void Frame() override;

    void SetNumber(float value);
    // Adds to the target, not to the value shown, so quick additions all count.
    void AddToNumber(float value);

    static void Reflect(TypeBuilder<SlidingNumber>& t);

private:
    float desiredNumber = 0;
    float initialNumber = 0;
    float currentNumber = 0;
};

}  // namespace parkade
