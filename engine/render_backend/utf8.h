#pragma once
#include <cstdint>
#include <string_view>

namespace parkade {

inline constexpr uint32_t kReplacementChar = 0xFFFD;

// Decodes the code point at text[pos] and advances pos. Malformed or truncated sequences,
// overlong forms and surrogates decode as U+FFFD and skip one byte, so bad input never stalls.
uint32_t NextCodepoint(std::string_view text, size_t& pos);

}  // namespace parkade
