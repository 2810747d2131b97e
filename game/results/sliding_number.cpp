/*
 * Steps a count on the label each frame and destroys the component once StepCount reports that it
 * has landed. SetNumber and AddToNumber change the target and restart the distance from the number
 * reached so far.
 */
#include "game/results/sliding_number.h"

#include "engine/core/runtime.h"
#include "game/results/number_count.h"

namespace parkade {

void SlidingNumber::Created() {
    numberText = GetComponent<Text>();
}

void SlidingNumber::Frame() {
    const float dt = runtime().time().deltaTime;
    if (!StepCount(currentNumber, initialNumber, desiredNumber, animationTime, dt, numberText))
        runtime().Destroy(*this);
}

void SlidingNumber::SetNumber(float value) {
    desiredNumber = value;
    // The new start makes the rate apply to the remaining distance, so the changed count again
    // takes the full 1 / animationTime seconds.
    initialNumber = currentNumber;
}

void SlidingNumber::AddToNumber(float value) {
    initialNumber = currentNumber;
    // With a target of 100 and 40 reached, adding 50 counts from 40 to 150, not to 90.
    desiredNumber += value;
}

void SlidingNumber::Reflect(TypeBuilder<SlidingNumber>& t) {
    t.field("animationTime", &SlidingNumber::animationTime);
    t.method("SetNumber", &SlidingNumber::SetNumber);
    t.method("AddToNumber", &SlidingNumber::AddToNumber);
}

}  // namespace parkade
