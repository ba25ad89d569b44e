#pragma once
// System key codes that the display backends report and that WinTypes.h does
// not name (the platform itself never looks at them).

namespace platform {

constexpr unsigned vkClear = 0x0C;
constexpr unsigned vkPause = 0x13;
constexpr unsigned vkCapsLock = 0x14;
constexpr unsigned vkPrintScreen = 0x2C;
constexpr unsigned vkInsert = 0x2D;
constexpr unsigned vkLeftWindows = 0x5B;
constexpr unsigned vkRightWindows = 0x5C;
constexpr unsigned vkApplications = 0x5D;
constexpr unsigned vkNumpad0 = 0x60;
constexpr unsigned vkMultiply = 0x6A;
constexpr unsigned vkAdd = 0x6B;
constexpr unsigned vkSubtract = 0x6D;
constexpr unsigned vkDecimal = 0x6E;
constexpr unsigned vkDivide = 0x6F;
constexpr unsigned vkNumLock = 0x90;
constexpr unsigned vkScrollLock = 0x91;
constexpr unsigned vkSemicolon = 0xBA;
constexpr unsigned vkEquals = 0xBB;
constexpr unsigned vkComma = 0xBC;
constexpr unsigned vkMinus = 0xBD;
constexpr unsigned vkPeriod = 0xBE;
constexpr unsigned vkSlash = 0xBF;
constexpr unsigned vkBackquote = 0xC0;
constexpr unsigned vkLeftBracket = 0xDB;
constexpr unsigned vkBackslash = 0xDC;
constexpr unsigned vkRightBracket = 0xDD;
constexpr unsigned vkQuote = 0xDE;

}  // namespace platform
