#pragma once
// The saver as the input tests see it: its settings, its windows and the
// script lines that make its input.

#include <cstring>
#include <random>
#include <string>

#include "settings/PasswordScrambler.h"
#include "tests/reliability/ScreenWindows.h"

namespace reliability {

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 480;
inline constexpr int startX = screenWidth / 2;  // the pointer starts at the screen's centre
inline constexpr int startY = screenHeight / 2;
inline constexpr const char* saverTitle = "ScreenSaver";
inline constexpr const char* promptTitle = "Polydra Screen Saver";
inline constexpr const char* wrongPasswordTitle = "Screen Saver";
inline constexpr int promptPasswordField = 107;

// The settings of a saver protected by this password.
inline std::string ProtectedSettings(const std::string& password)
{
    char scrambled[passwordBufferSize] = {};
    std::strncpy(scrambled, password.c_str(), passwordBufferSize - 1);
    ScramblePassword(scrambled, scrambled);
    return "PWProtected=1\nPassword=" + std::string(scrambled) + "\n";
}

inline std::string MoveLine(int x, int y)
{
    return "move " + std::to_string(x) + " " + std::to_string(y);
}

// Every key a script can press, with and without the modifiers that matter.
inline std::string RandomKey(std::mt19937& random)
{
    static const char* const named[] = { "Return", "Escape", "Tab",   "Shift+Tab", "Space",    "Backspace", "Up",
                                         "Down",   "Left",   "Right", "Home",      "End",      "Delete",    "F1",
                                         "F4",     "F10",    "F12",   "Alt+F4",    "Alt+Space" };
    constexpr int namedCount = sizeof named / sizeof named[0];
    int choice = static_cast<int>(random() % (namedCount + 36 * 2));
    if (choice < namedCount) return std::string("key ") + named[choice];
    choice -= namedCount;
    std::string key(1, choice % 36 < 26 ? static_cast<char>('a' + choice % 36)
                                        : static_cast<char>('0' + choice % 36 - 26));
    static const char* const prefixes[] = { "", "", "", "Shift+", "Alt+", "Ctrl+" };
    return std::string("key ") + prefixes[random() % 6] + key;
}

inline bool PromptOpen()
{
    return !WindowsTitled(promptTitle).empty();
}

}  // namespace reliability
