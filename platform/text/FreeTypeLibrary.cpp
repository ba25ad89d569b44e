/*
 * Starts FreeType on construction and shuts it down only if the start succeeded.
 */
#include "platform/text/FreeTypeLibrary.h"

namespace platform {

FreeTypeLibrary::FreeTypeLibrary()
{
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FreeTypeLibrary::~FreeTypeLibrary()
{
    if (library_) FT_Done_FreeType(library_);
}

}  // namespace platform
