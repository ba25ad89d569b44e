/*
 * Splits text in one pass into the characters to draw and the positions to underline.
 */
#include "platform/gdi/MnemonicText.h"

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
        // The size before the append is the character's index: "E&xit" gives "Exit" and 1.
        if (text[i] != '&') parsed.underlined.push_back(parsed.visible.size());
        parsed.visible += text[i];
    }
    return parsed;
}

}  // namespace platform
