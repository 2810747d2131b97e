/*
 * Picks the folder for the game's files and makes it on disk. ChooseDataFolder() only ranks the
 * candidates it is handed, so it can be run with made-up values; ResolveDataFolder() feeds it the
 * real environment, makes the result absolute and creates what is missing. Failures on either path
 * end in a DataFolderError.
 */
#include "engine/data/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace parkade {
namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int err) {
    throw DataFolderError("Cannot create the data folder " + path.string() + ": " + what + " (" +
                          std::strerror(err) + ")");
}

}  // namespace

std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& cliDir,
                                       const char* xdgDataHome, const char* home) {
    if (cliDir) {
        // An empty path is refused here and does not fall through to the environment, so a bad
        // option cannot silently pick another folder.
        if (cliDir->empty())
            throw DataFolderError("The data folder given with --data-dir is empty");
        return *cliDir;
    }
    if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "parkade";
    }
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / "parkade";
    throw DataFolderError("No data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
}

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& cliDir) {
    std::filesystem::path chosen =
        ChooseDataFolder(cliDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(chosen, ec).lexically_normal();
    if (ec) Fail(chosen, "cannot make the path absolute", ec.value());

    // Walk down from the root so that each folder we make gets 0700 itself, not just the last.
    std::filesystem::path partial;
    // For /srv/games/parkade with only /srv present, "/" and "/srv" pass the stat, then
    // "/srv/games" and "/srv/games/parkade" are made in turn.
    for (const auto& part : folder) {
        partial /= part;
        struct stat st {};
        // stat follows symbolic links, so a link to a folder passes as a folder.
        if (::stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) Fail(folder, partial.string() + " is not a folder", ENOTDIR);
            continue;
        }
        if (errno != ENOENT) Fail(folder, "cannot look at " + partial.string(), errno);
        if (::mkdir(partial.c_str(), 0700) == 0) {
            // The umask may have taken bits away; say exactly what we mean.
            ::chmod(partial.c_str(), 0700);
        } else if (errno != EEXIST) {
            // EEXIST means the name appeared after the stat above, perhaps from a second copy
            // starting up, so the walk goes on.
            Fail(folder, "cannot make " + partial.string(), errno);
        }
    }
    return folder;
}

}  // namespace parkade
