/*
 * Replaces a file by writing the new bytes to a temporary neighbour, flushing and closing it, and
 * renaming it over the target. The order matters: with the rename before the flush, a crash could
 * leave the name on data that never reached the disk. One helper builds the prefix of the
 * temporary names, and the clean-up of leftovers uses the same helper to recognise them. Reading
 * gathers a whole file in chunks and drops what it has if a read fails.
 */
#include "engine/data/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace parkade {
namespace {

// Closes a descriptor on scope exit unless released.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close (which can report a lost write) is seen.
    bool Close() {
        int fd = fd_;
        // Cleared before the close so that the destructor does not close the same number again,
        // which by then may belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A write may take fewer bytes than asked: if 4 of 10 go out, data advances by 4 and the loop
// continues with 6. An interrupted call is repeated from the same place.
bool WriteAll(int fd, const std::byte* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

// ".<name>.tmp-": hidden, next to the file; mkostemp fills in the rest.
std::string TemporaryPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".tmp-";
}

// A bare name such as "save.json" has an empty parent path, which cannot be opened as a folder, so
// "." stands in for it.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::byte> data,
                         std::string* error) {
    const std::filesystem::path folder = FolderOf(file);
    std::string tempName = (folder / TemporaryPrefix(file)).string() + "XXXXXX";
    std::vector<char> tempPath(tempName.begin(), tempName.end());
    // mkostemp writes the final name into this buffer, so it must be writable and end in a null
    // character.
    tempPath.push_back('\0');

    Fd out(::mkostemp(tempPath.data(), O_CLOEXEC));
    if (out.get() < 0)
        return Fail(error, "cannot create a temporary file in " + folder.string(), errno);

    auto abandon = [&](const std::string& what) {
        // Saved first, because unlink may overwrite errno.
        int err = errno;
        ::unlink(tempPath.data());
        return Fail(error, what + " " + file.string(), err);
    };
    if (!WriteAll(out.get(), data.data(), data.size())) return abandon("cannot write");
    if (::fsync(out.get()) != 0) return abandon("cannot flush");
    if (!out.Close()) return abandon("cannot close");
    if (::rename(tempPath.data(), file.c_str()) != 0) return abandon("cannot replace");

    // Without this the rename itself may be lost in a crash, bringing the old file back.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        return Fail(error, "cannot flush the folder " + folder.string(), errno);
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data,
                         std::string* error) {
    return WriteFileAtomically(file, std::as_bytes(std::span(data.data(), data.size())), error);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file), ec)) {
        const std::string name = entry.path().filename().string();
        // mkostemp replaces six characters, so for "a.db" the prefix ".a.db.tmp-" has 10
        // characters and a leftover's name has exactly 16.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            std::filesystem::remove(entry.path(), ec);
    }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return std::nullopt;
    std::string content;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // Zero bytes means the end of the file, so an empty file gives an empty string and not
        // nullopt.
        if (n == 0) return content;
        content.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace parkade
