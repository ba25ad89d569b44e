#include "platform/text/Font.h"

#include <utility>

#include "platform/text/FontCache.h"
#include "platform/text/FontFace.h"

namespace platform {

namespace {

// Made on the first call that needs a font, so a run without dialogs loads
// none.
FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

}  // namespace

// "Helv", "MS Sans Serif" and any other name all come out as the
// sans-serif face; only the size and weight choose among fonts.
const Font* Font::Find(std::string_view /*faceName*/, int pointSize, bool bold)
{
    return Cache().Find(pointSize, bold);
}

const Font* Font::System()
{
    return Cache().System();
}

Font::Font(std::unique_ptr<FontFace> face) : face_(std::move(face)) {}

Font::~Font() = default;

int Font::Height() const
{
    return face_->Height();
}
int Font::Ascent() const
{
    return face_->Ascent();
}
int Font::AverageCharWidth() const
{
    return face_->AverageCharWidth();
}
int Font::TextWidth(std::string_view text) const
{
    return face_->TextWidth(text);
}

void Font::Draw(Surface& surface, const Rect& clip, int x, int y, std::string_view text, Pixel colour) const
{
    face_->Draw(surface, clip, x, y, text, colour);
}

}  // namespace platform
