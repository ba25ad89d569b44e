#pragma once
// "&" mnemonics of control texts: "&Fixed:" is chosen with F; "&&" stands for
// a plain '&'.

#include <string_view>

#include "platform/win/WinTypes.h"

namespace platform {

class Mnemonic {
public:
    // The upper-case letter after the first single '&', or 0 when there is none.
    static char Of(std::string_view text);
    // The dialog's first usable control after the focus (wrapping round) whose
    // text has the mnemonic key; nullptr when none has.
    static HWND FindControl(HWND dialog, HWND focus, char key);

private:
    static bool HasPrefixes(HWND control);
};

}  // namespace platform
