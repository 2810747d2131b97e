/*
 * Moves a number towards its target by a share of the full distance each frame and prints it on a
 * label. The caller keeps the three numbers between frames, and the start must stay fixed during a
 * count for its speed to stay even.
 */
#include "game/results/number_count.h"

#include <cstdio>

#include "engine/math/math_util.h"

namespace parkade {

namespace {
void WriteCount(const Ref<Text>& label, float value) {
    Text* text = label.get();
    // A missing label skips only the writing; the count still runs and lands.
    if (!text) return;
    double rounded = RoundHalfAwayFromZero(value);
    if (rounded == 0) rounded = 0;  // no "-0" on the way down from zero
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%.0f", rounded);
    text->SetText(std::string_view(buf, n > 0 ? static_cast<size_t>(n) : 0));
}
}  // namespace

bool StepCount(float& current, float initial, float desired, float rate, float dt,
               const Ref<Text>& label) {
    if (current == desired) return false;
    // From 0 to 200 at rate 2.5 with dt 0.02 the step is 0.05, so each frame adds 10 and the count
    // lands after about 20 frames.
    const float step = dt * rate;
    if (desired > initial) {
        current += step * (desired - initial);
        if (current >= desired) current = desired;
    } else {
        current -= step * (initial - desired);
        if (current <= desired) current = desired;
    }
    WriteCount(label, current);
    return true;
}

}  // namespace parkade
