#include "platform/dialog/MessageBoxDialog.h"

#include <algorithm>

#include "platform/dialog/DialogFont.h"
#include "platform/dialog/ModalDialog.h"
#include "platform/text/Font.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowMetrics.h"

namespace platform {
namespace {

constexpr UINT kButtonsMask = 0x000F;
constexpr UINT kIconMask = 0x00F0;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_RETRYCANCEL = 0x0005;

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

MessageBoxDialog::MessageBoxDialog(HWND owner, const char* text, const char* caption, UINT type)
    : owner_(owner), text_(text != nullptr ? text : ""), type_(type), caption_(caption != nullptr ? caption : "Error"),
      buttons_(ButtonsFor(type))
{
}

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
    switch (type & kButtonsMask) {
    case MB_OKCANCEL: return { { IDOK, "OK" }, { IDCANCEL, "Cancel" } };
    case MB_ABORTRETRYIGNORE: return { { IDABORT, "&Abort" }, { IDRETRY, "&Retry" }, { IDIGNORE, "&Ignore" } };
    case MB_YESNOCANCEL: return { { IDYES, "&Yes" }, { IDNO, "&No" }, { IDCANCEL, "Cancel" } };
    case MB_YESNO: return { { IDYES, "&Yes" }, { IDNO, "&No" } };
    case MB_RETRYCANCEL: return { { IDRETRY, "&Retry" }, { IDCANCEL, "Cancel" } };
    default: return { { IDOK, "OK" } };
    }
}

int MessageBoxDialog::EscapeAnswer(UINT type)
{
    for (const Button& button : ButtonsFor(type)) {
        if (button.id == IDCANCEL) return IDCANCEL;
    }
    return (type & kButtonsMask) == MB_OK ? IDOK : 0;
}

const char* MessageBoxDialog::IconNameFor(UINT type)
{
    switch (type & kIconMask) {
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
        item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP | BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        item.text = buttons_[i].label;
        boxTemplate.items.push_back(item);
    }
    return boxTemplate;
}

INT_PTR MessageBoxDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) SetWindowUserData(dialog, reinterpret_cast<void*>(lParam));
    auto* box = static_cast<MessageBoxDialog*>(GetWindowUserData(dialog));
    if (box == nullptr) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        box->Initialise(dialog);
        return TRUE;
    case WM_PAINT:
        box->Paint(dialog);
        return TRUE;
    case WM_COMMAND:
        box->Command(dialog, LOWORD(wParam));
        return TRUE;
    case WM_NCDESTROY:
        SetWindowUserData(dialog, nullptr);
        return FALSE;
    default:
        return FALSE;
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
    const DWORD style = static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE));
    Rect frame = FrameMetrics::For(style, exStyle, false).WindowFor(Rect { 0, 0, layout_.clientWidth, layout_.clientHeight });
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT around { 0, 0, screenWidth, screenHeight };
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner != nullptr) GetWindowRect(owner, &around);
    int x = (around.left + around.right - frame.Width()) / 2;
    int y = (around.top + around.bottom - frame.Height()) / 2;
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
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    EndPaint(dialog, &paint);
}

void MessageBoxDialog::Command(HWND dialog, int id)
{
    if (id == IDCANCEL && EscapeAnswer(type_) != IDCANCEL) id = EscapeAnswer(type_);
    for (const Button& button : buttons_) {
        if (button.id == id) {
            EndDialog(dialog, id);
            return;
        }
    }
}

}  // namespace platform
