#pragma once
// TrueType fonts for measuring and rasterising text, with no GPU involved: the interface layout
// and tests measure text headless, the GL backend rasterises glyphs from the same object.
// Sizes are pixels per em.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_types.h"

namespace parkade {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // offset of the bitmap's top-left from the pen, pixels, y up
    std::vector<uint8_t> coverage;  // width*height, rows from the top
};

class Font {
public:
    // Reads a .ttf file; null with a reason when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> ttf, std::string& error);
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
    std::unique_ptr<Impl> impl_;
};

// The regular and bold faces the interface uses.
class FontSet {
public:
    // Looks in `dir` first (when not empty), then in the build's font folder, then the system's
    // DejaVu folder. Null with a reason when a face cannot be found.
    static std::unique_ptr<FontSet> LoadDefault(std::string& error, const std::string& dir = "");
    FontSet(std::unique_ptr<Font> regular, std::unique_ptr<Font> bold);
    const Font& Get(FontStyle style) const;

private:
    std::array<std::unique_ptr<Font>, 2> faces_;
};

// Folders searched for DejaVuSans*.ttf, in order.
std::vector<std::string> FontSearchDirs(const std::string& firstChoice);

}  // namespace parkade
