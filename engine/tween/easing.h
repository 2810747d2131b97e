#pragma once
// Easing curves of the tween service: each maps the linear progress t in [0, 1] of one leg of a
// tween to the eased progress, with f(0) = 0 and f(1) = 1.
namespace parkade {

enum class Ease : unsigned char {
    OutQuad,  // the default: starts at full speed and slows to a stop, f(t) = 1 - (1 - t)^2
    Linear,
};

constexpr float EaseValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
    }
    return t;
}

}  // namespace parkade
