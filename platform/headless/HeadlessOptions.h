#pragma once
// The command line of the headless runner: `[OPTIONS] [-- PROGRAM-ARGS...]`.
// HeadlessSetup is what the backend needs; the rest belongs to the runner.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/TimeOfDay.h"
#include "platform/gfx/Rect.h"

namespace platform {

struct HeadlessSetup {
    int width = 640;                        // --screen WxH
    int height = 480;
    int aspectX = 36;                       // --aspect X:Y
    int aspectY = 36;
    TimeOfDay clock { 12, 0, 0, 0 };        // --clock HH:MM:SS.CC
    std::optional<Point> pointer;           // --pointer X,Y; nullopt: the screen's centre
    // --displays WxH+X+Y,...: the primary (the screen, at +0+0) first; empty: the screen alone.
    std::vector<Rect> displays;

    Point PointerStart() const { return pointer.value_or(Point { width / 2, height / 2 }); }
    // Every display, the primary first.
    std::vector<Rect> Displays() const;
    // All displays together: the desktop rectangle.
    Rect Desktop() const;
    bool OnSomeDisplay(Point p) const;
};

struct HeadlessOptions {
    HeadlessSetup setup;
    std::optional<std::string> profileDir;  // --profile-dir DIR; nullopt: a temporary folder
    std::optional<std::string> scriptFile;  // --script FILE; nullopt: the default input
    std::optional<std::string> gdiLogFile;  // --gdi-log FILE
    std::vector<std::string> programArgs;   // everything after "--"
};

struct ParsedOptions {
    HeadlessOptions options;
    std::string error;  // not empty: the command line is bad, and this says why
};

// Parses the arguments after the runner's own name. Options take their value
// as the next argument or after '=' ("--screen 800x600", "--screen=800x600").
ParsedOptions ParseHeadlessOptions(std::span<const std::string> args);

// One line on each option, for messages about a bad command line.
extern const char* const headlessUsage;

}  // namespace platform
