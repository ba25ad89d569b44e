// Reading the module definition text.

#include <gtest/gtest.h>

#include "platform/resource/ModuleDefinition.h"

namespace {

using platform::ParseModuleDefinition;

TEST(ModuleDefinition, ReadsNameAndDescriptionAndSkipsTheRest)
{
    // Covers keywords in mixed case, CRLF line ends and both uses of a semicolon: after the name
    // it starts a comment, so the name stops at "Saver", while inside quotes it stays part of the
    // description. EXETYPE, EXPORTS and the indented entry must pass without an error.
    platform::ModuleDefinitionResult result = ParseModuleDefinition(
        "; comment\r\n"
        "name  Saver ; the module\r\n"
        "EXETYPE WINDOWS\r\n"
        "EXPORTS\r\n"
        "    Something @1\r\n"
        "Description \"A saver; with a semicolon\"\r\n");
    ASSERT_TRUE(result.Ok()) << result.error->Describe();
    EXPECT_EQ(result.definition.name, "Saver");
    EXPECT_EQ(result.definition.description, "A saver; with a semicolon");
}

struct MalformedDefinition {
    const char* text;
    // When a statement is missing, the expected number is that of the last line, and a closing
    // line break does not start another one: "NAME A\n" gives 1 and empty text gives 0.
    int line;
    const char* message;
};

class MalformedModuleDefinitionTest : public testing::TestWithParam<MalformedDefinition> {};

TEST_P(MalformedModuleDefinitionTest, ReportsTheLine)
{
    platform::ModuleDefinitionResult result = ParseModuleDefinition(GetParam().text);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error->line, GetParam().line);
    EXPECT_NE(result.error->message.find(GetParam().message), std::string::npos) << result.error->Describe();
    // A failure must hand back no half-filled definition: in "NAME A\nNAME B\n" the first name was
    // well formed, yet it must not show here.
    EXPECT_TRUE(result.definition.name.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedModuleDefinitionTest,
                         testing::Values(MalformedDefinition{ "DESCRIPTION 'x'\n", 1, "no NAME" },
                                         MalformedDefinition{ "NAME A\n", 1, "no DESCRIPTION" },
                                         MalformedDefinition{ "", 0, "no NAME" },
                                         MalformedDefinition{ "NAME\nDESCRIPTION 'x'", 1, "NAME without" },
                                         MalformedDefinition{ "NAME A\nNAME B\n", 2, "NAME given twice" },
                                         MalformedDefinition{ "NAME A\nDESCRIPTION x\n", 2, "quoted text" },
                                         MalformedDefinition{ "NAME A\nDESCRIPTION 'x\n", 2, "unterminated" },
                                         MalformedDefinition{ "NAME A\nDESCRIPTION 'x' y\n", 2, "after the" },
                                         MalformedDefinition{ "NAME A\nDESCRIPTION 'x'\nDESCRIPTION 'y'", 3,
                                                              "DESCRIPTION given twice" }));

}  // namespace
