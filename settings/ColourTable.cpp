#include "settings/ColourTable.h"

#include <array>
#include <cstdlib>
#include <string>

#include "platform/base/Check.h"

namespace {

// 0x00BBGGRR: red in the lowest byte.
constexpr std::array<COLORREF, ColourTable::entryCount> entries = {
    0x00FFFFFF,  //  1 white
    0x00000000,  //  2 black
    0x00C0C0C0,  //  3 light grey
    0x00808080,  //  4 dark grey
    0x00FFFF00,  //  5 cyan
    0x00FF00FF,  //  6 magenta
    0x0000FFFF,  //  7 yellow
    0x000000FF,  //  8 red
    0x0000FF00,  //  9 green
    0x00FF0000,  // 10 blue
    0x00800000,  // 11 dark blue
    0x00808000,  // 12 dark cyan
    0x00800080,  // 13 dark magenta
    0x00008080,  // 14 dark yellow
    0x00000080,  // 15 dark red
    0x00008000,  // 16 dark green
};

}  // namespace

COLORREF ColourTable::Entry(int number)
{
    POLYDRA_CHECK(number >= 1 && number <= entryCount,
                  "colour number " + std::to_string(number) + " is not from 1 to " + std::to_string(entryCount));
    return entries[static_cast<std::size_t>(number - 1)];
}
