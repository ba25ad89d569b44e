/*
 * Turns DrawText's string into measured lines. Parse takes out the mnemonic prefixes, and the
 * TextLayout constructor then cuts the visible text into paragraphs and, with word breaking on,
 * into lines of whole words. Each line goes through AddLine, which stores its width, so WidestLine
 * measures nothing again. Line ranges and underline positions index the same visible text, which
 * the layout only views, so that string must outlive it.
 */
#include "platform/gdi/TextLayout.h"

#include <algorithm>

#include "platform/text/Font.h"

namespace platform {

MnemonicText MnemonicText::Parse(std::string_view text, bool prefixes)
{
    MnemonicText parsed;
    if (!prefixes) {
        parsed.visible = text;
        return parsed;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            parsed.visible += text[i];
            continue;
        }
        if (++i == text.size()) break;
        // Taken before the append, so the index is the marked character's own: "a&bc" gives
        // visible "abc" and underlined 1.
        if (text[i] != '&') parsed.underlined.push_back(parsed.visible.size());
        parsed.visible += text[i];
    }
    return parsed;
}

TextLayout::TextLayout(const Font& font, std::string_view text, UINT format, int width)
    : font_(font), text_(text), width_(width), wordBreak_((format & DT_WORDBREAK) != 0)
{
    if (text.empty()) return;
    if (format & DT_SINGLELINE) {
        AddLine(0, text.size());
        return;
    }
    std::size_t begin = 0;
    // With <=, a text that ends in '\n' gets a last empty line: "a\n" sets begin to 2, its size,
    // and adds [2, 2).
    while (begin <= text.size()) {
        std::size_t end = std::min(text.find('\n', begin), text.size());
        std::size_t lineEnd = end > begin && text[end - 1] == '\r' ? end - 1 : end;
        AddParagraph(begin, lineEnd);
        if (end == text.size()) break;
        begin = end + 1;
    }
}

int TextLayout::Height() const
{
    return static_cast<int>(lines_.size()) * font_.Height();
}

int TextLayout::WidestLine() const
{
    int widest = 0;
    for (const TextLine& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

void TextLayout::AddParagraph(std::size_t begin, std::size_t end)
{
    if (wordBreak_)
        AddWrapped(begin, end);
    else
        AddLine(begin, end);
}

// Greedy: each line takes words while they fit.
void TextLayout::AddWrapped(std::size_t begin, std::size_t end)
{
    auto isBlank = [&](std::size_t i) { return text_[i] == ' '; };
    std::size_t lineBegin = begin;
    while (true) {
        std::size_t lineEnd = lineBegin;  // end of the last word that fits
        std::size_t scan = lineBegin;
        while (scan < end) {
            std::size_t wordEnd = scan;
            while (wordEnd < end && isBlank(wordEnd)) ++wordEnd;
            while (wordEnd < end && !isBlank(wordEnd)) ++wordEnd;
            // The first word is taken whatever its width, as lineEnd still equals lineBegin, so
            // each line moves forward. With 10-pixel characters and width 50, "aaa bb" needs 60
            // and the line ends after "aaa".
            if (lineEnd > lineBegin && Width(lineBegin, wordEnd) > width_) break;
            lineEnd = wordEnd;
            scan = wordEnd;
        }
        AddLine(lineBegin, lineEnd);
        lineBegin = lineEnd;
        while (lineBegin < end && isBlank(lineBegin)) ++lineBegin;
        if (lineBegin >= end) return;
    }
}

void TextLayout::AddLine(std::size_t begin, std::size_t end)
{
    lines_.push_back({ begin, end, Width(begin, end) });
}

int TextLayout::Width(std::size_t begin, std::size_t end) const
{
    return font_.TextWidth(text_.substr(begin, end - begin));
}

}  // namespace platform
