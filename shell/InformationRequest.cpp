/*
 * Answers the arguments that ask about the program with finished text and leaves the printing to
 * the caller. InformationRequested compares the whole argument, case included, and hands over the
 * usage or the version. The usage is fixed text except for the settings path, which is looked up
 * at each call.
 */
#include "shell/InformationRequest.h"

#include "platform/win/WinApi.h"

std::optional<std::string> InformationRequested(std::string_view firstArgument)
{
    if (firstArgument == "--help" || firstArgument == "-h") return UsageText();
    if (firstArgument == "--version") return VersionText();
    return std::nullopt;
}

std::string UsageText()
{
    std::string text = "usage: polydra [ARGUMENT...]            start the saver on the whole screen\n"
                       "       polydra /c | -c                  open the setup dialog\n"
                       "       polydra -root [-window-id ID]    draw in XScreenSaver's window\n"
                       "       polydra [-root] -pixel-size N    show each pixel as N x N (1 to 8)\n"
                       "       polydra --help | -h | --version  print this or the version and end\n"
                       "\n"
                       "Only the first argument chooses the mode: /c or -c exactly, else the saver.\n"
                       "Any key, a button or moving the mouse ends the saver (after the password\n"
                       "when protection is on).\n"
                       "\n"
                       "For XScreenSaver:\n"
                       "  -root            the saver, as XScreenSaver starts its hacks\n"
                       "  -window-id ID    draw in the X window ID (decimal, or hexadecimal after 0x)\n"
                       "                   instead of the one named by XSCREENSAVER_WINDOW\n"
                       "  -pixel-size N    the saver on a screen N times smaller, each pixel N x N\n"
                       "\n"
                       "The setup dialog is shown N times larger at the desktop's scale: POLYDRA_SCALE,\n"
                       "else GDK_SCALE, else 2 from Xft.dpi 192 up.\n"
                       "\n"
                       "Settings: section [Screen Saver.Polydra] of CONTROL.INI in $POLYDRA_PROFILE_DIR,\n"
                       "else $XDG_CONFIG_HOME/polydra, else ~/.config/polydra";
    char folder[4096];
    UINT length = GetWindowsDirectory(folder, sizeof folder);
    // GetWindowsDirectory returns 0 on failure and the size it needs when the buffer is too small.
    // In both cases folder holds no usable path, so the line is left out; 4095 characters is the
    // longest path that fits with its NUL.
    if (length > 0 && length < sizeof folder) text += "\n(here: " + std::string(folder) + "/CONTROL.INI)";
    return text + "\nSee man polydra.\n";
}

std::string VersionText()
{
    // Starting from a std::string lets + join the pieces; two plain literals cannot be added.
    return std::string("polydra ") + POLYDRA_VERSION + "\n";
}
