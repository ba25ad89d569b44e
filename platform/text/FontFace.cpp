#include "platform/text/FontFace.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

constexpr FT_UInt dotsPerInch = 96;
constexpr long sizeStep64 = 8;  // 1/8 point
constexpr long smallestSize64 = 4 * 64;
constexpr int farAway = 1 << 24;  // pixels; keeps the pen's arithmetic in range

// Outlines hinted for the pixel grid, vertically only, and anti-aliased: at
// dialog sizes this keeps stems even and letter shapes true, and accents
// stay inside the line. Embedded bitmaps are left alone so that every face
// renders the same way.
constexpr FT_Int32 loadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
constexpr FT_Render_Mode renderMode = FT_RENDER_MODE_LIGHT;

int CeilPixels(FT_Pos value26_6)
{
    return static_cast<int>((value26_6 + 63) >> 6);
}
int RoundPixels(FT_Pos value26_6)
{
    return static_cast<int>((value26_6 + 32) >> 6);
}

// Hinting moves stems to whole pixels; where it pulled two neighbours
// together or apart by half a pixel or more, a pixel is given back.
int SpacingCorrection(const GlyphBitmap& left, const GlyphBitmap& right)
{
    const long drift = left.rsbDelta - right.lsbDelta;
    if (drift > 32) return -1;
    if (drift < -31) return 1;
    return 0;
}

// Bold made from a regular face: strokes a pixel wider at least, as
// thickened system fonts are, and each letter a pixel further apart.
void Embolden(FT_GlyphSlot slot)
{
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    const FT_Pos strength = std::max<FT_Pos>(64, slot->face->size->metrics.x_ppem * 64 / 24);
    FT_Outline_EmboldenXY(&slot->outline, strength, 0);
    slot->advance.x += strength;
}

bool IsControl(unsigned char byte)
{
    return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}

// Takes an 8-bit grey bitmap, the only kind outlines render to here.
void CopyCoverage(const FT_Bitmap& bitmap, GlyphBitmap& glyph)
{
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
    const int stride = std::abs(bitmap.pitch);
    for (int row = 0; row < glyph.height; ++row) {
        const int sourceRow = bitmap.pitch >= 0 ? row : glyph.height - 1 - row;
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * stride;
        std::uint8_t* target = glyph.coverage.data() +
                               static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width);
        std::copy(source, source + glyph.width, target);
    }
}

// Puts a glyph's coverage onto a surface, its top-left pixel at (left, top):
// each covered pixel moves from its present colour toward the text colour in
// proportion to the coverage. Only pixels inside area (which lies inside the
// surface) change.
void BlendGlyph(Surface& surface, const Rect& area, int left, int top, const GlyphBitmap& glyph, Pixel colour)
{
    const Rect target = Rect::FromSize(left, top, glyph.width, glyph.height).Intersect(area);
    for (int y = target.top; y < target.bottom; ++y) {
        const std::uint8_t* coverage = &glyph.At(target.left - left, y - top);
        if (surface.IsIndexed()) {
            // Each blended colour goes through the palette, which may make the surface direct.
            for (int x = target.left; x < target.right; ++x, ++coverage) {
                if (*coverage == 0) continue;
                Pixel blended = BlendPixel(surface.At(x, y), colour, *coverage);
                int index = surface.IndexFor(blended);
                if (index >= 0)
                    surface.IndexRow(y)[x] = static_cast<std::uint8_t>(index);
                else
                    surface.Row(y)[x] = blended;
            }
            continue;
        }
        Pixel* row = surface.Row(y);
        for (int x = target.left; x < target.right; ++x, ++coverage) {
            if (*coverage != 0) row[x] = BlendPixel(row[x], colour, *coverage);
        }
    }
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, const FontFile& file, bool bold, FaceSize size)
{
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    const bool embolden = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    std::unique_ptr<FontFace> result(new FontFace(face, embolden));
    long points64 = size.points64;
    if (!result->SetSize(points64)) return nullptr;
    while (size.maxLineHeight > 0 && result->Height() > size.maxLineHeight && points64 > smallestSize64) {
        points64 -= sizeStep64;
        if (!result->SetSize(points64)) return nullptr;
    }
    result->averageCharWidth_ = result->MeasureAverageCharWidth();
    return result;
}

FontFace::FontFace(FT_Face face, bool embolden) : face_(face), embolden_(embolden), hasKerning_(FT_HAS_KERNING(face)) {}

FontFace::~FontFace()
{
    FT_Done_Face(face_);
}

bool FontFace::SetSize(long points64)
{
    if (FT_Set_Char_Size(face_, 0, points64, dotsPerInch, dotsPerInch) != 0) return false;
    points64_ = points64;
    const FT_Size_Metrics& metrics = face_->size->metrics;
    ascent_ = CeilPixels(metrics.ascender);
    descent_ = CeilPixels(-metrics.descender);
    rendered_.reset();
    pairAdjustments_.assign(256 * 256, unknownAdjustment);
    return true;
}

// Dialog base units come from the mean width of the letters, as the system
// computes it for its own fonts.
int FontFace::MeasureAverageCharWidth() const
{
    const int letters = TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (letters / 26 + 1) / 2;
}

int FontFace::TextWidth(std::string_view text) const
{
    return Layout(text, [](const GlyphBitmap&, int) {});
}

void FontFace::Draw(Surface& surface, const Rect& clip, int x, int y, std::string_view text, Pixel colour) const
{
    if (x < -farAway || x > farAway || y < -farAway || y > farAway) return;  // no line there reaches a surface
    const Rect area = Rect::FromSize(x, y, TextWidth(text), Height()).Intersect(clip).Intersect(surface.Bounds());
    if (area.IsEmpty()) return;
    const int baseline = y + ascent_;
    Layout(text, [&](const GlyphBitmap& glyph, int penX) {
        BlendGlyph(surface, area, x + penX + glyph.left, baseline - glyph.top, glyph, colour);
    });
    surface.MarkChanged(area);
}

template <typename Visit>
int FontFace::Layout(std::string_view text, Visit visit) const
{
    int pen = 0;
    int previous = -1;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const GlyphBitmap* glyph = Glyph(byte);
        if (!glyph) continue;
        if (previous >= 0) pen += PairAdjustment(static_cast<unsigned char>(previous), byte);
        visit(*glyph, pen);
        pen += glyph->advance;
        previous = byte;
    }
    return pen;
}

const GlyphBitmap* FontFace::Glyph(unsigned char byte) const
{
    if (IsControl(byte)) return nullptr;
    if (!rendered_.test(byte)) {
        glyphs_[byte] = Render(byte);  // Latin-1: the byte is the code point
        rendered_.set(byte);
    }
    return &glyphs_[byte];
}

GlyphBitmap FontFace::Render(unsigned long codePoint) const
{
    GlyphBitmap glyph;
    glyph.index = FT_Get_Char_Index(face_, codePoint);
    if (FT_Load_Glyph(face_, glyph.index, loadFlags) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_) Embolden(slot);
    glyph.advance = RoundPixels(slot->advance.x);
    glyph.lsbDelta = slot->lsb_delta;
    glyph.rsbDelta = slot->rsb_delta;
    if (FT_Render_Glyph(slot, renderMode) != 0) return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    CopyCoverage(slot->bitmap, glyph);
    return glyph;
}

int FontFace::PairAdjustment(unsigned char left, unsigned char right) const
{
    std::int8_t& cached = pairAdjustments_[static_cast<std::size_t>(left) * 256 + right];
    if (cached == unknownAdjustment) {
        const GlyphBitmap& a = *Glyph(left);
        const GlyphBitmap& b = *Glyph(right);
        cached = static_cast<std::int8_t>(std::clamp(Kerning(a.index, b.index) + SpacingCorrection(a, b), -127, 127));
    }
    return cached;
}

int FontFace::Kerning(unsigned leftIndex, unsigned rightIndex) const
{
    if (!hasKerning_) return 0;
    FT_Vector kerning {};
    if (FT_Get_Kerning(face_, leftIndex, rightIndex, FT_KERNING_DEFAULT, &kerning) != 0) return 0;
    return RoundPixels(kerning.x);
}

}  // namespace platform
