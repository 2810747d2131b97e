#pragma once
// The debug log: one line of fixed text per event, no levels. Sinks decide where lines go
// (player.log in the data folder, stderr in debug builds, memory in tests).
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// Keeps every line in memory; tests read and clear it.
class MemoryLogSink final : public LogSink {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Lines may come from another thread (the ad network's); each line reaches every sink whole and
// in one order.
class Log {
public:
    void Write(std::string_view line) const;
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const LogSink* sink);

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace parkade
