#pragma once
// Measures text in a control's font (the system font when the control has
// none), so that controls can lay out their text, place a caret and decide
// whether a character still fits.

#include <string>
#include <string_view>

#include "platform/win/WinTypes.h"

namespace platform {

class Font;

class ControlText {
public:
    explicit ControlText(HFONT font);

    int Width(std::string_view text) const;
    int Height() const;
    // The width of a label as drawn with mnemonics: "&&" shows "&", "&x" shows x underlined.
    int LabelWidth(std::string_view label) const { return Width(WithoutMnemonics(label)); }

private:
    static std::string WithoutMnemonics(std::string_view label);

    const Font* font_;
};

}  // namespace platform
