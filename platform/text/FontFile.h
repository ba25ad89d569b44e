#pragma once
// Where a face lives: a font file and the face's index inside it.

#include <string>

namespace platform {

struct FontFile {
    std::string path;
    int index = 0;
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

}  // namespace platform
