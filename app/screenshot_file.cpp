/*
 * Writes the renderer's picture as a PNG under the lowest unused number and logs the outcome.
 */
#include "app/screenshot_file.h"

#include <string>

#include "engine/assets/png_writer.h"
#include "engine/core/log.h"
#include "engine/render_backend/renderer.h"

namespace parkade {
namespace {

std::filesystem::path FreeName(const std::filesystem::path& folder) {
    for (int i = 1;; ++i) {
        auto p = folder / ("screenshot-" + std::to_string(i) + ".png");
        std::error_code ec;
        // With files 1 and 3 present this returns number 2, so gaps are filled. exists() also
        // gives false on an error, which ends the search instead of looping on.
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

}  // namespace

std::filesystem::path SaveScreenshot(const Renderer& renderer, const std::filesystem::path& folder,
                                     Log& log) {
    const std::filesystem::path path = FreeName(folder);
    if (!WritePng(path, renderer.Screenshot())) {
        log.Write("Screenshot could not be written to " + path.string());
        return {};
    }
    log.Write("Screenshot saved to " + path.string());
    return path;
}

}  // namespace parkade
