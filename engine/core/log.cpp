/*
 * Fans each line out to the sinks under one lock.
 */
#include "engine/core/log.h"

#include <algorithm>

namespace parkade {

void Log::Write(std::string_view line) const {
    // Held across the sinks' Write calls, so a sink must not call back into this Log.
    std::lock_guard lock(mutex_);
    for (const auto& s : sinks_) s->Write(line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

}  // namespace parkade
