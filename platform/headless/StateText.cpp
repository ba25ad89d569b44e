/*
 * Works out the kind of a control and the quoted form of a text from its arguments alone, with no
 * calls to windows. ControlKind matches the class through SameLetters and leaves the style bits of
 * statics and buttons to their own helpers.
 */
#include "platform/headless/StateText.h"

#include <cctype>
#include <cstdio>

namespace platform {
namespace {

bool SameLetters(std::string_view a, std::string_view b)
{
    // Equal sizes are needed before the loop, which indexes b by the length of a.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, hence the casts to
        // unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string StaticKind(DWORD style)
{
    DWORD type = style & 0x1F;
    if (type == SS_ICON) return "icon";
    if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) return "frame";
    return "static";
}

std::string ButtonKind(DWORD style)
{
    // The low four bits are one type number; higher style bits must not reach the cases.
    switch (style & 0xF) {
    case BS_DEFPUSHBUTTON:
        return "defbutton";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return "check";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return "radio";
    case BS_GROUPBOX:
        return "group";
    default:
        return "button";
    }
}

}  // namespace

std::string ControlKind(std::string_view className, DWORD style)
{
    if (SameLetters(className, "Static")) return StaticKind(style);
    if (SameLetters(className, "Edit")) return (style & ES_PASSWORD) ? "password" : "edit";
    if (SameLetters(className, "Button")) return ButtonKind(style);
    if (SameLetters(className, "ComboBox")) return "combo";
    return "other";
}

std::string QuotedText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Escaping the backslash too keeps a typed \x41 distinct from an escaped byte.
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace platform
