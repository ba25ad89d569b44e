#pragma once
// FontFace: one FreeType face at one size, with its line metrics and a cache
// of rendered Latin-1 glyphs. Glyphs are rendered on first use; after that,
// measuring and drawing allocate nothing.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/text/FontFile.h"
#include "platform/text/GlyphBitmap.h"

namespace platform {

// A size in 1/64 points at 96 dots per inch. With a line-height limit the
// size is lowered in 1/8 point steps until a line fits in it.
struct FaceSize {
    long points64 = 8 * 64;
    int maxLineHeight = 0;
};

class FontFace {
public:
    // nullptr when the file does not open or does not scale. With bold set
    // and a face that is not bold itself, the strokes are thickened.
    static std::unique_ptr<FontFace> Open(FT_Library library, const FontFile& file, bool bold, FaceSize size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int Ascent() const { return ascent_; }
    int Height() const { return ascent_ + descent_; }
    int AverageCharWidth() const { return averageCharWidth_; }
    long Points64() const { return points64_; }

    int TextWidth(std::string_view text) const;
    void Draw(Surface& surface, const Rect& clip, int x, int y, std::string_view text, Pixel colour) const;

private:
    FontFace(FT_Face face, bool embolden);
    bool SetSize(long points64);
    int MeasureAverageCharWidth() const;
    // nullptr for control bytes, which take no room and draw nothing.
    const GlyphBitmap* Glyph(unsigned char byte) const;
    GlyphBitmap Render(unsigned long codePoint) const;
    // Kerning and hinting's spacing correction between two printable
    // bytes, looked up once per pair.
    int PairAdjustment(unsigned char left, unsigned char right) const;
    int Kerning(unsigned leftIndex, unsigned rightIndex) const;
    // Calls visit(glyph, penX) for each glyph of text; returns the width.
    template <typename Visit>
    int Layout(std::string_view text, Visit visit) const;

    FT_Face face_;
    bool embolden_;
    bool hasKerning_;
    long points64_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int averageCharWidth_ = 0;
    mutable std::array<GlyphBitmap, 256> glyphs_;
    mutable std::bitset<256> rendered_;
    static constexpr std::int8_t unknownAdjustment = -128;
    mutable std::vector<std::int8_t> pairAdjustments_;  // 256 x 256, by byte
};

}  // namespace platform
