/*
 * Draws text, an icon or a plain shape, chosen by the kind in the low bits of the window style.
 * For an icon the window text is a resource name: it is loaded on creation and again on each text
 * change, and the control is resized to fit. Painting then uses the icon kept in icon_.
 */
#include "platform/controls/StaticControl.h"

#include "platform/controls/ControlPainter.h"
#include "platform/resource/CursorTable.h"
#include "platform/resource/IconImage.h"
#include "platform/resource/ResourceName.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"

namespace platform {
namespace {

constexpr int defaultIconSize = 32;

UINT TextFormat(DWORD style)
{
    UINT format = DT_WORDBREAK;
    // The kinds are numbers, not flags, so the masked value is compared whole; SS_NOPREFIX is a
    // separate bit and is tested by itself.
    switch (style & 0x1F) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    default: format |= DT_LEFT; break;
    }
    if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
    return format;
}

bool IsTextKind(DWORD kind)
{
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT;
}

// The shade of a rectangle or frame kind, and whether it is filled.
Shade ShapeShade(DWORD kind)
{
    switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return Shade::Black;
    case SS_WHITERECT:
    case SS_WHITEFRAME: return Shade::White;
    // The grey kinds end up here.
    default: return Shade::Shadow;
    }
}

bool IsFrameKind(DWORD kind)
{
    return kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME;
}

}  // namespace

HICON LoadIconNamed(const std::string& name)
{
    if (name.empty()) return nullptr;
    ResourceName resource = ResourceName::FromWin(name.c_str());
    HICON icon = LoadIcon(GetProgramInstance(), resource.AsWinName());
    // A null module asks for the system's icons, so a program icon of the same name wins.
    return icon != nullptr ? icon : LoadIcon(nullptr, resource.AsWinName());
}

void StaticControl::OnCreate()
{
    if (Kind() == SS_ICON) LoadIconOfText();
}

void StaticControl::OnTextChanged()
{
    if (Kind() == SS_ICON) LoadIconOfText();
    // Needed even after loading an icon, as one of the same size leaves the window's size
    // unchanged.
    Repaint();
}

std::optional<LRESULT> StaticControl::HitTest() const
{
    // Makes the system offer the mouse to the windows beneath, so clicks pass through the control.
    return HTTRANSPARENT;
}

// Loads the icon and makes the control exactly its size, as the system does.
void StaticControl::LoadIconOfText()
{
    icon_ = LoadIconNamed(Text());
    // On failure the old icon is already gone and the size stays; PaintIcon then shows only the
    // background.
    if (icon_ == nullptr) return;
    const IconImage* image = IconImageOf(icon_);
    int width = image != nullptr ? image->width : defaultIconSize;
    int height = image != nullptr ? image->height : defaultIconSize;
    // The flags make the system ignore the null window and the zero position, so only the size
    // changes.
    SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void StaticControl::Paint(HDC dc, const RECT& client)
{
    const DWORD kind = Kind();
    ControlPainter painter(dc);
    if (IsTextKind(kind)) {
        PaintText(dc, client);
    } else if (kind == SS_ICON) {
        PaintIcon(dc, client);
    } else if (IsFrameKind(kind)) {
        painter.Frame(client, ShapeShade(kind));
    } else if (kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT) {
        painter.Fill(client, ShapeShade(kind));
    }
}

void StaticControl::PaintText(HDC dc, const RECT& client) const
{
    ControlPainter painter(dc);
    painter.Fill(client, Shade::Face);
    painter.Text(Text(), client, TextFormat(Style()), Enabled() ? controlText : controlGrayText);
}

void StaticControl::PaintIcon(HDC dc, const RECT& client) const
{
    // The background comes first, so that it shows through the icon's transparent parts.
    ControlPainter(dc).Fill(client, Shade::Face);
    if (icon_ != nullptr) DrawIcon(dc, 0, 0, icon_);
}

}  // namespace platform
