#pragma once
// Writing numbers into labels: plain decimal, a minus sign for negatives, no grouping, no
// padding. Unset labels are skipped.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace parkade {

void SetNumberText(const Ref<Text>& label, int64_t value);

}  // namespace parkade
