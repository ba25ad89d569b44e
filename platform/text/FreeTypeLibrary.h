#pragma once
// Owns one FreeType library instance; every face opened with it must be
// closed before it goes.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    // nullptr when FreeType could not start.
    FT_Library Get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

}  // namespace platform
