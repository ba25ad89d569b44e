#pragma once
// MessageBox: a modal box of the dialog manager's own, made from a template
// built here (one push button per answer) and drawn by its own procedure
// (the icon and the text), centred on its owner or on the screen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/DialogBuilder.h"
#include "platform/gfx/Rect.h"
#include "platform/resource/DialogTemplate.h"
#include "platform/win/WinTypes.h"

namespace platform {

// Where a message box puts its parts, in client pixels: the icon at the top
// left, the text beside it (lines broken at carriage returns and line feeds,
// and at blanks where a line would be too wide), and the buttons centred in
// a row below.
struct MessageBoxMetrics {
    DialogUnits units;  // of the font the box draws with
    int lineHeight = 16;
    std::function<int(std::string_view)> textWidth;  // pixels a text takes on a line
    int maxTextWidth = 400;                          // where long lines are broken
};

struct MessageBoxLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    Rect icon;         // empty without an icon
    Point textOrigin;  // the top left of the first line
    std::vector<std::string> lines;
    std::vector<Rect> buttons;  // in the order of the labels given

    static constexpr int iconSize = 32;

    static MessageBoxLayout For(std::string_view text, bool withIcon, const std::vector<std::string>& buttonLabels,
                                const MessageBoxMetrics& metrics);
    // The text's lines: broken at CR, LF and CR LF, and wrapped at blanks to maxWidth.
    static std::vector<std::string> Lines(std::string_view text, int maxWidth,
                                          const std::function<int(std::string_view)>& textWidth);

private:
    static void Wrap(std::string_view line, int maxWidth, const std::function<int(std::string_view)>& textWidth,
                     std::vector<std::string>& lines);
};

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
