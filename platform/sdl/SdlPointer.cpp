/*
 * Turns cursor images into SDL cursors and sets them as the pointer. SetImage asks CursorFor,
 * which searches shapes_ for an equal image and calls MakeCursor only when there is none. The
 * cursors in shapes_ belong to the object and are freed by its destructor. ScaledCursor stands
 * apart: nothing here calls it, so a caller scales the image before passing it to SetImage.
 */
#include "platform/sdl/SdlPointer.h"

#include <algorithm>

namespace platform {
namespace {

bool SameImage(const CursorImage& a, const CursorImage& b)
{
    return a.width == b.width && a.height == b.height && a.hotX == b.hotX && a.hotY == b.hotY && a.argb == b.argb;
}

// One transparent pixel stands for an image without pixels.
CursorImage Drawable(const CursorImage& image)
{
    bool complete = image.width > 0 && image.height > 0 &&
                    image.argb.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (complete) return image;
    CursorImage blank;
    blank.width = 1;
    blank.height = 1;
    blank.argb = { 0 };
    return blank;
}

SDL_Cursor* MakeCursor(const CursorImage& image)
{
    CursorImage drawable = Drawable(image);
    // The surface borrows the pixels of `drawable`, which must therefore outlive it.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(drawable.argb.data(), drawable.width, drawable.height, 32,
                                                             drawable.width * static_cast<int>(sizeof(std::uint32_t)),
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr) return nullptr;
    // SDL refuses a hot spot outside the image: at width 16, a hotX of 20 becomes 15.
    int hotX = std::clamp(drawable.hotX, 0, drawable.width - 1);
    int hotY = std::clamp(drawable.hotY, 0, drawable.height - 1);
    SDL_Cursor* cursor = SDL_CreateColorCursor(pixels, hotX, hotY);
    SDL_FreeSurface(pixels);
    return cursor;
}

}  // namespace

CursorImage ScaledCursor(const CursorImage& image, int scale)
{
    std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (scale <= 1 || image.width <= 0 || image.height <= 0 || image.argb.size() != count) return image;
    CursorImage scaled;
    scaled.width = image.width * scale;
    scaled.height = image.height * scale;
    scaled.hotX = image.hotX * scale;
    scaled.hotY = image.hotY * scale;
    scaled.argb.reserve(static_cast<std::size_t>(scaled.width) * static_cast<std::size_t>(scaled.height));
    for (int y = 0; y < scaled.height; ++y) {
        // Integer division repeats rows and columns: at scale 2, y 0 and 1 both read row 0, and x
        // 5 reads pixel 2.
        const std::uint32_t* row = image.argb.data() + static_cast<std::size_t>(y / scale) * image.width;
        for (int x = 0; x < scaled.width; ++x) scaled.argb.push_back(row[x / scale]);
    }
    return scaled;
}

SdlPointer::~SdlPointer()
{
    for (Shape& shape : shapes_) {
        if (shape.cursor != nullptr) SDL_FreeCursor(shape.cursor);
    }
}

void SdlPointer::SetVisible(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPointer::SetImage(const CursorImage& image)
{
    // When no cursor could be made, the pointer keeps its present shape.
    if (SDL_Cursor* cursor = CursorFor(image)) SDL_SetCursor(cursor);
}

SDL_Cursor* SdlPointer::CursorFor(const CursorImage& image)
{
    // Compares content, not identity, so an equal image in another object finds the same cursor.
    auto known = std::find_if(shapes_.begin(), shapes_.end(),
                              [&image](const Shape& s) { return SameImage(s.image, image); });
    if (known != shapes_.end()) return known->cursor;
    SDL_Cursor* cursor = MakeCursor(image);
    // A failure is kept too, as nullptr: the same image is not tried again.
    shapes_.push_back({ image, cursor });
    return cursor;
}

Point SdlPointer::Position() const
{
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return { x, y };
}

}  // namespace platform
