// Fuzzes the program's five dialogs (the setup dialog, both change-password
// dialogs, the About box and the password prompt) with key and mouse
// sequences, through the whole program on the headless runner. The first byte
// picks the dialog; each later byte (with the bytes it takes) is one step: a
// key, a typed word, a click on a control of the top window, a move or click
// anywhere, or a wait. After every step: each radio pair of the setup dialog
// has exactly one choice, its colour list has a selection, and the focus is
// on an enabled, visible control of the active dialog. A bad script line
// (exit status 2) is a fault of this fuzzer and stops it too.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/RunHeadless.h"
#include "platform/headless/StateReport.h"
#include "shell/ProgramModule.h"
#include "tests/reliability/SaverInput.h"
#include "tests/reliability/ScreenWindows.h"
#include "tests/reliability/SteppedScript.h"

namespace {

using namespace reliability;

constexpr std::size_t maxSteps = 200;
std::filesystem::path profileDir;

struct Opening {
    std::vector<std::string> programArgs;
    std::string settings;
    std::vector<std::string> lines;
    const char* title;
};

const Opening openings[] = {
    { { "/c" }, "", { "wait 20" }, "Polydra Setup" },
    { { "/c" }, "", { "wait 20", "key Alt+s" }, "Change Password" },                        // CHPWD2
    { { "/c" }, ProtectedSettings("old"), { "wait 20", "key Alt+s" }, "Change Password" },  // CHPWD
    { { "/c" }, "", { "wait 20", "key Alt+a" }, "About Polydra Screen Saver" },
    { {}, ProtectedSettings("Lock;Me"), { "wait 20", "key a" }, "Polydra Screen Saver" },  // TYPEPWD
};

const char* const keys[] = {
    "Tab",      "Shift+Tab", "Up",      "Down",      "Left",   "Right", "Space",  "Return",
    "Escape",   "Home",      "End",     "Backspace", "Delete", "F4",    "Alt+F4", "Alt+f",
    "Alt+r",    "Alt+l",     "Alt+d",   "Alt+p",     "Alt+s",  "Alt+a", "Alt+o",  "Alt+n",
    "Alt+Down", "a",         "Shift+z", "1",         "Ctrl+a", "F1",    "Alt+x",  "Shift+Down"
};
const char* const words[] = { "old", "new", "Lock;Me", "x", "A much longer text than any field can show at once" };

void Fail(const std::string& what)
{
    std::cerr << "dialog fuzzer: " << what << "\non the screen:\n";
    platform::WriteWindowState(std::cerr);
    std::abort();
}

void CheckRadioPair(HWND dialog, int first, int second)
{
    UINT checked = IsDlgButtonChecked(dialog, first) + IsDlgButtonChecked(dialog, second);
    if (checked != 1)
        Fail("radio pair " + std::to_string(first) + "/" + std::to_string(second) + " has " + std::to_string(checked) +
             " choices");
}

void CheckInvariants()
{
    for (HWND window : WindowsTitled("Polydra Setup")) {
        if (GetDlgItem(window, 121) == nullptr) continue;  // the failed-write message box
        CheckRadioPair(window, 121, 122);
        CheckRadioPair(window, 124, 125);
        if (SendDlgItemMessage(window, 107, CB_GETCURSEL, 0, 0) < 0) Fail("the colour list has no selection");
    }
    HWND active = GetActiveWindow();
    if (active == nullptr || ClassOf(active) != "#32770") return;
    if (!IsWindowEnabled(active)) Fail("the active dialog is disabled");
    HWND focus = GetFocus();
    if (focus == nullptr) Fail("no focus in the active dialog");
    if (GetParent(focus) != active) Fail("the focus is not on a control of the active dialog");
    if (!IsWindowEnabled(focus) || !IsWindowVisible(focus)) Fail("the focus is on a disabled or hidden control");
}

class StepReader {
public:
    StepReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool More() const { return at_ < size_ && steps_ < maxSteps; }

    std::string NextStep()
    {
        ++steps_;
        std::uint8_t b = Byte();
        if (b < 0xA0) return std::string("key ") + keys[b % std::size(keys)];
        if (b < 0xD8) return ClickControl();
        if (b < 0xF0) return std::string("type ") + words[Byte() % std::size(words)];
        if (b < 0xFE) {
            int x = Byte() * screenWidth / 256;
            int y = Byte() * screenHeight / 256;
            return (b & 1 ? "click " : "move ") + std::to_string(x) + " " + std::to_string(y);
        }
        return "wait " + std::to_string(50 + Byte());
    }

private:
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    std::string ClickControl()
    {
        std::vector<HWND> windows = VisibleTopWindows();
        std::uint8_t choice = Byte();
        if (windows.empty()) return "wait 1";
        std::vector<HWND> controls;
        for (HWND control : ChildrenOf(windows.front()))
            if (IsWindowVisible(control)) controls.push_back(control);
        RECT r = controls.empty() ? RectOf(windows.front()) : RectOf(controls[choice % controls.size()]);
        int x = std::clamp((r.left + r.right) / 2, 0, screenWidth - 1);
        int y = std::clamp((r.top + r.bottom) / 2, 0, screenHeight - 1);
        return "click " + std::to_string(x) + " " + std::to_string(y);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 1;
    std::size_t steps_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "polydra-dialog-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    profileDir = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(profileDir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const Opening& opening = openings[data[0] % std::size(openings)];
    std::ofstream(profileDir / "CONTROL.INI", std::ios::binary | std::ios::trunc) << "[Screen Saver.Polydra]\n"
                                                                                  << opening.settings;

    StepReader steps(data, size);
    std::size_t openingLine = 0;
    bool opened = false;
    SteppedScript script([&]() -> std::optional<std::string> {
        if (openingLine < opening.lines.size()) return opening.lines[openingLine++];
        if (!opened) {
            if (WindowTitled(opening.title) == nullptr)
                Fail(std::string("the dialog \"") + opening.title + "\" did not open");
            opened = true;
        }
        CheckInvariants();
        if (!steps.More()) return std::nullopt;
        return steps.NextStep();
    });
    std::istream input(&script);
    std::vector<std::string> args { "--profile-dir", profileDir.string(), "--" };
    args.insert(args.end(), opening.programArgs.begin(), opening.programArgs.end());
    std::ostringstream out;
    std::ostringstream err;
    int status = platform::RunHeadless(args, &PolydraModuleMain, input, out, err);
    if (status == 2) {
        std::cerr << err.str();
        std::abort();
    }
    return 0;
}
