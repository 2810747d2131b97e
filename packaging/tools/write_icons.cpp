// Build-time tool: writes the application icon into a hicolor icon theme folder,
// <folder>/<N>x<N>/apps/<name>.png for each size N given.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/assets/png_writer.h"
#include "game/icon/app_icon.h"

// Sizes are checked and written one by one, so a bad third size still leaves the first two icons
// on disk. Returns 2 for bad arguments and 1 for a failed write.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int size = 0;
        auto r = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        // from_chars stops at the first character it cannot use, so the end pointer is checked
        // too: "48px" parses as 48 but is refused.
        if (r.ec != std::errc() || r.ptr != arg.data() + arg.size() ||
            size < parkade::kAppIconMinSize || size > parkade::kAppIconMaxSize) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = folder / (side + "x" + side) / "apps";
        std::error_code ec;
        // With an error_code this reports failure without throwing, and a folder already there is
        // no error.
        std::filesystem::create_directories(dir, ec);
        if (ec || !parkade::WritePng(dir / (name + ".png"), parkade::DrawAppIcon(size))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / (name + ".png")).c_str());
            return 1;
        }
    }
    return 0;
}
