/*
 * Reads the headless command line, prepares the script, the profile folder and the drawing log,
 * and runs a program between the start and the stop of the platform. Options are applied one by
 * one to a HeadlessOptions, and checks that involve several of them wait until the last is read.
 * Most helpers report trouble as a message, "" meaning success, or as nullopt, and RunHeadless
 * turns it into exit status 2. The profile folder and the log belong to RunHeadless and outlive
 * the backend, which exists only within RunProgram.
 */
#include "platform/headless/RunHeadless.h"

#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/headless/GdiLogFile.h"
#include "platform/headless/StateReport.h"
#include "platform/system/Platform.h"
#include "platform/win/WinTypes.h"

namespace platform {

const char* const headlessUsage =
    "usage: [OPTIONS] [-- PROGRAM-ARGS...]\n"
    "  --screen WxH          virtual screen size (default 640x480)\n"
    "  --aspect X:Y          pixel aspect ASPECTX:ASPECTY (default 36:36)\n"
    "  --clock HH:MM:SS.CC   time of day at the start (default 12:00:00.00)\n"
    "  --pointer X,Y         pointer position at the start (default the screen's centre)\n"
    "  --displays WxH+X+Y,...  several displays, the primary first at +0+0 (instead of --screen)\n"
    "  --profile-dir DIR     folder of the profile files (default a new temporary folder)\n"
    "  --script FILE         the script (default standard input)\n"
    "  --gdi-log FILE        log every drawing call to FILE\n";

namespace {

// The largest side of the screen or of a display; ParseSigned also derives its limit for display
// offsets from it.
constexpr int maxScreenSide = 8192;
constexpr int maxAspect = 10000;

// Reads a non-negative decimal int that fills the whole text: "12" passes, while "", "+5", "12px"
// and a number too large for int give nullopt.
std::optional<int> ParseWhole(std::string_view text)
{
    int value = 0;
    // std::from_chars would accept a minus sign, so it is refused here; callers that allow a sign
    // take it off first.
    if (text.empty() || text.front() == '-') return std::nullopt;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Two whole numbers separated by `separator`, as in "640x480".
std::optional<Point> ParsePair(std::string_view text, char separator)
{
    // Splits at the first separator. A second one lands in the second number and fails there, as
    // in "1x2x3".
    std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    std::optional<int> first = ParseWhole(text.substr(0, at));
    std::optional<int> second = ParseWhole(text.substr(at + 1));
    if (!first || !second) return std::nullopt;
    return Point { *first, *second };
}

// A whole number with its sign written, as in "+0" or "-640".
std::optional<int> ParseSigned(std::string_view text)
{
    if (text.size() < 2 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
    std::optional<int> magnitude = ParseWhole(text.substr(1));
    // The limit is 8192 * 8 = 65536 either way, so a corner plus a display's side stays far inside
    // the range of int.
    if (!magnitude || *magnitude > maxScreenSide * 8) return std::nullopt;
    return text.front() == '-' ? -*magnitude : *magnitude;
}

// "WxH+X+Y": a display's size and its top-left corner.
std::optional<Rect> ParseDisplay(std::string_view text)
{
    // The two signs mark where the parts begin: "800x600-800+0" splits into "800x600", "-800" and
    // "+0". A third sign would fall into the last part and make it fail.
    std::size_t sign = text.find_first_of("+-");
    if (sign == std::string_view::npos) return std::nullopt;
    std::size_t second = text.find_first_of("+-", sign + 1);
    if (second == std::string_view::npos) return std::nullopt;
    std::optional<Point> size = ParsePair(text.substr(0, sign), 'x');
    std::optional<int> x = ParseSigned(text.substr(sign, second - sign));
    std::optional<int> y = ParseSigned(text.substr(second));
    if (!size || !x || !y || size->x < 1 || size->y < 1 || size->x > maxScreenSide || size->y > maxScreenSide) {
        return std::nullopt;
    }
    return Rect::FromSize(*x, *y, size->x, size->y);
}

// Appends the displays in the order given and makes the first one's size the screen size. On an
// error the displays already added stay in setup, but ParseHeadlessOptions then discards all the
// options.
std::string ApplyDisplays(const std::string& value, HeadlessSetup& setup)
{
    std::string_view rest = value;
    while (true) {
        std::size_t comma = rest.find(',');
        // Without a comma, the npos length takes all that is left. A trailing comma leaves an
        // empty item, which ParseDisplay refuses.
        std::optional<Rect> display = ParseDisplay(rest.substr(0, comma));
        if (!display) {
            return "--displays: expected WxH+X+Y,... with each side from 1 to " + std::to_string(maxScreenSide) +
                   ", not '" + value + "'";
        }
        // Comparing each new display with those before it covers every pair.
        for (const Rect& other : setup.displays) {
            if (!other.Intersect(*display).IsEmpty()) return "--displays: displays overlap in '" + value + "'";
        }
        setup.displays.push_back(*display);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // The list is not empty here: the loop has either added a display or returned an error.
    const Rect& primary = setup.displays.front();
    if (primary.left != 0 || primary.top != 0) return "--displays: the first display (the primary) must be at +0+0";
    setup.width = primary.Width();
    setup.height = primary.Height();
    return {};
}

// A position, "X,Y"; negative on a display left of or above the primary.
std::optional<Point> ParsePosition(std::string_view text)
{
    std::size_t at = text.find(',');
    if (at == std::string_view::npos) return std::nullopt;
    auto coordinate = [](std::string_view part) -> std::optional<int> {
        // The minus is taken off because ParseWhole refuses it: "-640,10" gives -640 and 10, while
        // "--5,10" still fails.
        bool negative = !part.empty() && part.front() == '-';
        std::optional<int> magnitude = ParseWhole(negative ? part.substr(1) : part);
        if (!magnitude) return std::nullopt;
        return negative ? -*magnitude : *magnitude;
    };
    std::optional<int> x = coordinate(text.substr(0, at));
    std::optional<int> y = coordinate(text.substr(at + 1));
    if (!x || !y) return std::nullopt;
    return Point { *x, *y };
}

// Both characters must be digits, since ParseWhole refuses signs: "07" gives 7, while "7", "-7"
// and "+7" fail.
std::optional<int> ParseTwoDigits(std::string_view text, int max)
{
    if (text.size() != 2) return std::nullopt;
    std::optional<int> value = ParseWhole(text);
    if (!value || *value > max) return std::nullopt;
    return value;
}

// Works by fixed positions: "09:30:15.50" gives 9, 30, 15 and 50. The length is tested first, so
// the indexing stays inside the text.
std::optional<TimeOfDay> ParseClock(std::string_view text)
{
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
    std::optional<int> h = ParseTwoDigits(text.substr(0, 2), 23);
    std::optional<int> m = ParseTwoDigits(text.substr(3, 2), 59);
    std::optional<int> s = ParseTwoDigits(text.substr(6, 2), 59);
    std::optional<int> c = ParseTwoDigits(text.substr(9, 2), 99);
    if (!h || !m || !s || !c) return std::nullopt;
    return TimeOfDay { *h, *m, *s, *c };
}

// Applies one option's value; returns an error message or "".
std::string ApplyOption(std::string_view name, const std::string& value, HeadlessOptions& options)
{
    // A name that matches no branch below would be ignored and count as success, so the caller
    // must have passed it through IsKnownOption.
    HeadlessSetup& setup = options.setup;
    if (name == "--screen") {
        std::optional<Point> size = ParsePair(value, 'x');
        if (!size || size->x < 1 || size->y < 1 || size->x > maxScreenSide || size->y > maxScreenSide) {
            return "--screen: expected WxH, each from 1 to " + std::to_string(maxScreenSide) + ", not '" + value + "'";
        }
        setup.width = size->x;
        setup.height = size->y;
    } else if (name == "--aspect") {
        std::optional<Point> aspect = ParsePair(value, ':');
        if (!aspect || aspect->x < 1 || aspect->y < 1 || aspect->x > maxAspect || aspect->y > maxAspect) {
            return "--aspect: expected X:Y, each from 1 to " + std::to_string(maxAspect) + ", not '" + value + "'";
        }
        setup.aspectX = aspect->x;
        setup.aspectY = aspect->y;
    } else if (name == "--clock") {
        std::optional<TimeOfDay> clock = ParseClock(value);
        if (!clock) return "--clock: expected HH:MM:SS.CC (00:00:00.00 to 23:59:59.99), not '" + value + "'";
        setup.clock = *clock;
    } else if (name == "--pointer") {
        std::optional<Point> pointer = ParsePosition(value);
        if (!pointer) return "--pointer: expected X,Y, not '" + value + "'";
        setup.pointer = pointer;
    } else if (name == "--displays") {
        return ApplyDisplays(value, setup);
    } else if (name == "--profile-dir") {
        options.profileDir = value;
    } else if (name == "--script") {
        options.scriptFile = value;
    } else if (name == "--gdi-log") {
        options.gdiLogFile = value;
    }
    return {};
}

// Needs the final screen and displays, as --pointer may come before --screen or --displays on the
// command line. Without --pointer there is nothing to check.
std::string CheckPointer(const HeadlessSetup& setup)
{
    if (!setup.pointer) return {};
    Point p = *setup.pointer;
    if (setup.OnSomeDisplay(p)) return {};
    if (!setup.displays.empty()) {
        return "--pointer: " + std::to_string(p.x) + "," + std::to_string(p.y) + " is on none of the displays";
    }
    return "--pointer: " + std::to_string(p.x) + "," + std::to_string(p.y) + " is outside the " +
           std::to_string(setup.width) + "x" + std::to_string(setup.height) + " screen";
}

// A new option needs an entry here, a branch in ApplyOption and a line in headlessUsage.
bool IsKnownOption(std::string_view name)
{
    for (std::string_view known :
         { "--screen", "--displays", "--aspect", "--clock", "--pointer", "--profile-dir", "--script", "--gdi-log" }) {
        if (name == known) return true;
    }
    return false;
}

// Returns default options with the message, so nothing of a half-read command line gets out.
ParsedOptions Failure(std::string message)
{
    return { {}, std::move(message) };
}

// Puts one space between arguments and adds no quotes: {"-a", "b c"} becomes "-a b c".
std::string JoinArguments(const std::vector<std::string>& args)
{
    std::string joined;
    for (const std::string& arg : args) {
        if (!joined.empty()) joined += ' ';
        joined += arg;
    }
    return joined;
}

// Reports a failure and returns the exit status for it, so callers can return the result directly.
int Refuse(std::ostream& err, const std::string& message)
{
    err << "headless: " << message << std::endl;
    return 2;
}

// Everything the program runs with; the files are open and the folder exists.
struct RunInputs {
    // The references are to objects held by RunHeadless or its caller, so a RunInputs must not
    // outlive that call.
    const HeadlessOptions& options;
    std::istream& script;
    std::ostream& out;
    std::ostream& err;
    std::string profileDir;
};

int RunProgram(const RunInputs& inputs, ProgramMain program)
{
    // Set before the platform and the program start, so both run with the variable in place. Being
    // declared first, it is destroyed last, and the old value returns after the backend has gone.
    EnvironmentOverride profile("POLYDRA_PROFILE_DIR", inputs.profileDir);
    HeadlessBackend backend(inputs.options.setup, inputs.script, inputs.out, inputs.err);
    backend.SetStateReporter(WriteWindowState);

    StartPlatform(backend);
    // Must live until the program returns, because the program gets a pointer into this string.
    std::string commandLine = JoinArguments(inputs.options.programArgs);
    SetProgramStartup(commandLine, SW_SHOWNORMAL);
    int exitCode = program(commandLine.c_str());
    // A termination code, when there is one, takes precedence over what the program returned; it
    // is read before the platform is stopped.
    std::optional<int> termination = TerminationExitCode();
    StopPlatform();
    return termination.value_or(exitCode);
}

// The folder the profile files go to: the one given, or a new temporary one.
std::optional<std::string> ProfileFolder(const HeadlessOptions& options, std::optional<TemporaryDirectory>& temporary,
                                         std::string& error)
{
    if (options.profileDir) {
        std::error_code failure;
        // The error_code overload does not throw; a missing path simply counts as no folder.
        if (!std::filesystem::is_directory(*options.profileDir, failure)) {
            error = "--profile-dir: '" + *options.profileDir + "' is not a folder";
            return std::nullopt;
        }
        // An absolute path stays right even if the working folder changes during the run.
        return std::filesystem::absolute(*options.profileDir, failure).string();
    }
    // Built inside the caller's optional, so the folder lasts as long as that variable and not
    // just for this call.
    temporary.emplace();
    if (temporary->Path().empty()) {
        error = temporary->Error();
        return std::nullopt;
    }
    return temporary->Path();
}

}  // namespace

ParsedOptions ParseHeadlessOptions(std::span<const std::string> args)
{
    ParsedOptions parsed;
    // The names met so far, for finding repeats and options that exclude each other.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Takes the rest unread, so program arguments may look like options, even like "--"
            // itself.
            parsed.options.programArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg.rfind("--", 0) != 0)
            return Failure("unexpected argument '" + arg + "' (program arguments go after --)");
        // Only the first '=' separates, so "--script=a=b" has the value "a=b". Without one, equals
        // is npos and the name is the whole argument.
        std::size_t equals = arg.find('=');
        std::string name = arg.substr(0, equals);
        if (!IsKnownOption(name)) return Failure("unknown option '" + name + "'");
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, even "--"; advancing i keeps
            // the loop from reading it again as an option.
            value = args[++i];
        } else {
            return Failure(name + ": missing value");
        }
        // Both spellings count as the same option, because the name is cut before '='. This also
        // means ApplyDisplays starts with an empty list.
        if (!seen.insert(name).second) return Failure(name + ": given twice");
        if (value.empty()) return Failure(name + ": empty value");
        if (std::string error = ApplyOption(name, value, parsed.options); !error.empty()) return Failure(error);
    }
    // Both options set the width and height, so with both given the order would decide the result.
    if (seen.contains("--screen") && seen.contains("--displays")) {
        return Failure("--displays: give either --screen or --displays");
    }
    if (std::string error = CheckPointer(parsed.options.setup); !error.empty()) return Failure(error);
    return parsed;
}

// The old value is copied before setenv, which may invalidate the pointer that getenv returned. A
// variable that was not set leaves previous_ empty.
EnvironmentOverride::EnvironmentOverride(std::string name, const std::string& value) : name_(std::move(name))
{
    if (const char* old = ::getenv(name_.c_str())) previous_ = old;
    ::setenv(name_.c_str(), value.c_str(), 1);
}

EnvironmentOverride::~EnvironmentOverride()
{
    // An unset variable and one set to "" are different states; previous_ tells them apart, so
    // each is restored as it was.
    if (previous_) {
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

TemporaryDirectory::TemporaryDirectory()
{
    std::error_code failure;
    std::filesystem::path base = std::filesystem::temp_directory_path(failure);
    // Used when the system names no usable temporary folder.
    if (failure) base = "/tmp";
    std::string pattern = (base / "polydra-headless-XXXXXX").string();
    // mkdtemp makes the folder and replaces the X characters in place, so pattern then holds the
    // real path. On failure path_ stays empty, which marks that there is no folder.
    if (::mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        error_ = "cannot make a folder like " + pattern + ": " + std::strerror(errno);
    }
}

TemporaryDirectory::~TemporaryDirectory()
{
    // Nothing was made, so nothing may be removed.
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload reports trouble without a filesystem exception, which must not leave
    // a destructor; a folder that cannot be removed is left behind silently.
    std::filesystem::remove_all(path_, ignored);
}

int RunHeadless(const std::vector<std::string>& args, ProgramMain program, std::istream& script, std::ostream& out,
                std::ostream& err)
{
    ParsedOptions parsed = ParseHeadlessOptions(args);
    if (!parsed.error.empty()) {
        err << "headless: " << parsed.error << '\n' << headlessUsage << std::flush;
        return 2;
    }
    const HeadlessOptions& options = parsed.options;

    // Declared outside the if so that the stream stays open for the whole run.
    std::ifstream scriptFile;
    if (options.scriptFile) {
        scriptFile.open(*options.scriptFile);
        // Refused before the profile folder is made, so a wrong script name creates nothing on
        // disk.
        if (!scriptFile) return Refuse(err, "--script: cannot open '" + *options.scriptFile + "'");
    }

    // Holds the folder until this function returns, so it is removed after the program has
    // finished and also on the early returns below.
    std::optional<TemporaryDirectory> temporary;
    std::string error;
    std::optional<std::string> profileDir = ProfileFolder(options, temporary, error);
    if (!profileDir) return Refuse(err, error);

    GdiLogFile gdiLog;  // closed after the platform has stopped
    if (options.gdiLogFile) {
        error = gdiLog.Open(*options.gdiLogFile);
        if (!error.empty()) return Refuse(err, "--gdi-log: cannot open '" + *options.gdiLogFile + "': " + error);
    }

    // The two streams share the base std::istream, so the conditional gives a reference to one of
    // them and copies neither.
    RunInputs inputs { options, options.scriptFile ? scriptFile : script, out, err, *profileDir };
    int status = RunProgram(inputs, program);
    if (options.gdiLogFile) {
        // Closed by hand, not left to the destructor, so that a failure can be reported. It then
        // replaces the program's own exit code with 2.
        error = gdiLog.Close();
        if (!error.empty()) return Refuse(err, "--gdi-log: cannot write '" + *options.gdiLogFile + "': " + error);
    }
    return status;
}

int RunHeadless(int argc, char** argv, ProgramMain program)
{
    std::vector<std::string> args;
    // Starts at 1 to leave out the runner's name; with argc 0 or 1 the list is empty and the
    // defaults apply.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunHeadless(args, program, std::cin, std::cout, std::cerr);
}

}  // namespace platform
