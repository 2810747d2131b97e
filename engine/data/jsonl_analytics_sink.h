#pragma once
// Analytics events appended to a file (analytics.jsonl in the data folder), one JSON object a
// line: {"event":"Level 3 Complete","time":"2026-12-23T14:00:00.123Z"} (UTC). An event name
// that is not valid UTF-8 has its bad bytes replaced, so every line stays valid JSON.
#include <filesystem>

#include "engine/core/analytics.h"
#include "engine/data/append_file.h"

namespace parkade {

// When the file cannot be opened the sink drops every event; IsOpen() says so.
class JsonlAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonlAnalyticsSink(const std::filesystem::path& file) : file_(file) {}
    bool IsOpen() const { return file_.IsOpen(); }
    void CustomEvent(std::string_view name) override;

private:
    AppendFile file_;
};

}  // namespace parkade
