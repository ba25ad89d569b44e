#pragma once
// Shared by the text tests: the three dialog fonts, loaded on first use and
// kept for the run.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/text/Font.h"

namespace texttest {

class TextTest : public ::testing::Test {
protected:
    static const platform::Font& Helv8() { return Require(platform::Font::Find("Helv", 8)); }
    static const platform::Font& SansSerif8() { return Require(platform::Font::Find("MS Sans Serif", 8)); }
    static const platform::Font& SystemFont() { return Require(platform::Font::System()); }

    static const platform::Font& Require(const platform::Font* font)
    {
        if (!font) throw std::runtime_error("font did not load");
        return *font;
    }
};

}  // namespace texttest
