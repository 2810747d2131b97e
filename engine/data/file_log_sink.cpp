#include "engine/data/file_log_sink.h"

#include <unistd.h>

namespace parkade {

void StderrLogSink::Write(std::string_view line) {
    WriteLine(STDERR_FILENO, line);
}

}  // namespace parkade
