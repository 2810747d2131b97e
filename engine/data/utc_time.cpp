/*
 * Turns a system clock time into UTC text, as ISO 8601 with milliseconds or in a compact form
 * without them. Both formatters split the time through one helper and print into a local buffer,
 * so calls share no state.
 */
#include "engine/data/utc_time.h"

#include <cstdio>
#include <ctime>

namespace parkade {
namespace {

struct Split {
    std::tm tm{};
    int millis = 0;
};

Split SplitUtc(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Floor toward the past so times before 1970 keep a positive millisecond part.
    std::time_t secs = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    Split s;
    // At 1.5 s before 1970, ms is -1500: secs becomes -2 and millis 500.
    s.millis = static_cast<int>(ms - static_cast<long long>(secs) * 1000);
    gmtime_r(&secs, &s.tm);
    return s;
}

}  // namespace

std::string FormatUtcIso8601(std::chrono::system_clock::time_point t) {
    Split s = SplitUtc(t);
    char text[96];
    // tm counts years from 1900 and months from 0, hence the two offsets.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", s.tm.tm_year + 1900,
                  s.tm.tm_mon + 1, s.tm.tm_mday, s.tm.tm_hour, s.tm.tm_min, s.tm.tm_sec, s.millis);
    return text;
}

std::string FormatUtcCompact(std::chrono::system_clock::time_point t) {
    Split s = SplitUtc(t);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", s.tm.tm_year + 1900,
                  s.tm.tm_mon + 1, s.tm.tm_mday, s.tm.tm_hour, s.tm.tm_min, s.tm.tm_sec);
    return text;
}

}  // namespace parkade
