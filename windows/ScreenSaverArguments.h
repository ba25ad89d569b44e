#pragma once
// How Windows starts a screen saver, and the program's command line for it.
//
//   /s                 run the saver
//   /c, /c:HWND, /c H  open the setup dialog (HWND: the window that asked)
//   (nothing)          open the setup dialog, as for a double-clicked .scr
//   /p HWND            draw a preview into a child window of HWND
// The switch letter may be upper or lower case and may follow '-' instead of
// '/'. Anything else is handed to the program as it is: it starts the saver.

#include <cstdint>
#include <string>
#include <string_view>

enum class SaverStartMode { Saver, Setup, Preview };

struct SaverStart {
    SaverStartMode mode = SaverStartMode::Saver;
    std::string programCommandLine;  // what the program's GetCommandLine gives
    std::uintptr_t window = 0;       // the HWND after /c: or /p, 0 when none
};

SaverStart ReadScreenSaverArguments(std::string_view arguments);
