#pragma once
// DrawText's lines: the visible text cut into lines at line ends ("\n",
// "\r\n") unless DT_SINGLELINE, and with DT_WORDBREAK also at blanks, so that
// each line fits the width when its words do. A word wider than the width
// keeps a line of its own and is not cut. Blanks at a break are dropped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/WinTypes.h"

namespace platform {

class Font;

// Text with mnemonic prefixes: '&' marks the next character, which is drawn
// underlined, and "&&" stands for one literal '&'. A lone '&' at the end is
// dropped. Every marked character is underlined.
struct MnemonicText {
    std::string visible;                  // the text as drawn, prefixes removed
    std::vector<std::size_t> underlined;  // indices into visible

    // With prefixes off the text is taken as it is.
    static MnemonicText Parse(std::string_view text, bool prefixes);
};

struct TextLine {
    std::size_t begin = 0;  // indices into the laid-out text
    std::size_t end = 0;
    int width = 0;  // in pixels
};

class TextLayout {
public:
    TextLayout(const Font& font, std::string_view text, UINT format, int width);

    const std::vector<TextLine>& Lines() const { return lines_; }
    int Height() const;  // of all lines
    int WidestLine() const;

private:
    void AddParagraph(std::size_t begin, std::size_t end);
    void AddWrapped(std::size_t begin, std::size_t end);
    void AddLine(std::size_t begin, std::size_t end);
    int Width(std::size_t begin, std::size_t end) const;

    const Font& font_;
    std::string_view text_;
    int width_;
    bool wordBreak_;
    std::vector<TextLine> lines_;
};

}  // namespace platform
