#pragma once
// A dialog template: the dialog's frame in dialog units, its style and
// caption, the font it names (only with DS_SETFONT; without it the dialog
// uses the system font) and its controls in template order, which is also
// their order for the Tab key.

#include <optional>
#include <string>
#include <vector>

#include "platform/resource/ResourceName.h"
#include "platform/win/WinTypes.h"

namespace platform {

// One control of a dialog template, as the dialog manager creates it: position and size in
// dialog units, the window style, and the text.
struct DialogItemTemplate {
    int id = 0;             // the control identifier; -1 for controls nobody addresses
    std::string className;  // "BUTTON", "EDIT", "STATIC" or "COMBOBOX", always upper case
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;      // the whole window style, WS_CHILD and WS_VISIBLE included
    std::string text;     // the control's text; for an SS_ICON static, the icon's name
    WORD iconNumber = 0;  // an SS_ICON static that names its icon by number (text is then empty)

    // The icon an SS_ICON static shows: by number when one is given, else by its text.
    ResourceName IconName() const
    {
        return iconNumber != 0 ? ResourceName::FromNumber(iconNumber) : ResourceName::FromText(text);
    }
};

struct DialogFont {
    int pointSize = 0;
    std::string faceName;
};

struct DialogTemplate {
    ResourceName name;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    std::string caption;
    std::optional<DialogFont> font;  // present exactly when style has DS_SETFONT
    std::vector<DialogItemTemplate> items;
};

}  // namespace platform
