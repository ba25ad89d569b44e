#pragma once
// Reads the text form of resources (dialog templates, cursors, icons; the
// format is described in docs/resources.md) into a ResourceSet. A text that
// does not fit the format gives the first error with its line number and an
// empty set; nothing the text holds makes the parser crash.

#include <optional>
#include <string>
#include <string_view>

#include "platform/resource/ResourceSet.h"

namespace platform {

struct ResourceParseError {
    int line = 0;  // 1-based
    std::string message;

    std::string Describe() const { return "line " + std::to_string(line) + ": " + message; }
};

struct ResourceParseResult {
    ResourceSet resources;  // empty when error is set
    std::optional<ResourceParseError> error;

    bool Ok() const { return !error.has_value(); }
};

ResourceParseResult ParseResourceText(std::string_view text);

// For text built into the program, where a parse error is a bug: prints
// "sourceName:LINE: message" on standard error and aborts.
ResourceSet ParseBuiltInResourceText(std::string_view text, std::string_view sourceName);

}  // namespace platform
