#pragma once
// Finding installed font files by family and weight through the system's font configuration,
// so the game needs no font folder of its own and no path fixed at build time.
#include <string>
#include <vector>

namespace parkade {

struct FontFace {
    std::string file;
    int index = 0;       // face within a collection file
    std::string family;  // as the font names itself, e.g. "DejaVu Sans"
    std::string style;   // "Book", "Bold", ...
};

// Scalable faces the system offers for `family` at regular or bold weight, best match first:
// the family itself when installed, then the substitutes the configuration prefers, at most
// `limit`. Empty, with the reason in `error`, when the configuration cannot be read or holds no
// usable font.
std::vector<FontFace> FontCandidates(const std::string& family, bool bold, std::string& error,
                                     size_t limit = 12);

}  // namespace parkade
