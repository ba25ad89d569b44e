#pragma once
// Text for dialogs and controls: a face at a size, rasterised with FreeType
// from a font that fontconfig finds. Faces are loaded on first use only.

#include <memory>
#include <string_view>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"

namespace platform {

class FontFace;  // the rasteriser behind a Font

class Font {
public:
    // A dialog font by its template name and size: "Helv" and "MS Sans Serif"
    // give a sans-serif face; anything unknown gives the same sans-serif.
    // Cached for the run. nullptr only when no font file can be found at all.
    static const Font* Find(std::string_view faceName, int pointSize, bool bold = false);
    // The system font (a bold sans-serif), used where a dialog names no font.
    static const Font* System();

    int Height() const;  // ascent plus descent, in pixels
    int Ascent() const;
    int AverageCharWidth() const;  // the width dialog units are based on
    int TextWidth(std::string_view text) const;

    // Draws text with the top-left of its line box at (x, y); only pixels
    // inside clip (surface coordinates) change.
    void Draw(Surface& surface, const Rect& clip, int x, int y, std::string_view text, Pixel colour) const;

    // The face behind this font, and its size.
    const FontFace& Face() const { return *face_; }

    explicit Font(std::unique_ptr<FontFace> face);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    std::unique_ptr<FontFace> face_;
};

}  // namespace platform
