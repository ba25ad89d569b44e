#pragma once
// Text art for cursors and icons: one character per pixel. '.' is transparent;
// a hex digit 0 to F is that index of the classic palette, opaque. Cursors are
// monochrome and take only '.', '0' (black) and 'F' (white).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PixelArtKind { Cursor, Icon };

// Appends the row's pixels (0xAARRGGBB) to argb. Returns false with a message
// naming the column (row[0] being at firstColumn) when a character is not
// allowed for kind.
bool ReadPixelArtRow(std::string_view row, int firstColumn, PixelArtKind kind, std::vector<std::uint32_t>& argb,
                     std::string& error);

}  // namespace platform
