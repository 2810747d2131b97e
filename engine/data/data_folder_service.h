#pragma once
// Where the running game keeps its files, for the scripts that write their own (the vehicle
// catalogue). Registered by the host; a runtime without one has no files.
#include <filesystem>
#include <utility>

#include "engine/core/typed_registry.h"

namespace parkade {

class DataFolderService : public Service {
public:
    explicit DataFolderService(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace parkade
