/*
 * Finds the control that a typed mnemonic key selects. FindControl goes round the dialog's
 * controls once, starting after the one with the focus, passes over those that are unusable or
 * show '&' literally, and compares the letter Of finds in each text with the upper-cased key. No
 * state is kept between calls; texts and styles are read afresh each time.
 */
#include "platform/dialog/Mnemonic.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/dialog/DialogControls.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

std::string TextOf(HWND control)
{
    int length = GetWindowTextLength(control);
    if (length <= 0) return {};
    // One character more for the terminating zero; the resize below cuts the text to what was
    // really copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

std::string ClassOf(HWND control)
{
    char name[32] = {};
    GetClassName(control, name, sizeof name);
    return name;
}

}  // namespace

char Mnemonic::Of(std::string_view text)
{
    // The bound leaves out a trailing '&', which has no letter after it. In "A&&B&C" the pair is
    // stepped over and the result is 'C'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

HWND Mnemonic::FindControl(HWND dialog, HWND focus, char key)
{
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    // Of returns 0 for a text without a mnemonic, so a zero key would match every such control.
    if (wanted == 0) return nullptr;
    std::vector<HWND> controls = DialogControls::Of(dialog);
    const std::size_t count = controls.size();
    HWND start = DialogControls::ChildHolding(dialog, focus);
    std::size_t from = static_cast<std::size_t>(std::find(controls.begin(), controls.end(), start) - controls.begin());
    // With four controls from becomes 3, and step 1 gives index 0. In an empty dialog the value
    // wraps round, but the loop and its modulo never run.
    if (from == count) from = count - 1;  // no focus inside: begin with the first control
    // The last step comes back to the starting control, so it is chosen only if no other one
    // matches.
    for (std::size_t step = 1; step <= count; ++step) {
        HWND control = controls[(from + step) % count];
        if (!DialogControls::IsUsable(control) || !HasPrefixes(control)) continue;
        if (Of(TextOf(control)) == wanted) return control;
    }
    return nullptr;
}

// Edit fields and combo boxes show their text as typed; SS_NOPREFIX statics
// show '&' as it is.
bool Mnemonic::HasPrefixes(HWND control)
{
    std::string className = ClassOf(control);
    if (strcasecmp(className.c_str(), "EDIT") == 0 || strcasecmp(className.c_str(), "COMBOBOX") == 0) return false;
    if (strcasecmp(className.c_str(), "STATIC") == 0) {
        DWORD style = DialogControls::StyleOf(control);
        // The low five bits are the static's type; left, centred and right-aligned text are 0 to
        // 2, and higher types count as having no mnemonic.
        return (style & SS_NOPREFIX) == 0 && (style & 0x1F) <= SS_RIGHT;
    }
    return true;
}

}  // namespace platform
