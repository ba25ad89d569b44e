#pragma once
// Runs a program on the SDL backend, as `polydra` does: the program's command
// line is its arguments joined with blanks, shown normally. Platform settings
// come from the environment, except the window to draw in that XScreenSaver
// may name with "-window-id ID" (or XSCREENSAVER_WINDOW, see HostWindow.h)
// and the saver's "-pixel-size N".

namespace platform {

using SdlProgramMain = int (*)(const char* commandLine);
// Whether the program, started with that command line, locks the screen.
using SdlLockQuery = bool (*)(const char* commandLine);

// Where the scale of the program's pixels on the display comes from
// (DisplayScale.h): "-pixel-size N" on the command line (the saver: 1 without
// it), or the desktop's scale (the dialogs of configure mode).
enum class ScaleSource { PixelSizeOption, Desktop };

// As main() gets them. With no display to open it prints one line on
// standard error, "NAME: cannot open a display: REASON", and returns 1 (and
// so for a window id or a pixel size it cannot read: "NAME: REASON");
// otherwise the program's exit code, or the platform's when it stopped the
// program. X errors and a lost connection end it with one line and status 1
// (see X11ErrorExit.h). A program that `locksScreen` runs as a protected
// saver: under a guardian process that starts it again when it dies (see
// LockGuardian.h), and holding the keyboard and the pointer on X11 (see
// X11ScreenLock.h).
int RunOnSdl(int argc, char** argv, SdlProgramMain program, ScaleSource scaleSource = ScaleSource::PixelSizeOption,
             SdlLockQuery locksScreen = nullptr);

}  // namespace platform
