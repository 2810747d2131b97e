/*
 * Turns a family name and a weight into a ranked list of font files by querying fontconfig. A
 * request pattern is filled in, widened by the configuration's substitution rules and handed to
 * the sorter, whose result is then filtered down to outlines the text code can load. Each
 * fontconfig object sits in a unique_ptr with its own deleter, so every return path frees them.
 */
#include "engine/render_backend/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace parkade {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

std::string StringOf(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    // The string still belongs to the pattern, so it is copied before the pattern can go. A
    // missing property gives an empty string.
    if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// stb_truetype reads TrueType and CFF outlines; bitmap and Type 1 fonts are left out.
bool Readable(FcPattern* p) {
    FcBool scalable = FcFalse;
    if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
    const std::string format = StringOf(p, FC_FONTFORMAT);
    // A font that reports no format gets the benefit of the doubt.
    return format.empty() || format == "TrueType" || format == "CFF";
}

}  // namespace

std::vector<FontFace> FontCandidates(const std::string& family, bool bold, std::string& error,
                                     size_t limit) {
    std::vector<FontFace> faces;
    // A configuration of our own for each lookup: it is read afresh (so FONTCONFIG_FILE and newly
    // installed fonts count) and freed afterwards, leaving no process-wide state behind.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        error = "the font configuration cannot be read";
        return faces;
    }
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must run before the sort: the first adds the configured fallback
    // families, the second fills in properties still unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcTrue trims fonts that add no characters beyond those ranked before them.
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(config.get(), pattern.get(), FcTrue, nullptr, &result));
    if (sorted) {
        // Only accepted faces count towards `limit`; skipped fonts do not use it up.
        for (int i = 0; i < sorted->nfont && faces.size() < limit; ++i) {
            FcPattern* font = sorted->fonts[i];
            if (!Readable(font)) continue;
            FontFace face;
            face.file = StringOf(font, FC_FILE);
            if (face.file.empty()) continue;
            FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
            face.family = StringOf(font, FC_FAMILY);
            face.style = StringOf(font, FC_STYLE);
            faces.push_back(std::move(face));
        }
    }
    if (faces.empty()) error = "the system offers no scalable font";
    return faces;
}

}  // namespace parkade
