#pragma once
// Where the debug log goes outside tests: player.log in the data folder, and stderr in debug
// builds. Both write each line whole, at once (see append_file.h).
#include <cstdint>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/data/append_file.h"

namespace parkade {

// Appends to `file`, each line after its UTC time ("2026-12-23T14:00:00.123Z Data Saved"). A
// file already over `rotateAt` bytes is first moved to "<file>.1" (".1" to ".2" and so on, the
// oldest of `keep` dropped), so the log never grows for ever and the last runs stay readable.
// When it cannot be opened the sink drops every line; IsOpen() says so.
class FileLogSink final : public LogSink {
public:
    static constexpr uint64_t kRotateAt = 1u << 20;
    static constexpr int kKeep = 3;

    explicit FileLogSink(const std::filesystem::path& file, uint64_t rotateAt = kRotateAt,
                         int keep = kKeep);
    bool IsOpen() const { return file_.IsOpen(); }
    void Write(std::string_view line) override;

private:
    AppendFile file_;
};

class StderrLogSink final : public LogSink {
public:
    void Write(std::string_view line) override;
};

}  // namespace parkade
