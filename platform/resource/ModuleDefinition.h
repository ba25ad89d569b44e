#pragma once
// A module definition text (.def): the module's name and the description the
// system lists it by. Only NAME and DESCRIPTION are read; every other
// statement is skipped. Keywords match without regard to case; ';' starts a
// comment.
//
//     NAME         POLYDSAV
//     DESCRIPTION  'SCRNSAVE Polydra'

#include <optional>
#include <string>
#include <string_view>

#include "platform/resource/ResourceTextParser.h"

namespace platform {

struct ModuleDefinition {
    std::string name;
    std::string description;
};

struct ModuleDefinitionResult {
    ModuleDefinition definition;
    std::optional<ResourceParseError> error;  // the first problem; definition is then empty

    bool Ok() const { return !error.has_value(); }
};

// Both NAME and DESCRIPTION must be there, once each; the description is
// quoted with ' or ".
ModuleDefinitionResult ParseModuleDefinition(std::string_view text);

}  // namespace platform
