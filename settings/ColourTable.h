#pragma once
// ColourTable: the 16 built-in drawing colours, numbered 1 to 16, for the random colour choice
// and the setup dialog's colour list.

#include "platform/win/WinTypes.h"

class ColourTable {
public:
    static constexpr int entryCount = 16;

    // The colour with that number, 1 to 16; any other number is a programming error and aborts.
    static COLORREF Entry(int number);
};
