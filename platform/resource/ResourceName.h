#pragma once
// A resource's name: a text, compared without regard to case, or a number,
// as LoadCursor, LoadIcon and the dialog calls receive it (a pointer to text,
// or MAKEINTRESOURCE(number)).

#include <string>
#include <string_view>

#include "platform/win/WinTypes.h"

namespace platform {

class ResourceName {
public:
    ResourceName() = default;  // the number 0, which names nothing
    static ResourceName FromNumber(WORD number);
    static ResourceName FromText(std::string_view text);
    // From the system's form: MAKEINTRESOURCE(n) is the number n, and so is a
    // text "#n"; any other text is a name. A null pointer is the number 0.
    static ResourceName FromWin(const char* name);

    bool IsNumber() const { return isNumber_; }
    WORD Number() const { return number_; }
    const std::string& Text() const { return text_; }

    // The form LoadCursor and LoadIcon take; valid while this object lives.
    const char* AsWinName() const;
    // "SETUP", or "#32515" for a number.
    std::string Describe() const;

    // Texts match without regard to (ASCII) case; a text never matches a number.
    friend bool operator==(const ResourceName& a, const ResourceName& b);

private:
    bool isNumber_ = true;
    WORD number_ = 0;
    std::string text_;
};

}  // namespace platform
