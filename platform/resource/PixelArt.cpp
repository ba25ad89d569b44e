/*
 * Turns one row of text art into pixels by looking each hex digit up in the classic palette and
 * adding full alpha. Pixels go onto the end of argb, so successive calls build a picture row by
 * row.
 */
#include "platform/resource/PixelArt.h"

#include "platform/resource/ClassicPalette.h"

namespace platform {
namespace {

constexpr std::uint32_t opaque = 0xFF000000;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Cursors pass only the indexes for black and white; a lower-case 'f' also gives 15 and is
// accepted.
bool AllowedFor(PixelArtKind kind, int paletteIndex)
{
    return kind == PixelArtKind::Icon || paletteIndex == 0 || paletteIndex == 15;
}

}  // namespace

bool ReadPixelArtRow(std::string_view row, int firstColumn, PixelArtKind kind, std::vector<std::uint32_t>& argb,
                     std::string& error)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        char c = row[i];
        if (c == '.') {
            argb.push_back(0);
            continue;
        }
        int index = HexDigitValue(c);
        if (index < 0 || !AllowedFor(kind, index)) {
            // Pixels of the characters before the bad one stay in argb.
            error = "character '" + std::string(1, c) + "' at column " + std::to_string(firstColumn + static_cast<int>(i)) + " is not " +
                    (kind == PixelArtKind::Icon ? "'.' or a hex digit" : "'.', '0' or 'F'");
            return false;
        }
        // The palette has no alpha of its own: '1' gives 0xFF000000 | 0x800000 = 0xFF800000.
        argb.push_back(opaque | classicPalette[static_cast<std::size_t>(index)]);
    }
    return true;
}

}  // namespace platform
