/*
 * Shows a modal message box and returns the answer it ended with. The icon, the button template
 * and the layout are worked out before the dialog starts, since placing the buttons, sizing the
 * window and painting all read that one stored layout. The layout itself needs no window, only
 * font metrics and a function that measures text. While the dialog runs, its procedure finds the
 * box object through the window's user data and hands it each message it handles.
 */
#include "platform/dialog/MessageBoxDialog.h"

#include <algorithm>

#include "platform/dialog/ModalDialog.h"
#include "platform/text/Font.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowMetrics.h"

namespace platform {
namespace {

// Label width aside, a button is at least 40 by 14 dialog units, as the
// program's own OK and Cancel buttons are.
constexpr int buttonWidthUnits = 40;
constexpr int buttonHeightUnits = 14;
constexpr int buttonGapUnits = 6;
constexpr int marginXUnits = 8;
constexpr int marginYUnits = 6;
constexpr int iconGapUnits = 6;

// The low four bits of the type choose the buttons and the next four the icon, so 0x24 splits into
// 0x04 and 0x20.
constexpr UINT buttonsMask = 0x000F;
constexpr UINT iconMask = 0x00F0;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_RETRYCANCEL = 0x0005;

// Without a font the default units stay and every character counts as 8 pixels, so "Hello"
// measures 40. With one, the measuring function keeps the bare font pointer, so the font must
// outlive the metrics. Text may take five eighths of the screen: 640 pixels of 1024.
MessageBoxMetrics MetricsOf(const Font* font)
{
    MessageBoxMetrics metrics;
    if (font != nullptr) {
        metrics.units = DialogUnits::Of(*font);
        metrics.lineHeight = font->Height();
        metrics.textWidth = [font](std::string_view text) { return font->TextWidth(text); };
    } else {
        metrics.textWidth = [](std::string_view text) { return static_cast<int>(text.size()) * 8; };
    }
    metrics.maxTextWidth = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
    return metrics;
}

std::vector<std::string> LabelsOf(const std::vector<MessageBoxDialog::Button>& buttons)
{
    std::vector<std::string> labels;
    for (const MessageBoxDialog::Button& button : buttons) labels.emplace_back(button.label);
    return labels;
}

}  // namespace

// With 8 by 16 units the margins are 16 and 12 pixels, a button is 80 by 28 and the gap is 12. Two
// short buttons make a row of 172, so one 16-pixel line of text 100 wide, without an icon, gives a
// client area of 204 by 80 with the buttons starting at 16, 40.
MessageBoxLayout MessageBoxLayout::For(std::string_view text, bool withIcon,
                                       const std::vector<std::string>& buttonLabels, const MessageBoxMetrics& metrics)
{
    const DialogUnits& u = metrics.units;
    const int marginX = u.ToPixelsX(marginXUnits);
    const int marginY = u.ToPixelsY(marginYUnits);
    const int iconSpace = withIcon ? iconSize + u.ToPixelsX(iconGapUnits) : 0;

    MessageBoxLayout layout;
    // The icon and its gap come out of the text's share of the width; the floor of 1 keeps the
    // limit positive on a very narrow screen.
    layout.lines = Lines(text, std::max(1, metrics.maxTextWidth - iconSpace), metrics.textWidth);
    int textWidth = 0;
    // The widest line is measured afresh because a single long word may exceed the wrapping limit,
    // and the box must then grow to hold it.
    for (const std::string& line : layout.lines) textWidth = std::max(textWidth, metrics.textWidth(line));
    const int textHeight = static_cast<int>(layout.lines.size()) * metrics.lineHeight;
    const int contentHeight = std::max(withIcon ? iconSize : 0, textHeight);

    int buttonWidth = u.ToPixelsX(buttonWidthUnits);
    // All buttons share the width of the widest label plus two average characters of padding: a
    // 70-pixel label with a base of 8 makes every button 86 wide.
    for (const std::string& label : buttonLabels)
        buttonWidth = std::max(buttonWidth, metrics.textWidth(label) + 2 * u.baseX);
    const int buttonHeight = u.ToPixelsY(buttonHeightUnits);
    const int gap = u.ToPixelsX(buttonGapUnits);
    const int count = static_cast<int>(buttonLabels.size());
    const int rowWidth = count * buttonWidth + std::max(0, count - 1) * gap;

    layout.clientWidth = std::max(iconSpace + textWidth, rowWidth) + 2 * marginX;
    layout.clientHeight = marginY + contentHeight + marginY + buttonHeight + marginY;
    if (withIcon) layout.icon = Rect::FromSize(marginX, marginY, iconSize, iconSize);
    // Text shorter than the icon is centred beside it; taller text starts at the top margin, level
    // with the icon.
    layout.textOrigin = { marginX + iconSpace, marginY + (contentHeight - textHeight) / 2 };

    const int rowLeft = (layout.clientWidth - rowWidth) / 2;
    const int rowTop = marginY + contentHeight + marginY;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back(Rect::FromSize(rowLeft + i * (buttonWidth + gap), rowTop, buttonWidth, buttonHeight));
    }
    return layout;
}

// Splits at CR, LF or CR LF and wraps each piece on its own. Empty pieces are kept, so "a", two
// LFs and "b" give three lines with a blank one between, a trailing break adds an empty line, and
// empty text still gives one line.
std::vector<std::string> MessageBoxLayout::Lines(std::string_view text, int maxWidth,
                                                 const std::function<int(std::string_view)>& textWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", start);
        Wrap(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), maxWidth,
             textWidth, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;  // CR LF is one break
    }
    return lines;
}

// Greedy: as many words as fit; a word wider than the line stands alone.
void MessageBoxLayout::Wrap(std::string_view line, int maxWidth, const std::function<int(std::string_view)>& textWidth,
                            std::vector<std::string>& lines)
{
    // A line that fits is kept as it is, runs of blanks included; only wrapped lines have those
    // runs reduced to one blank.
    if (textWidth(line) <= maxWidth) {
        lines.emplace_back(line);
        return;
    }
    std::string current;
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t blank = line.find(' ', position);
        std::string_view word = line.substr(position, blank == std::string_view::npos ? std::string_view::npos
                                                                                      : blank - position);
        position = blank == std::string_view::npos ? line.size() : blank + 1;
        if (word.empty()) continue;
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // At 8 pixels a character and a limit of 80, "one two three" needs 104, so "one two" is
        // stored and "three" begins the next line. The check for an empty current line stops an
        // overlong first word from leaving a blank line before it.
        if (!current.empty() && textWidth(candidate) > maxWidth) {
            lines.push_back(current);
            current = std::string(word);
        } else {
            current = candidate;
        }
    }
    lines.push_back(current);
}

MessageBoxDialog::MessageBoxDialog(HWND owner, const char* text, const char* caption, UINT type)
    : owner_(owner), text_(text != nullptr ? text : ""), type_(type), caption_(caption != nullptr ? caption : "Error"),
      buttons_(ButtonsFor(type))
{
}

// The order matters: the layout needs to know whether an icon was really loaded, and the template
// supplies the font to measure with. The dialog receives a pointer to this object, which must stay
// alive until the modal run returns. A negative result is turned into 0.
int MessageBoxDialog::Run()
{
    const char* iconName = IconNameFor(type_);
    icon_ = iconName != nullptr ? LoadIcon(nullptr, iconName) : nullptr;
    DialogTemplate boxTemplate = MakeTemplate();
    layout_ = MessageBoxLayout::For(text_, icon_ != nullptr, LabelsOf(buttons_), MetricsOf(DialogFontOf(boxTemplate)));
    int answer = ModalDialog::Run(boxTemplate, owner_, &MessageBoxDialog::Procedure, reinterpret_cast<LPARAM>(this));
    return std::max(answer, 0);
}

std::vector<MessageBoxDialog::Button> MessageBoxDialog::ButtonsFor(UINT type)
{
    switch (type & buttonsMask) {
    case MB_OKCANCEL: return { { IDOK, "OK" }, { IDCANCEL, "Cancel" } };
    case MB_ABORTRETRYIGNORE: return { { IDABORT, "&Abort" }, { IDRETRY, "&Retry" }, { IDIGNORE, "&Ignore" } };
    case MB_YESNOCANCEL: return { { IDYES, "&Yes" }, { IDNO, "&No" }, { IDCANCEL, "Cancel" } };
    case MB_YESNO: return { { IDYES, "&Yes" }, { IDNO, "&No" } };
    case MB_RETRYCANCEL: return { { IDRETRY, "&Retry" }, { IDCANCEL, "Cancel" } };
    default: return { { IDOK, "OK" } };
    }
}

// What Esc or Close should answer: Cancel where there is such a button, OK for a plain OK box, and
// 0 for sets such as Yes and No, where the user has to choose.
int MessageBoxDialog::EscapeAnswer(UINT type)
{
    for (const Button& button : ButtonsFor(type)) {
        if (button.id == IDCANCEL) return IDCANCEL;
    }
    return (type & buttonsMask) == MB_OK ? IDOK : 0;
}

const char* MessageBoxDialog::IconNameFor(UINT type)
{
    switch (type & iconMask) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return MAKEINTRESOURCE(IDI_QUESTION_ID);
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return MAKEINTRESOURCE(IDI_ASTERISK_ID);
    default: return nullptr;
    }
}

// The buttons' places are set when the box initialises; the template only
// gives their order, ids, texts and styles. Close on the caption is there
// only when it has something to answer.
DialogTemplate MessageBoxDialog::MakeTemplate() const
{
    DialogTemplate boxTemplate;
    boxTemplate.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    if (EscapeAnswer(type_) != 0) boxTemplate.style |= WS_SYSMENU;
    boxTemplate.caption = caption_;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        DialogItemTemplate item;
        item.id = buttons_[i].id;
        item.className = "BUTTON";
        // Only the first button opens a group, so the others join it and the arrow keys can move
        // among them.
        item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP | BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        item.text = buttons_[i].label;
        boxTemplate.items.push_back(item);
    }
    return boxTemplate;
}

// Messages that arrive before WM_INITDIALOG find no box and get the default handling. Returning
// TRUE from WM_INITDIALOG leaves the first focus to the dialog manager. WM_NCDESTROY clears the
// pointer so that nothing later can reach the box through a window that is going away.
INT_PTR MessageBoxDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) SetWindowUserData(dialog, reinterpret_cast<void*>(lParam));
    auto* box = static_cast<MessageBoxDialog*>(GetWindowUserData(dialog));
    if (box == nullptr) return FALSE;
    switch (message) {
    case WM_INITDIALOG: box->Initialise(dialog); return TRUE;
    case WM_PAINT: box->Paint(dialog); return TRUE;
    case WM_COMMAND: box->Command(dialog, LOWORD(wParam)); return TRUE;
    case WM_NCDESTROY: SetWindowUserData(dialog, nullptr); return FALSE;
    default: return FALSE;
    }
}

void MessageBoxDialog::Initialise(HWND dialog)
{
    for (std::size_t i = 0; i < buttons_.size() && i < layout_.buttons.size(); ++i) {
        const Rect& r = layout_.buttons[i];
        MoveWindow(GetDlgItem(dialog, buttons_[i].id), r.left, r.top, r.Width(), r.Height(), FALSE);
    }
    PlaceWindow(dialog);
}

// Centred on the owner's window, or on the screen, and kept on the screen.
void MessageBoxDialog::PlaceWindow(HWND dialog) const
{
    // The layout measures the client area, so the frame is added from the window's actual styles
    // to leave exactly that much room inside.
    const DWORD style = static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE));
    Rect frame =
        FrameMetrics::For(style, exStyle, false).WindowFor(Rect { 0, 0, layout_.clientWidth, layout_.clientHeight });
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT around { 0, 0, screenWidth, screenHeight };
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner != nullptr) GetWindowRect(owner, &around);
    int x = (around.left + around.right - frame.Width()) / 2;
    int y = (around.top + around.bottom - frame.Height()) / 2;
    // A frame 300 wide on a 1024 screen cannot start beyond 724. The limit at 0 is applied last,
    // so a box larger than the screen keeps its top left corner visible.
    x = std::max(0, std::min(x, screenWidth - frame.Width()));
    y = std::max(0, std::min(y, screenHeight - frame.Height()));
    MoveWindow(dialog, x, y, frame.Width(), frame.Height(), FALSE);
}

void MessageBoxDialog::Paint(HWND dialog)
{
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(dialog, &paint);
    if (icon_ != nullptr) DrawIcon(dc, layout_.icon.left, layout_.icon.top, icon_);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    int y = layout_.textOrigin.y;
    const Font* font = Font::System();
    const int lineHeight = font != nullptr ? font->Height() : 16;
    for (const std::string& line : layout_.lines) {
        TextOut(dc, layout_.textOrigin.x, y, line.c_str(), static_cast<int>(line.size()));
        y += lineHeight;
    }
    // The old font goes back before EndPaint, while the device context is still valid.
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    EndPaint(dialog, &paint);
}

void MessageBoxDialog::Command(HWND dialog, int id)
{
    // Esc and Close arrive as IDCANCEL even when there is no Cancel button. An OK box turns that
    // into IDOK; a Yes and No box gets 0, which matches no button below, so the box stays open.
    if (id == IDCANCEL && EscapeAnswer(type_) != IDCANCEL) id = EscapeAnswer(type_);
    for (const Button& button : buttons_) {
        if (button.id == id) {
            EndDialog(dialog, id);
            return;
        }
    }
}

}  // namespace platform

// MessageBox: an owner that is no window counts as none.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
    // The box can live on the stack because Run returns only after the dialog has ended.
    platform::MessageBoxDialog box(owner, text, caption, type);
    return box.Run();
}
