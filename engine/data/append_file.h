#pragma once
// Line-at-a-time output for logs: each line and its newline go out in one system call, so a line
// is on its way to the disk as soon as the call returns and lines written from two threads never
// interleave.
#include <filesystem>
#include <string_view>

namespace parkade {

// False when the line could not be written whole.
bool WriteLine(int fd, std::string_view text);

// A file opened for appending (created with mode 0600 if missing), closed on destruction.
class AppendFile {
public:
    explicit AppendFile(const std::filesystem::path& file);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Does nothing (and returns false) when the file is not open.
    bool WriteLine(std::string_view text) const;

private:
    int fd_ = -1;
};

}  // namespace parkade
