#include "config/SetupDialog.h"

#include <cstdint>
#include <string>

#include "config/PasswordChangeDialog.h"
#include "config/SaveFailureReason.h"
#include "platform/framework/Application.h"
#include "platform/win/WinApi.h"
#include "settings/ColourTable.h"
#include "settings/ProfileNumber.h"
#include "settings/SettingsKeys.h"

namespace {

constexpr UINT colourItemHeight = 16;

}  // namespace

FW_RESPONSES(SetupDialog, fw::DialogObject) {
    OnControl(SetupDialog::aboutButton, &SetupDialog::ShowAbout),
    OnControl(SetupDialog::setPasswordButton, &SetupDialog::ChangePassword),
    OnMessage(WM_DRAWITEM, &SetupDialog::DrawColourItem),
    OnMessage(WM_MEASUREITEM, &SetupDialog::MeasureColourItem),
    OnControl(IDOK, &SetupDialog::SaveSettings),
};

SetupDialog::SetupDialog(fw::WindowObject* owner, const char* templateName) : fw::DialogObject(owner, templateName) {}

void SetupDialog::AfterCreate()
{
    LoadSettingsIntoControls();
}

void SetupDialog::LoadSettingsIntoControls()
{
    fw::DialogObject::AfterCreate();
    drawColour = ReadProfileNumber(settingsSection, drawingColorKey, drawingColorDefault, settingsFileName);
    randomColour = GetPrivateProfileInt(settingsSection, randomColorKey, randomColorDefault, settingsFileName) == 1;
    lineStyle = GetPrivateProfileInt(settingsSection, styleKey, styleDefault, settingsFileName) == 1;
    passwordProtected = GetPrivateProfileInt(settingsSection, pwProtectedKey, pwProtectedDefault, settingsFileName) ==
                        1;
    GetPrivateProfileString(settingsSection, passwordKey, passwordDefault, scrambledPassword, passwordBufferSize,
                            settingsFileName);

    FillColourList(colourList, static_cast<COLORREF>(drawColour));
    CheckRadioButton(window, fixedColourButton, randomColourButton,
                     randomColour ? randomColourButton : fixedColourButton);
    CheckRadioButton(window, linesButton, dotsButton, lineStyle ? linesButton : dotsButton);
    CheckDlgButton(window, protectedBox, passwordProtected ? 1 : 0);
}

// The sixteen table colours in table order; a colour from elsewhere gets an
// entry of its own behind them. The entry of the colour is selected.
void SetupDialog::FillColourList(int id, COLORREF colour)
{
    int found = -1;
    for (int k = 1; k <= ColourTable::entryCount; ++k) {
        COLORREF entry = ColourTable::Entry(k);
        SendDlgItemMessage(window, id, CB_ADDSTRING, 0, static_cast<LPARAM>(entry));
        if (entry == colour) found = k - 1;
    }
    if (found == -1) {
        SendDlgItemMessage(window, id, CB_ADDSTRING, 0, static_cast<LPARAM>(colour));
        found = ColourTable::entryCount;
    }
    SendDlgItemMessage(window, id, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

// For a list without strings, CB_GETLBTEXT copies the entry's item data.
void SetupDialog::ReadChosenColour(int id, std::int32_t& destination)
{
    LRESULT index = SendDlgItemMessage(window, id, CB_GETCURSEL, 0, 0);
    if (index < 0) return;
    // A list without strings copies the item's data, pointer-sized on a 64-bit system.
    std::uintptr_t itemData = 0;
    SendDlgItemMessage(window, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&itemData));
    destination = static_cast<std::int32_t>(itemData);
}

void SetupDialog::DrawColourItem(fw::MessageRecord& message)
{
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam);
    if (item->CtlType != ODT_COMBOBOX) return;
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(item->itemData));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
    }
    if (item->itemState & (ODS_FOCUS | ODS_SELECTED)) {
        InflateRect(&item->rcItem, -2, -2);
        DrawFocusRect(item->hDC, &item->rcItem);
    }
}

void SetupDialog::MeasureColourItem(fw::MessageRecord& message)
{
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
    item->itemHeight = colourItemHeight;
}

void SetupDialog::SaveSettings(fw::MessageRecord& message)
{
    ReadChosenColour(colourList, drawColour);
    randomColour = IsDlgButtonChecked(window, randomColourButton) != 0;
    lineStyle = IsDlgButtonChecked(window, linesButton) != 0;
    passwordProtected = IsDlgButtonChecked(window, protectedBox) == 1;
    if (!WriteSettings()) {
        ReportFailedWrite(GetLastError());
        return;
    }
    fw::DialogObject::Ok(message);
}

// All five keys, changed or not, in their fixed order, collected in one batch that
// lands in the file in one replacement: either all of them or, on a failure, none.
bool SetupDialog::WriteSettings()
{
    BeginProfileBatch(settingsFileName);
    WriteProfileNumber(drawingColorKey, drawColour);
    WriteProfileNumber(randomColorKey, randomColour ? 1 : 0);
    WriteProfileNumber(styleKey, lineStyle ? 1 : 0);
    WriteProfileNumber(pwProtectedKey, passwordProtected ? 1 : 0);
    WritePrivateProfileString(settingsSection, passwordKey, scrambledPassword, settingsFileName);
    return CommitProfileBatch(settingsFileName) != FALSE;
}

// Where the settings file is: the profile folder and the file's name.
std::string SetupDialog::SettingsFilePath()
{
    char folder[4096];
    UINT length = GetWindowsDirectory(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) return settingsFileName;
    return std::string(folder) + "/" + settingsFileName;
}

// The dialog stays open with the user's choices, so OK can be tried again.
void SetupDialog::ReportFailedWrite(DWORD error)
{
    std::string text = "The settings could not be saved to\r" + SettingsFilePath() + ".\r" + SaveFailureReason(error) +
                       ".\rTry again, or choose Cancel.";
    MessageBox(window, text.c_str(), "Polydra Setup", MB_OK | MB_ICONHAND);
}

void SetupDialog::ShowAbout(fw::MessageRecord& /*message*/)
{
    fw::TheApplication()->RunModal(new fw::DialogObject(this, "ABOUT"));
}

void SetupDialog::ChangePassword(fw::MessageRecord& /*message*/)
{
    const char* resource = scrambledPassword[0] == '\0' ? "CHPWD2" : "CHPWD";
    fw::TheApplication()->RunModal(new PasswordChangeDialog(this, resource));
}
