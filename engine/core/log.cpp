#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace parkade {

namespace {

// Lines often echo what came from outside (a scene name, a key): a 200 KB name must not make a
// 200 KB line, and a line break inside it must not make two lines.
constexpr size_t kMaxLineBytes = 1000;

bool NeedsCleaning(std::string_view line) {
    return line.size() > kMaxLineBytes || line.find_first_of("\r\n") != std::string_view::npos;
}

std::string Cleaned(std::string_view line) {
    size_t keep = std::min(line.size(), kMaxLineBytes);
    // Cut before a UTF-8 continuation byte, never inside a character.
    while (keep > 0 && keep < line.size() && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80)
        --keep;
    std::string out(line.substr(0, keep));
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    if (keep < line.size()) out += "... (" + std::to_string(line.size() - keep) + " more bytes)";
    return out;
}

}  // namespace

void Log::Write(std::string_view line) const {
    std::lock_guard lock(mutex_);
    if (NeedsCleaning(line)) {
        const std::string cleaned = Cleaned(line);
        for (const auto& s : sinks_) s->Write(cleaned);
        return;
    }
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
