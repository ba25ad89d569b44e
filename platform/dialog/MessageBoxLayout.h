#pragma once
// Where a message box puts its parts, in client pixels: the icon at the top
// left, the text beside it (lines broken at carriage returns and line feeds,
// and at blanks where a line would be too wide), and the buttons centred in
// a row below.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/DialogUnits.h"
#include "platform/gfx/Rect.h"

namespace platform {

struct MessageBoxMetrics {
    DialogUnits units;                              // of the font the box draws with
    int lineHeight = 16;
    std::function<int(std::string_view)> textWidth; // pixels a text takes on a line
    int maxTextWidth = 400;                         // where long lines are broken
};

struct MessageBoxLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    Rect icon;                       // empty without an icon
    Point textOrigin;                // the top left of the first line
    std::vector<std::string> lines;
    std::vector<Rect> buttons;       // in the order of the labels given

    static constexpr int kIconSize = 32;

    static MessageBoxLayout For(std::string_view text, bool withIcon, const std::vector<std::string>& buttonLabels,
                                const MessageBoxMetrics& metrics);
    // The text's lines: broken at CR, LF and CR LF, and wrapped at blanks to maxWidth.
    static std::vector<std::string> Lines(std::string_view text, int maxWidth,
                                          const std::function<int(std::string_view)>& textWidth);

private:
    static void Wrap(std::string_view line, int maxWidth, const std::function<int(std::string_view)>& textWidth,
                     std::vector<std::string>& lines);
};

}  // namespace platform
