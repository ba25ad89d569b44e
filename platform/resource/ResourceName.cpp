/*
 * Holds a resource name as either a number or a text and converts it to and from the system's
 * pointer form. FromWin decides which of the two a pointer means; FromNumber and FromText just
 * store what they are given.
 */
#include "platform/resource/ResourceName.h"

#include <charconv>

#include "platform/base/AsciiText.h"

namespace platform {
namespace {

// "#123" names resource number 123, as the system reads such texts.
bool ReadHashNumber(std::string_view text, WORD& number)
{
    if (text.size() < 2 || text.front() != '#') {
        return false;
    }
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, number);
    // The digits must reach the end of the text: "#12" is number 12, while "#12a" stays a text, as
    // does a number too large for WORD.
    return error == std::errc() && end == last;
}

}  // namespace

ResourceName ResourceName::FromNumber(WORD number)
{
    ResourceName name;
    name.number_ = number;
    return name;
}

// Does not look for a '#', so "#5" given here stays a text, unlike in FromWin.
ResourceName ResourceName::FromText(std::string_view text)
{
    ResourceName name;
    name.isNumber_ = false;
    name.text_ = std::string(text);
    return name;
}

ResourceName ResourceName::FromWin(const char* name)
{
    // Must come before the pointer is read as text, since a number in pointer form is no address.
    // Null is caught here too and becomes number 0.
    if (IS_INTRESOURCE(name)) {
        return FromNumber(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
    }
    std::string_view text(name);
    if (WORD number = 0; ReadHashNumber(text, number)) {
        return FromNumber(number);
    }
    return FromText(text);
}

const char* ResourceName::AsWinName() const
{
    return isNumber_ ? MAKEINTRESOURCE(number_) : text_.c_str();
}

std::string ResourceName::Describe() const
{
    if (!isNumber_) {
        return text_;
    }
    // Built by appends: GCC 12 takes "#" + std::string&& for an overlapping copy (-Wrestrict).
    std::string described(1, '#');
    described += std::to_string(number_);
    return described;
}

bool operator==(const ResourceName& a, const ResourceName& b)
{
    if (a.isNumber_ != b.isNumber_) {
        return false;
    }
    return a.isNumber_ ? a.number_ == b.number_ : EqualsIgnoringAsciiCase(a.text_, b.text_);
}

}  // namespace platform
