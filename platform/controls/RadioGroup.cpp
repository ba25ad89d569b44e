/*
 * Finds a control's group by walking its siblings outwards to the nearest WS_GROUP marks, and
 * moves the check mark within it by messages to the buttons.
 */
#include "platform/controls/RadioGroup.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/win/WinApi.h"

namespace platform {
namespace {

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)); }

bool StartsGroup(HWND window) { return (StyleOf(window) & WS_GROUP) != 0; }

bool IsButtonClass(HWND window)
{
    char name[16] = {};
    GetClassName(window, name, sizeof name);
    std::string_view given(name);
    constexpr std::string_view button = "button";
    // Only the given name is lowered, so the constant must stay in lower case. Names of another
    // length do not match.
    return std::equal(given.begin(), given.end(), button.begin(), button.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

std::vector<HWND> SiblingsOf(HWND control)
{
    std::vector<HWND> siblings;
    HWND parent = GetParent(control);
    if (parent == nullptr) return { control };
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        siblings.push_back(child);
    }
    return siblings;
}

}  // namespace

std::vector<HWND> RadioGroup::Around(HWND control)
{
    std::vector<HWND> siblings = SiblingsOf(control);
    auto at = std::find(siblings.begin(), siblings.end(), control);
    if (at == siblings.end()) return { control };
    // For siblings A, B, C, D with WS_GROUP on A and D, the group around C is A, B, C. With no
    // mark before the control, it begins at the first sibling.
    auto first = at;
    while (first != siblings.begin() && !StartsGroup(*first)) --first;
    // Starts after the control, whose own WS_GROUP would otherwise end the group at once.
    auto last = at + 1;
    while (last != siblings.end() && !StartsGroup(*last)) ++last;
    return { first, last };
}

bool RadioGroup::IsAutoRadioButton(HWND window)
{
    return IsButtonClass(window) && (StyleOf(window) & 0xF) == BS_AUTORADIOBUTTON;
}

void RadioGroup::CheckOnly(HWND button)
{
    for (HWND member : Around(button)) {
        // The group may hold other kinds of control, which must not get this message.
        if (member != button && IsAutoRadioButton(member)) SendMessage(member, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

}  // namespace platform
