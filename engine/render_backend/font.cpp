/*
 * Loads TrueType fonts through stb_truetype and measures and rasterises their glyphs. Load maps a
 * file and FromBytes takes over a buffer; both end in FromImpl, which parses the font and fills
 * the ASCII tables that later lookups rely on. Measurements are kept in font units and scaled to
 * the requested pixel size on each call. FontSet::LoadDefault walks the system's candidates for
 * each weight and keeps the first that loads and covers the interface's characters.
 */
#include "engine/render_backend/font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string_view>

#include "engine/render_backend/font_lookup.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace parkade {

namespace {

// A font file mapped read-only rather than read: only the tables and glyphs the interface
// uses become resident, and those pages are the page cache's, shared with other programs.
struct MappedFile {
    // mmap reports failure with MAP_FAILED, not null, so this is the value that means nothing is
    // mapped.
    void* address = MAP_FAILED;
    size_t size = 0;
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (address != MAP_FAILED) ::munmap(address, size);
    }
    // The size test matters because mmap rejects a length of zero. The descriptor can be closed
    // straight away, as a mapping outlives it. Use one call per object: a second would overwrite
    // the address and lose the first mapping.
    bool Open(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            size = static_cast<size_t>(st.st_size);
            address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
        return address != MAP_FAILED;
    }
};

}  // namespace

struct Font::Impl {
    std::vector<uint8_t> owned;  // the bytes of a font given in memory
    MappedFile mapped;           // or the file it was loaded from
    // Points into either owned or mapped, and info keeps the same pointer, so the bytes must stay
    // put for the life of the font. Handing over the unique_ptr does not move them.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Printable ASCII resolved once: the interface is mostly digits and Latin letters.
    std::array<int, 128> asciiGlyph{};
    // In font units, so one table serves all pixel sizes.
    std::array<int, 128> asciiAdvance{};

    // Returns 0 for a character the font lacks, which HasGlyph tests for; the other methods then
    // measure or draw the font's missing-glyph shape.
    int Glyph(uint32_t cp) const {
        if (cp < 128) return asciiGlyph[cp];
        return stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    }
    float Scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error, int index) {
    auto impl = std::make_unique<Impl>();
    if (!impl->mapped.Open(path)) {
        error = "cannot open font " + path;
        return nullptr;
    }
    impl->bytes = static_cast<const uint8_t*>(impl->mapped.address);
    impl->size = impl->mapped.size;
    // impl is moved from here on, but the font it becomes still owns the mapping.
    auto font = FromImpl(std::move(impl), error, index);
    if (!font) error += " (" + path + ")";
    return font;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> ttf, std::string& error, int index) {
    auto impl = std::make_unique<Impl>();
    impl->owned = std::move(ttf);
    impl->bytes = impl->owned.data();
    impl->size = impl->owned.size();
    return FromImpl(std::move(impl), error, index);
}

// The offset lookup reads a 12-byte header, so shorter data is refused before it. The offset is
// negative when the index names no face in the file.
std::unique_ptr<Font> Font::FromImpl(std::unique_ptr<Impl> impl, std::string& error, int index) {
    int offset = impl->size >= 12 ? stbtt_GetFontOffsetForIndex(impl->bytes, index) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes, offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    for (int c = 0; c < 128; ++c) {
        impl->asciiGlyph[c] = stbtt_FindGlyphIndex(&impl->info, c);
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl->info, impl->asciiGlyph[c], &adv, &lsb);
        impl->asciiAdvance[c] = adv;
    }
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::Ascent(float px) const { return impl_->ascent * impl_->Scale(px); }
float Font::Descent(float px) const { return -impl_->descent * impl_->Scale(px); }
// The descent is stored negative, so subtracting it adds height. With ascent 1900, descent -500,
// no gap and 2000 units per em, 20 pixels scale by 0.01 and give 19 above, 5 below and a line of
// 24.
float Font::LineHeight(float px) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(px);
}

float Font::Advance(uint32_t cp, float px) const {
    int adv = 0;
    if (cp < 128) {
        adv = impl_->asciiAdvance[cp];
    } else {
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, impl_->Glyph(cp), &adv, &lsb);
    }
    return adv * impl_->Scale(px);
}

// An adjustment to add to the left character's Advance, negative when the pair moves closer
// together.
float Font::Kerning(uint32_t left, uint32_t right, float px) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Glyph(left), impl_->Glyph(right)) *
           impl_->Scale(px);
}

bool Font::HasGlyph(uint32_t cp) const { return impl_->Glyph(cp) != 0; }

// stb_truetype's box has y pointing down from the baseline, so the top is negated: a box from -14
// to 2 gives height 16 and top 14.
GlyphBitmap Font::Rasterize(uint32_t cp, float px) const {
    GlyphBitmap g;
    int glyph = impl_->Glyph(cp);
    float s = impl_->Scale(px);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.left = x0;
    g.top = -y0;
    // A space has an empty box; it returns no coverage, and callers still move the pen by Advance.
    if (g.width <= 0 || g.height <= 0) {
        g.width = g.height = 0;
        return g;
    }
    // Rows are packed with no padding, which is why the width is also passed as the stride.
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    stbtt_MakeGlyphBitmap(&impl_->info, g.coverage.data(), g.width, g.height, g.width, s, s,
                          glyph);
    return g;
}

namespace {

// The interface writes Latin text and figures; a face without them (a symbol or script font
// that fontconfig ranks high) would draw empty boxes.
bool CoversInterfaceText(const Font& f) {
    constexpr std::string_view kNeeded = "AZaz09$%";
    for (char c : kNeeded)
        if (!f.HasGlyph(static_cast<unsigned char>(c))) return false;
    return true;
}

// Tries candidates in the order given and returns the first that fits. Each rejected face adds its
// reason, so the final error explains the whole search. The description grows only on success,
// with a comma before the second face.
std::unique_ptr<Font> LoadInterfaceFace(bool bold, std::string& description, std::string& error) {
    const char* weight = bold ? "bold" : "regular";
    std::string why;
    std::vector<FontFace> faces = FontCandidates(kInterfaceFontFamily, bold, why);
    if (faces.empty()) {
        error = std::string("no ") + weight + " font: " + why;
        return nullptr;
    }
    std::string reasons;
    for (const FontFace& face : faces) {
        std::string loadError;
        auto font = Font::Load(face.file, loadError, face.index);
        if (font && CoversInterfaceText(*font)) {
            description += (description.empty() ? "" : ", ") + face.family + " " + face.style +
                           " (" + face.file + ")";
            return font;
        }
        reasons += "; " + (font ? face.file + " lacks Latin letters" : loadError);
    }
    error = std::string("no usable ") + weight + " font among the " +
            std::to_string(faces.size()) + " the system offers" + reasons;
    return nullptr;
}

}  // namespace

// Both weights are required: if bold fails, the regular face already loaded is freed on return.
// Regular goes first, so it also comes first in the description.
std::unique_ptr<FontSet> FontSet::LoadDefault(std::string& error) {
    std::string description;
    auto regular = LoadInterfaceFace(false, description, error);
    if (!regular) return nullptr;
    auto bold = LoadInterfaceFace(true, description, error);
    if (!bold) return nullptr;
    return std::make_unique<FontSet>(std::move(regular), std::move(bold), std::move(description));
}

FontSet::FontSet(std::unique_ptr<Font> regular, std::unique_ptr<Font> bold, std::string description)
    : description_(std::move(description)) {
    faces_[0] = std::move(regular);
    faces_[1] = std::move(bold);
}

// A style other than Bold gets the regular face. The pointer is not checked, so the constructor
// must be given two non-null fonts.
const Font& FontSet::Get(FontStyle style) const {
    return *faces_[style == FontStyle::Bold ? 1 : 0];
}

}  // namespace parkade
