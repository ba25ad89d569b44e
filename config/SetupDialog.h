#pragma once
// SetupDialog: the configure-mode main window. A modeless dialog that shows the
// five settings in its controls, opens the About box and the change-password
// dialog, and writes all five settings when OK is pressed. Its colour list is
// an owner-drawn drop-down list of colour swatches.

#include <cstdint>

#include <string>

#include "platform/framework/DialogObject.h"
#include "platform/win/WinTypes.h"
#include "settings/PasswordScrambler.h"

class SetupDialog : public fw::DialogObject {
public:
    static constexpr int fixedColourButton = 121;
    static constexpr int randomColourButton = 122;
    static constexpr int colourList = 107;
    static constexpr int linesButton = 124;
    static constexpr int dotsButton = 125;
    static constexpr int protectedBox = 104;
    static constexpr int setPasswordButton = 105;
    static constexpr int aboutButton = 103;

    SetupDialog(fw::WindowObject* parent, const char* resourceName);

    // The framework's step, then the settings read into the controls.
    void LoadSettingsIntoControls();
    void AfterCreate() override;

    void FillColourList(int id, COLORREF colour);
    void ReadChosenColour(int id, std::int32_t& destination);

    void ShowAbout(fw::MessageRecord& message);
    void ChangePassword(fw::MessageRecord& message);
    void DrawColourItem(fw::MessageRecord& message);
    void MeasureColourItem(fw::MessageRecord& message);
    void SaveSettings(fw::MessageRecord& message);

    std::int32_t drawColour = 0;
    bool passwordProtected = false;
    bool randomColour = false;
    bool lineStyle = false;
    char scrambledPassword[passwordBufferSize] = {};

    FW_DECLARE_RESPONSES(SetupDialog);

private:
    bool WriteSettings();
    void ReportFailedWrite(DWORD error);
    static std::string SettingsFilePath();
};
