#pragma once
// Whole-file reads and crash-safe whole-file replacement for files in the data folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace parkade {

// Replaces `file` with `data` so that after a crash the file holds either the old content or
// the new, never a mix: the bytes go to a temporary file in the same folder, which is flushed to
// disk, renamed over `file`, and then the folder itself is flushed so the rename is kept.
// The new file has mode 0600. On failure returns false, leaves `file` as it was, removes the
// temporary file and, if `error` is given, says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::byte> data,
                         std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data,
                         std::string* error = nullptr);

// Removes the temporary files that writes of `file` left behind when their process was killed
// before the rename. Only for a file that one process writes at a time.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace parkade
