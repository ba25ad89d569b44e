#pragma once
// The pointer over SDL windows: shown or hidden, and its shape. Each shape is
// made into an SDL cursor once and kept until the backend closes. At a scale
// (DisplayScale.h) the image is scaled to match the program's windows.

#include <SDL.h>

#include <vector>

#include "platform/backend/DisplayBackend.h"

namespace platform {

// The pointer's image at a scale: each pixel N x N and the hot spot at the
// top-left of its pixel's square, so that the pointer is as much larger as
// the program's windows are. The image as it is at scale 1, and for an image
// without all its pixels.
CursorImage ScaledCursor(const CursorImage& image, int scale);

class SdlPointer {
public:
    SdlPointer() = default;
    ~SdlPointer();
    SdlPointer(const SdlPointer&) = delete;
    SdlPointer& operator=(const SdlPointer&) = delete;

    void SetVisible(bool visible);
    // An image that draws nothing gives an invisible pointer.
    void SetImage(const CursorImage& image);
    // In SDL's coordinates (the whole desktop's).
    Point Position() const;

private:
    struct Shape {
        CursorImage image;
        SDL_Cursor* cursor;
    };

    SDL_Cursor* CursorFor(const CursorImage& image);

    std::vector<Shape> shapes_;
};

}  // namespace platform
