#pragma once
// Where the debug log goes outside tests: player.log in the data folder, and stderr in debug
// builds. Both write each line whole, at once (see append_file.h).
#include <filesystem>

#include "engine/core/log.h"
#include "engine/data/append_file.h"

namespace parkade {

// Appends to `file`. When it cannot be opened the sink drops every line; IsOpen() says so.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::filesystem::path& file) : file_(file) {}
    bool IsOpen() const { return file_.IsOpen(); }
    void Write(std::string_view line) override { file_.WriteLine(line); }

private:
    AppendFile file_;
};

class StderrLogSink final : public LogSink {
public:
    void Write(std::string_view line) override;
};

}  // namespace parkade
