/*
 * Works out a message box's geometry as plain numbers, without touching a window. For has Lines
 * break the text, measures the result, and derives the client size, the icon, the text origin and
 * the button rectangles from it. Lines cuts the text at line breaks and passes each piece to Wrap,
 * which appends one or more lines to the same vector. Widths come from the caller's textWidth, so
 * it must measure with the font the box draws with.
 */
#include "platform/dialog/MessageBoxLayout.h"

#include <algorithm>

namespace platform {
namespace {

// Label width aside, a button is at least 40 by 14 dialog units, as the
// program's own OK and Cancel buttons are.
constexpr int kButtonWidthUnits = 40;
constexpr int kButtonHeightUnits = 14;
constexpr int kButtonGapUnits = 6;
constexpr int kMarginXUnits = 8;
constexpr int kMarginYUnits = 6;
constexpr int kIconGapUnits = 6;

}  // namespace

MessageBoxLayout MessageBoxLayout::For(std::string_view text, bool withIcon, const std::vector<std::string>& buttonLabels,
                                       const MessageBoxMetrics& metrics)
{
    const DialogUnits& u = metrics.units;
    const int marginX = u.ToPixelsX(kMarginXUnits);
    const int marginY = u.ToPixelsY(kMarginYUnits);
    // The gap counts only together with the icon; without one the text starts right at the margin.
    const int iconSpace = withIcon ? kIconSize + u.ToPixelsX(kIconGapUnits) : 0;

    MessageBoxLayout layout;
    // The icon's space comes out of the text's width, and at least 1 pixel is left however small
    // maxTextWidth is.
    layout.lines = Lines(text, std::max(1, metrics.maxTextWidth - iconSpace), metrics.textWidth);
    int textWidth = 0;
    // A single word can be wider than the limit, so the box is sized from the measured lines and
    // not from maxTextWidth.
    for (const std::string& line : layout.lines) textWidth = std::max(textWidth, metrics.textWidth(line));
    const int textHeight = static_cast<int>(layout.lines.size()) * metrics.lineHeight;
    const int contentHeight = std::max(withIcon ? kIconSize : 0, textHeight);

    int buttonWidth = u.ToPixelsX(kButtonWidthUnits);
    // Every button gets the width of the widest label plus one baseX on each side, so the row is
    // even.
    for (const std::string& label : buttonLabels) buttonWidth = std::max(buttonWidth, metrics.textWidth(label) + 2 * u.baseX);
    const int buttonHeight = u.ToPixelsY(kButtonHeightUnits);
    const int gap = u.ToPixelsX(kButtonGapUnits);
    const int count = static_cast<int>(buttonLabels.size());
    // Three buttons of 80 with gaps of 12 take 3 * 80 + 2 * 12 = 264; max keeps the gap count from
    // going negative without buttons.
    const int rowWidth = count * buttonWidth + std::max(0, count - 1) * gap;

    layout.clientWidth = std::max(iconSpace + textWidth, rowWidth) + 2 * marginX;
    layout.clientHeight = marginY + contentHeight + marginY + buttonHeight + marginY;
    if (withIcon) layout.icon = Rect::FromSize(marginX, marginY, kIconSize, kIconSize);
    // Text lower than the icon is centred beside it: one 16-pixel line next to the 32-pixel icon
    // starts 8 pixels below the margin. Taller text gets an offset of 0.
    layout.textOrigin = { marginX + iconSpace, marginY + (contentHeight - textHeight) / 2 };

    const int rowLeft = (layout.clientWidth - rowWidth) / 2;
    const int rowTop = marginY + contentHeight + marginY;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back(Rect::FromSize(rowLeft + i * (buttonWidth + gap), rowTop, buttonWidth, buttonHeight));
    }
    return layout;
}

std::vector<std::string> MessageBoxLayout::Lines(std::string_view text, int maxWidth,
                                                 const std::function<int(std::string_view)>& textWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each break ends a line, even an empty one: "a\r\n\r\nb" gives "a", "" and "b". Empty text
    // gives one empty line, and a break at the very end adds an empty last line.
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", start);
        Wrap(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), maxWidth,
             textWidth, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;  // CR LF is one break
    }
    return lines;
}

// Greedy: as many words as fit; a word wider than the line stands alone.
void MessageBoxLayout::Wrap(std::string_view line, int maxWidth, const std::function<int(std::string_view)>& textWidth,
                            std::vector<std::string>& lines)
{
    // A line that fits keeps its blanks exactly; only wrapped lines are put together again from
    // words.
    if (textWidth(line) <= maxWidth) {
        lines.emplace_back(line);
        return;
    }
    std::string current;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t blank = line.find(' ', position);
        std::string_view word = line.substr(position, blank == std::string_view::npos ? std::string_view::npos : blank - position);
        position = blank == std::string_view::npos ? line.size() : blank + 1;
        // Neighbouring blanks give empty words; skipping them leaves single blanks between the
        // words of a wrapped line.
        if (word.empty()) continue;
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // Without the test for an empty current, a first word that is too wide would put an empty
        // line before itself.
        if (!current.empty() && textWidth(candidate) > maxWidth) {
            lines.push_back(current);
            current = std::string(word);
        } else {
            current = candidate;
        }
    }
    // The last line is still pending here; it is empty if the piece held nothing but blanks.
    lines.push_back(current);
}

}  // namespace platform
