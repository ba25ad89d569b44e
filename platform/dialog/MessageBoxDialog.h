#pragma once
// MessageBox: a modal box of the dialog manager's own, made from a template
// built here (one push button per answer) and drawn by its own procedure
// (the icon and the text), centred on its owner or on the screen.

#include <string>
#include <vector>

#include "platform/dialog/MessageBoxLayout.h"
#include "platform/resource/DialogTemplate.h"
#include "platform/win/WinTypes.h"

namespace platform {

class MessageBoxDialog {
public:
    struct Button {
        int id;
        const char* label;
    };

    MessageBoxDialog(HWND owner, const char* text, const char* caption, UINT type);

    // The id of the button chosen (IDOK, IDCANCEL, IDYES, IDNO, ...); 0 when
    // the box could not be made or WM_QUIT ended it.
    int Run();

    static std::vector<Button> ButtonsFor(UINT type);
    // What Esc and Close answer: IDCANCEL with a Cancel button, IDOK for a
    // box with OK alone, 0 (nothing happens) otherwise.
    static int EscapeAnswer(UINT type);
    // The system icon of MB_ICONHAND, MB_ICONQUESTION, ...; nullptr for none.
    static const char* IconNameFor(UINT type);

private:
    static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    DialogTemplate MakeTemplate() const;
    void Initialise(HWND dialog);
    void Paint(HWND dialog);
    void Command(HWND dialog, int id);
    void PlaceWindow(HWND dialog) const;

    HWND owner_;
    std::string text_;
    UINT type_;
    std::string caption_;
    std::vector<Button> buttons_;
    HICON icon_ = nullptr;
    MessageBoxLayout layout_;
};

}  // namespace platform
