#pragma once
// The pointer over SDL windows: shown or hidden, and its shape. Each shape is
// made into an SDL cursor once and kept until the backend closes.

#include <SDL.h>

#include <vector>

#include "platform/backend/DisplayBackend.h"

namespace platform {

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
