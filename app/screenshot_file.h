#pragma once
// The screenshot key: the last frame saved as the next free "screenshot-N.png" in a folder, the
// file's path (or why it could not be written) in the log.
#include <filesystem>

namespace parkade {

class Log;
class Renderer;

// The path written, or an empty one when the file could not be written.
std::filesystem::path SaveScreenshot(const Renderer& renderer, const std::filesystem::path& folder,
                                     Log& log);

}  // namespace parkade
