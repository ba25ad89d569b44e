#pragma once
// Text with mnemonic prefixes: '&' marks the next character, which is drawn
// underlined, and "&&" stands for one literal '&'. A lone '&' at the end is
// dropped. Every marked character is underlined.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MnemonicText {
    std::string visible;                 // the text as drawn, prefixes removed
    std::vector<std::size_t> underlined; // indices into visible

    // With prefixes off the text is taken as it is.
    static MnemonicText Parse(std::string_view text, bool prefixes);
};

}  // namespace platform
