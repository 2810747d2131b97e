#pragma once
// The persistent data folder: where the preference store, the vehicle catalogue, the player log
// and the analytics lines live.
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace parkade {

// Thrown when no data folder can be named or made; the message names the path and the reason.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which folder to use, without touching the disk: `cliDir` (from --data-dir) if given, else
// $XDG_DATA_HOME/parkade when that variable is set and absolute (a relative value is ignored, as
// the XDG rules say), else $HOME/.local/share/parkade. Null or empty variables count as unset.
// Throws DataFolderError when none of them gives a folder.
std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& cliDir,
                                       const char* xdgDataHome, const char* home);

// ChooseDataFolder() with the process environment, then makes the folder: every missing part of
// the path is created with mode 0700 (an existing folder keeps its mode). Returns the absolute
// path.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& cliDir);

}  // namespace parkade
