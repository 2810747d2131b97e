#pragma once
// Money and counts follow 32-bit signed arithmetic: a result past the range wraps instead of
// being undefined. Health and time spans stop at the ends of the range instead (a huge hit must
// not bring the player back to life).
#include <cstdint>

namespace parkade {

inline int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
inline int32_t WrapAdd32(int32_t a, int32_t b) { return Wrap32(int64_t{a} + b); }
inline int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}
inline int32_t WrapMul32(int32_t a, int32_t b) { return Wrap32(int64_t{a} * b); }

}  // namespace parkade
