#pragma once
// A dialog template: the dialog's frame in dialog units, its style and
// caption, the font it names (only with DS_SETFONT; without it the dialog
// uses the system font) and its controls in template order, which is also
// their order for the Tab key.

#include <optional>
#include <string>
#include <vector>

#include "platform/resource/DialogItemTemplate.h"
#include "platform/resource/ResourceName.h"
#include "platform/win/WinTypes.h"

namespace platform {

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
