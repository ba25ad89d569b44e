#pragma once
// Runs a program on the SDL backend, as `polydra` does: the program's command
// line is its arguments joined with blanks, shown normally. Platform settings
// come from the environment, except the window to draw in that XScreenSaver
// may name with "-window-id ID" (or XSCREENSAVER_WINDOW, see HostWindow.h)
// and the saver's "-pixel-size N".

namespace platform {

using SdlProgramMain = int (*)(const char* commandLine);

// Where the scale of the program's pixels on the display comes from
// (DisplayScale.h): "-pixel-size N" on the command line (the saver: 1 without
// it), or the desktop's scale (the dialogs of configure mode).
enum class ScaleSource { PixelSizeOption, Desktop };

// As main() gets them. With no display to open it prints one line on
// standard error, "NAME: cannot open a display: REASON", and returns 1 (and
// so for a window id or a pixel size it cannot read: "NAME: REASON");
// otherwise the program's exit code, or the platform's when it stopped the
// program.
int RunOnSdl(int argc, char** argv, SdlProgramMain program, ScaleSource scaleSource = ScaleSource::PixelSizeOption);

}  // namespace platform
