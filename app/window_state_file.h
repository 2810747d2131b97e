#pragma once
// The window's size and place between runs, kept in window.json in the data folder.
#include <filesystem>

#include "engine/platform/sdl_window.h"

namespace parkade {

WindowState LoadWindowState(const std::filesystem::path& dataFolder);
void SaveWindowState(const std::filesystem::path& dataFolder, const WindowState& state);

}  // namespace parkade
