/*
 * Checks the two text helpers of the state report: ControlKind, which turns a window class and
 * style into one word, and QuotedText, which makes a string fit for the report. The tests call
 * both directly with plain values, so no window is needed.
 */
#include "platform/headless/StateReport.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(StateText, ControlKindFromClassAndStyle)
{
    struct Case {
        const char* className;
        DWORD style;
        const char* kind;
    };
    // Class names match in any case but only as a whole: "STATIC" is an icon here, while "Buttons"
    // is "other" in spite of its button style. Further bits such as WS_GROUP, WS_TABSTOP or
    // SS_NOPREFIX must not change the kind.
    for (const Case& c : {
             Case { "Static", SS_LEFT, "static" },
             Case { "static", SS_CENTER | SS_NOPREFIX, "static" },
             Case { "Static", SS_RIGHT, "static" },
             Case { "STATIC", SS_ICON, "icon" },
             Case { "Static", SS_BLACKRECT, "frame" },
             Case { "Static", SS_BLACKFRAME | WS_GROUP, "frame" },
             Case { "Static", SS_WHITEFRAME, "frame" },
             Case { "Edit", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, "edit" },
             Case { "Edit", ES_PASSWORD | ES_AUTOHSCROLL, "password" },
             Case { "Button", BS_PUSHBUTTON | WS_TABSTOP, "button" },
             Case { "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, "defbutton" },
             Case { "button", BS_CHECKBOX, "check" },
             Case { "Button", BS_AUTOCHECKBOX, "check" },
             Case { "Button", BS_3STATE, "check" },
             Case { "Button", BS_AUTO3STATE, "check" },
             Case { "Button", BS_RADIOBUTTON, "radio" },
             Case { "Button", BS_AUTORADIOBUTTON | WS_GROUP, "radio" },
             Case { "Button", BS_GROUPBOX, "group" },
             Case { "Button", BS_USERBUTTON, "button" },
             Case { "ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, "combo" },
             Case { "ScreenSaverClass", 0, "other" },
             Case { "Buttons", BS_DEFPUSHBUTTON, "other" },
         }) {
        EXPECT_EQ(ControlKind(c.className, c.style), c.kind) << c.className << " " << c.style;
    }
}

TEST(StateText, QuotesAndEscapes)
{
    EXPECT_EQ(QuotedText(""), "\"\"");
    EXPECT_EQ(QuotedText("&Set Password..."), "\"&Set Password...\"");
    EXPECT_EQ(QuotedText("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
    // Tab, newline, 0x7F and 0xE9 become \x and two uppercase hex digits, so a newline in a
    // control's text does not break the report's line.
    EXPECT_EQ(QuotedText("tab\there\n\x7F\xE9"), "\"tab\\x09here\\x0A\\x7F\\xE9\"");
}

}  // namespace
}  // namespace platform
