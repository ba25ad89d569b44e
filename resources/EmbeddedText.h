#pragma once
// The text files of resources/, built into the program (generated sources).

#include <string_view>

std::string_view EmbeddedResourceText();  // polydra.resources
