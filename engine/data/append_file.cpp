/*
 * Writes a text and its newline with one gathered write, either to a caller's descriptor or to the
 * one that AppendFile opens and closes itself.
 */
#include "engine/data/append_file.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace parkade {

bool WriteLine(int fd, std::string_view text) {
    char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(text.data()), text.size()}, {&newline, 1}};
    ssize_t n;
    do {
        n = ::writev(fd, parts, 2);
    } while (n < 0 && errno == EINTR);
    // A short write counts as failure: for a 5-byte text, n must be 6.
    return n == static_cast<ssize_t>(text.size() + 1);
}

AppendFile::AppendFile(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600)) {}

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool AppendFile::WriteLine(std::string_view text) const {
    return fd_ >= 0 && parkade::WriteLine(fd_, text);
}

}  // namespace parkade
