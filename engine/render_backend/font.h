#pragma once
// TrueType fonts for measuring and rasterising text, with no GPU involved: the interface layout
// and tests measure text headless, the GL backend rasterises glyphs from the same object.
// Sizes are pixels per em.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render_backend/render_types.h"

namespace parkade {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // offset of the bitmap's top-left from the pen, pixels, y up
    std::vector<uint8_t> coverage;  // width*height, rows from the top
};

class Font {
public:
    // Maps a font file read-only (face `index` of a collection); null with a reason when the
    // file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error, int index = 0);
    static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> ttf, std::string& error,
                                           int index = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Ascent(float px) const;   // above the baseline, positive
    float Descent(float px) const;  // below the baseline, positive
    float LineHeight(float px) const;
    float Advance(uint32_t codepoint, float px) const;
    float Kerning(uint32_t left, uint32_t right, float px) const;
    bool HasGlyph(uint32_t codepoint) const;
    GlyphBitmap Rasterize(uint32_t codepoint, float px) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Font> FromImpl(std::unique_ptr<Impl> impl, std::string& error, int index);
    std::unique_ptr<Impl> impl_;
};

// The family the interface is drawn in when the system has it; another installed family that
// covers Latin text stands in otherwise.
inline constexpr const char* kInterfaceFontFamily = "DejaVu Sans";

// The regular and bold faces the interface uses.
class FontSet {
public:
    // The installed regular and bold faces of kInterfaceFontFamily, or the system's nearest
    // substitutes that hold Latin letters and digits. Null with a reason when either weight has
    // no usable font.
    static std::unique_ptr<FontSet> LoadDefault(std::string& error);
    FontSet(std::unique_ptr<Font> regular, std::unique_ptr<Font> bold,
            std::string description = "");
    const Font& Get(FontStyle style) const;
    // Which files were chosen, for the log: "DejaVu Sans Book (/usr/share/...), ...".
    const std::string& Description() const { return description_; }

private:
    std::array<std::unique_ptr<Font>, 2> faces_;
    std::string description_;
};

}  // namespace parkade
