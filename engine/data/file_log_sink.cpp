/*
 * Writes log lines to a file or to stderr. The file sink rotates old logs once, while it is being
 * constructed, so a file may grow past the limit during a run and is moved at the next start.
 */
#include "engine/data/file_log_sink.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/data/utc_time.h"

namespace parkade {
namespace {

// Runs before the file is opened, so the new run's lines start a fresh file.
const std::filesystem::path& Rotated(const std::filesystem::path& file, uint64_t rotateAt,
                                     int keep) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A missing file sets ec, so a first run has nothing to move.
    if (ec || size <= rotateAt || keep < 1) return file;
    const auto old = [&](int n) { return file.string() + "." + std::to_string(n); };
    std::filesystem::remove(old(keep), ec);
    // Highest number first, so no rename lands on a log still to be moved: with keep 3, .2 becomes
    // .3, then .1 becomes .2.
    for (int n = keep - 1; n >= 1; --n) std::rename(old(n).c_str(), old(n + 1).c_str());
    std::rename(file.c_str(), old(1).c_str());
    return file;
}

}  // namespace

FileLogSink::FileLogSink(const std::filesystem::path& file, uint64_t rotateAt, int keep)
    : file_(Rotated(file, rotateAt, keep)) {}

void FileLogSink::Write(std::string_view line) {
    std::string stamped = FormatUtcIso8601(std::chrono::system_clock::now());
    stamped += ' ';
    stamped += line;
    file_.WriteLine(stamped);
}

void StderrLogSink::Write(std::string_view line) {
    WriteLine(STDERR_FILENO, line);
}

}  // namespace parkade
