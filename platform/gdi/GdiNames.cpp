/*
 * Turns the values of drawing constants into their spelled names through plain switches. The views
 * refer to string literals, so they stay valid for the whole run, and an unlisted value gives an
 * empty view that callers can test for.
 */
#include "platform/gdi/GdiNames.h"

namespace platform {

std::string_view GdiNames::PenStyle(int style)
{
    switch (style) {
    case PS_SOLID: return "PS_SOLID";
    case PS_DASH: return "PS_DASH";
    case PS_DOT: return "PS_DOT";
    case PS_NULL: return "PS_NULL";
    default: return {};
    }
}

std::string_view GdiNames::DeviceCap(int index)
{
    switch (index) {
    case HORZRES: return "HORZRES";
    case VERTRES: return "VERTRES";
    case BITSPIXEL: return "BITSPIXEL";
    case ASPECTX: return "ASPECTX";
    case ASPECTY: return "ASPECTY";
    case ASPECTXY: return "ASPECTXY";
    case LOGPIXELSX: return "LOGPIXELSX";
    case LOGPIXELSY: return "LOGPIXELSY";
    default: return {};
    }
}

std::string_view GdiNames::BackgroundMode(int mode)
{
    switch (mode) {
    case TRANSPARENT: return "TRANSPARENT";
    case OPAQUE: return "OPAQUE";
    default: return {};
    }
}

// Matches a single bit, so a combined format must be split first: DT_CENTER | DT_VCENTER is 1 | 4
// = 5, which equals no case and gives an empty view.
std::string_view GdiNames::DrawTextBit(UINT bit)
{
    switch (bit) {
    case DT_CENTER: return "DT_CENTER";
    case DT_RIGHT: return "DT_RIGHT";
    case DT_VCENTER: return "DT_VCENTER";
    case DT_WORDBREAK: return "DT_WORDBREAK";
    case DT_SINGLELINE: return "DT_SINGLELINE";
    case DT_CALCRECT: return "DT_CALCRECT";
    case DT_NOPREFIX: return "DT_NOPREFIX";
    default: return {};
    }
}

}  // namespace platform
