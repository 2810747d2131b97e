#pragma once
// Counts every heap allocation of the process (operator new is replaced in
// allocation_count.cpp), so that a benchmark can report what a steady frame allocates.
#include <cstdint>

namespace parkade {

uint64_t AllocationCount();

}  // namespace parkade
