/*
 * Checks that a point in time is formatted in UTC as ISO text with milliseconds and as a compact
 * form that drops them.
 */
#include "engine/data/utc_time.h"

#include <gtest/gtest.h>

namespace parkade {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

TEST(UtcTime, FormatsIsoAndCompactForms) {
    struct Case {
        long long millisSinceEpoch;
        const char* iso;
        const char* compact;
    };
    // 59,999 ms must stay at second 59 and not round up to the next minute. At -1 the time is
    // before the epoch, so seconds must round down: rounding toward zero would give 1970.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z", "19700101-000000"},
        {1798034400000LL + 123, "2026-12-23T14:00:00.123Z", "20261223-140000"},
        {1798034400000LL + 59'999, "2026-12-23T14:00:59.999Z", "20261223-140059"},
        {-1, "1969-12-31T23:59:59.999Z", "19691231-235959"},
    };
    for (const Case& c : cases) {
        system_clock::time_point t{milliseconds(c.millisSinceEpoch)};
        EXPECT_EQ(FormatUtcIso8601(t), c.iso) << c.millisSinceEpoch;
        EXPECT_EQ(FormatUtcCompact(t), c.compact) << c.millisSinceEpoch;
    }
}

}  // namespace
}  // namespace parkade
