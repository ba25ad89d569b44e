#pragma once
// Splits one line of resource text into its tokens: words separated by blanks
// and double-quoted strings (with \" and \\ inside). A '#' that starts a token
// begins a comment running to the end of the line.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ResourceToken {
    std::string text;     // a string token without its quotes, escapes resolved
    bool quoted = false;
    int column = 0;       // 1-based column of the token's first character
};

// Returns false with a message in error when the line cannot be split
// (an unterminated string, an unknown escape, a string run into a word).
bool SplitResourceLine(std::string_view line, std::vector<ResourceToken>& tokens, std::string& error);

}  // namespace platform
