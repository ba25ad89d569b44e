// `make install` of this build into a temporary DESTDIR, the files it puts
// there, and `make uninstall` taking them away again.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/desktop/ChildProcess.h"

namespace {

using desktop::ChildOptions;
using desktop::ReadFile;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Has to start with a slash, which Installed cuts off. The Uninstall tests spell out "usr/local"
// themselves, so a new prefix has to be changed there too.
const char* const installPrefix = "/usr/local";

// A new empty folder under the temporary folder.
fs::path MakeTemporaryFolder()
{
    // mkdtemp writes the name it chose over the six X's, so it needs a string of its own that it
    // may change.
    std::string pattern = (fs::temp_directory_path() / "polydra-install-XXXXXX").string();
    // An empty path stands for failure; callers check for it before they use the folder.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// `make TARGET` of the project for this build, into DESTDIR; its status, with
// what it wrote on standard error in `errors`. The build is up to date, so
// make install only installs.
std::optional<int> Make(const std::string& target, const fs::path& destination, const fs::path& logs,
                        std::string& errors)
{
    ChildOptions options;
    options.arguments = { "make",
                          "--no-print-directory",
                          "-C",
                          POLYDRA_SOURCE_DIR,
                          target,
                          std::string("INSTALL_BUILD=") + POLYDRA_BUILD_DIR,
                          "DESTDIR=" + destination.string(),
                          std::string("PREFIX=") + installPrefix };
    // A make that runs the tests hands its own job server on; this one is not part of it.
    options.unsetEnvironment = { "MAKEFLAGS", "MFLAGS", "MAKELEVEL" };
    // Named after the target, so that install and uninstall can log to the same folder without
    // sharing files.
    options.outputFile = (logs / (target + ".log")).string();
    options.errorFile = (logs / (target + ".err")).string();
    std::optional<int> status = desktop::RunToEnd(options, 60s);
    // Read whatever the status is, so that a failed check can show what make complained about. A
    // status without a value also fails the callers' comparison with 0.
    errors = ReadFile(options.errorFile);
    return status;
}

// `logs` may be `destination` itself, as in the Install fixture. Tests that list what is left in
// the destination need a separate folder, or they would find the logs there.
std::optional<int> InstallInto(const fs::path& destination, const fs::path& logs, std::string& errors)
{
    return Make("install", destination, logs, errors);
}

// Every file and folder below `root`, as paths relative to it.
std::vector<std::string> EverythingBelow(const fs::path& root)
{
    std::vector<std::string> paths;
    // Throws if `root` does not exist, which fails the calling test instead of passing for an
    // empty folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        paths.push_back(fs::relative(entry.path(), root).string());
    }
    // Directory iteration has no set order; sorting lets callers compare with a fixed list.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The name the saver is listed by, read here from the module definition on its own.
std::string ListedName()
{
    std::ifstream definition(fs::path(POLYDRA_SOURCE_DIR) / "resources" / "polydra.def");
    std::string line;
    std::smatch match;
    // Captures what stands between "SCRNSAVE " and the closing quote: DESCRIPTION 'SCRNSAVE Some
    // Name' gives "Some Name".
    static const std::regex description(R"(^\s*DESCRIPTION\s+'SCRNSAVE ([^']+)')");
    while (std::getline(definition, line)) {
        if (std::regex_search(line, match, description)) return match[1];
    }
    // Also reached when the file cannot be opened, as getline then fails at once.
    return {};
}

// Compares whole lines, where a plain search would also find "Name=X" inside "GenericName=X" or
// "Name=XY".
bool HasLine(const std::string& text, const std::string& line)
{
    std::istringstream lines(text);
    std::string each;
    while (std::getline(lines, each)) {
        if (each == line) return true;
    }
    return false;
}

// Installs once for the whole suite and lets the tests look at the result, so they must leave the
// installed files as they are. GoogleTest makes a new object for each test, which is why the
// folder, the status and the errors are static.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        destination_ = MakeTemporaryFolder();
        // A failure here leaves installStatus_ without a value, so SetUp then fails too.
        ASSERT_FALSE(destination_.empty());
        // The logs go into the destination itself, next to "usr", and are removed together with
        // it.
        installStatus_ = InstallInto(destination_, destination_, installErrors_);
    }

    static void TearDownTestSuite()
    {
        // With an error_code, a failed clean-up does not throw.
        std::error_code ignored;
        if (!destination_.empty()) fs::remove_all(destination_, ignored);
    }

    // A fatal failure in SetUp keeps the test's body from running, so the tests can take a
    // finished install for granted.
    void SetUp() override { ASSERT_EQ(installStatus_, 0) << installErrors_; }

    // Where an installed file is, from its path under the prefix.
    static fs::path Installed(const std::string& path)
    {
        // "bin/polydra" becomes "usr/local/bin/polydra" below the destination. The leading slash
        // has to go, because joining a path with an absolute one drops the left side and would
        // lead to the real /usr/local.
        return destination_ / (std::string(installPrefix).substr(1) + "/" + path);
    }

    // Runs a program on an installed file; its status, with what it wrote.
    static std::optional<int> Run(std::vector<std::string> arguments, std::map<std::string, std::string> environment,
                                  std::string& output, std::string& errors)
    {
        ChildOptions options;
        options.arguments = std::move(arguments);
        options.setEnvironment = std::move(environment);
        options.outputFile = (destination_ / "run.out").string();
        options.errorFile = (destination_ / "run.err").string();
        std::optional<int> status = desktop::RunToEnd(options, 20s);
        // Both files are read back before returning, since the next call uses the same two names.
        output = ReadFile(options.outputFile);
        errors = ReadFile(options.errorFile);
        return status;
    }

    static inline fs::path destination_;
    static inline std::optional<int> installStatus_;
    static inline std::string installErrors_;
};

TEST_F(Install, PutsEveryFileUnderThePrefixInDestdir)
{
    for (const char* program : { "bin/polydra", "bin/polydra-headless" }) {
        fs::path path = Installed(program);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(access(path.c_str(), X_OK), 0) << path << " is not executable";
    }
    for (const char* file : { "share/man/man1/polydra.1", "share/man/man1/polydra-headless.1",
                              "share/xscreensaver/config/polydra.xml", "share/applications/polydra-setup.desktop" }) {
        fs::path path = Installed(file);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        // The lower limit catches a file that was installed empty or nearly so.
        EXPECT_GT(fs::file_size(path), 100u) << path;
    }
}

// Installed programs carry no symbol table and no debugging information.
TEST_F(Install, ProgramsAreStripped)
{
    for (const char* program : { "bin/polydra", "bin/polydra-headless" }) {
        std::string output, errors;
        // -S lists the section headers, and -W keeps each one on a single line.
        ASSERT_EQ(Run({ "readelf", "-S", "-W", Installed(program).string() }, {}, output, errors), 0) << errors;
        // Shows that readelf did list sections. Without it, the two checks for missing names would
        // also pass on empty output.
        EXPECT_NE(output.find(".text"), std::string::npos) << output;
        EXPECT_EQ(output.find(".symtab"), std::string::npos) << program << " keeps its symbol table";
        EXPECT_EQ(output.find(".debug_info"), std::string::npos) << program << " keeps its debugging information";
    }
}

// --help, -h and --version print and end with 0 before a display is opened:
// there is none here, which would end the program with 1. Only the first
// argument counts, so a later --help starts the saver, which finds no display.
TEST_F(Install, HelpAndVersionEndWithZeroWithoutADisplay)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string outputStart;
    };
    // "--version" followed by "/c" still prints the version, since later arguments are not looked
    // at. Options are case-sensitive, so "--HELP" is not taken for help and ends with 1 for want
    // of a display.
    const Case cases[] = {
        { { "--help" }, 0, "usage: polydra " },
        { { "-h" }, 0, "usage: polydra " },
        { { "--version" }, 0, std::string("polydra ") + POLYDRA_VERSION + "\n" },
        { { "--version", "/c" }, 0, std::string("polydra ") + POLYDRA_VERSION + "\n" },
        { { "/s", "--help" }, 1, "" },
        { { "--HELP" }, 1, "" },
    };
    for (const Case& each : cases) {
        std::vector<std::string> arguments = { Installed("bin/polydra").string() };
        arguments.insert(arguments.end(), each.arguments.begin(), each.arguments.end());
        std::string output, errors;
        // The empty values hide the display of the session the tests run in; otherwise the saver
        // could really start.
        std::optional<int> status = Run(arguments, { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" } }, output, errors);
        SCOPED_TRACE(each.arguments.back());
        EXPECT_EQ(status, each.status) << errors;
        // For the rows that end with 1 this compares two empty strings; the check that nothing was
        // printed follows below.
        EXPECT_EQ(output.substr(0, each.outputStart.size()), each.outputStart) << output;
        if (each.status == 0) {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_EQ(output, "");
        }
    }
}

TEST_F(Install, UsageNamesTheModesTheHackOptionsAndTheSettingsFile)
{
    std::string output, errors;
    // The folder is made up. It has to come back as "/some/folder/CONTROL.INI", which shows that
    // the usage works out the path from the environment.
    ASSERT_EQ(Run({ Installed("bin/polydra").string(), "--help" }, { { "POLYDRA_PROFILE_DIR", "/some/folder" } },
                  output, errors),
              0);
    for (const char* mentioned :
         { "/c", "-c", "-root", "-window-id", "XSCREENSAVER_WINDOW", "--version", "-pixel-size", "POLYDRA_SCALE",
           "[Screen Saver.Polydra]", "CONTROL.INI", "/some/folder/CONTROL.INI" }) {
        EXPECT_NE(output.find(mentioned), std::string::npos) << "the usage does not mention " << mentioned << ":\n"
                                                             << output;
    }
}

// The installed program runs: without a display it says so and ends with 1.
TEST_F(Install, InstalledProgramRuns)
{
    std::string output, errors;
    std::optional<int> status = Run({ Installed("bin/polydra").string() },
                                    { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" } }, output, errors);
    EXPECT_EQ(status, 1);
    // rfind from position 0 can match only at the start. The reason after the last colon is left
    // open.
    EXPECT_EQ(errors.rfind("polydra: cannot open a display: ", 0), 0u) << errors;
}

TEST_F(Install, ManualPageRendersWithoutWarnings)
{
    std::string output, errors;
    // -l takes the page as a local file instead of searching for an installed one. The environment
    // fixes the width, turns off a MAN_KEEP_FORMATTING that may be inherited, and uses cat as
    // pager, so that the output is plain text to search in.
    std::optional<int> status =
        Run({ "man", "--warnings", "-E", "UTF-8", "-l", Installed("share/man/man1/polydra.1").string() },
            { { "MANWIDTH", "80" }, { "MAN_KEEP_FORMATTING", "" }, { "MANPAGER", "cat" }, { "PAGER", "cat" } }, output,
            errors);
    ASSERT_EQ(status, 0) << errors;
    // Warnings go to standard error and need not change the status, so a status of 0 is not
    // enough.
    EXPECT_EQ(errors, "");
    // clang-format off
    for (const char* mentioned : { "POLYDRA(1)", "NAME", "SYNOPSIS", "EXIT STATUS", "ENVIRONMENT", "FILES",
                                   "POLYDRA_PROFILE_DIR", "XSCREENSAVER_WINDOW", "-window-id", "CONTROL.INI",
                                   "--help", "--version", "-pixel-size", "POLYDRA_SCALE", "Xft.dpi",
                                   "Drawing Color", "Random Color", "Style", "PWProtected", "Password", "SIGTERM" }) {
        // clang-format on
        EXPECT_NE(output.find(mentioned), std::string::npos) << "the page does not mention " << mentioned;
    }
}

TEST_F(Install, RunnersManualPageRendersWithoutWarnings)
{
    std::string output, errors;
    std::optional<int> status =
        Run({ "man", "--warnings", "-E", "UTF-8", "-l", Installed("share/man/man1/polydra-headless.1").string() },
            { { "MANWIDTH", "80" }, { "MAN_KEEP_FORMATTING", "" }, { "MANPAGER", "cat" }, { "PAGER", "cat" } }, output,
            errors);
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    // The \\n stands for a backslash and an n in the rendered page. troff treats a backslash as
    // the start of an escape, so this piece is found only if the page's source protects it.
    for (const char* mentioned :
         { "POLYDRA-HEADLESS(1)", "SYNOPSIS", "EXIT STATUS", "--screen", "--clock", "--profile-dir", "--script",
           "--gdi-log", "snap", "state", "printf 'wait 2000\\nsnap" }) {
        EXPECT_NE(output.find(mentioned), std::string::npos) << "the page does not mention " << mentioned;
    }
}

TEST_F(Install, XScreenSaverConfigurationNamesTheHackWithTheListedName)
{
    std::string name = ListedName();
    // Fatal, because an empty name would make the check of the label below meaningless.
    ASSERT_NE(name, "") << "no DESCRIPTION 'SCRNSAVE name' in the module definition";
    fs::path path = Installed("share/xscreensaver/config/polydra.xml");
    std::string xml = ReadFile(path.string());
    EXPECT_NE(xml.find("<screensaver name=\"polydra\" _label=\"" + name + "\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<command arg=\"-root\"/>"), std::string::npos) << xml;
    // The % is where XScreenSaver puts the slider's value.
    EXPECT_NE(xml.find("type=\"slider\" arg=\"-pixel-size %\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<_description>"), std::string::npos) << xml;
    // Rules out every @ in the file, not just a leftover variable, so the text itself cannot use
    // that character either.
    EXPECT_EQ(xml.find('@'), std::string::npos) << "a template variable was left: " << xml;

    std::string output, errors;
    // --noout prints no document; the status tells whether the file parses as XML.
    EXPECT_EQ(Run({ "xmllint", "--noout", path.string() }, {}, output, errors), 0) << errors;
}

// XScreenSaver's settings window wraps the description's paragraphs but shows
// the last one as a credits line of its own, unwrapped, as wide as it is: the
// last paragraph is one short "Written by ...; YEAR." line.
TEST_F(Install, XScreenSaverDescriptionEndsWithAShortCreditsLine)
{
    std::string xml = ReadFile(Installed("share/xscreensaver/config/polydra.xml").string());
    std::size_t start = xml.find("<_description>");
    std::size_t end = xml.find("</_description>");
    // Both marks must be found before the positions are used, as substr throws when it starts past
    // the end.
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string description = xml.substr(start + std::strlen("<_description>"),
                                         end - start - std::strlen("<_description>"));
    while (!description.empty() && std::isspace(static_cast<unsigned char>(description.back()))) description.pop_back();
    // The white space at the end is already cut off. Otherwise a blank line before the closing tag
    // would be found here, and the credits would come out empty.
    std::size_t lastBreak = description.rfind("\n\n");
    ASSERT_NE(lastBreak, std::string::npos) << "one paragraph only: " << description;
    std::string credits = description.substr(lastBreak + 2);
    // regex_match has to cover the whole paragraph, and the name may not contain a newline, so a
    // credit spread over two lines fails.
    EXPECT_TRUE(std::regex_match(credits, std::regex(R"(Written by [^\n;]+; [0-9]{4}\.)"))) << '"' << credits << '"';
    EXPECT_LE(credits.size(), 60u) << credits;
}

TEST_F(Install, DesktopEntryOpensTheSetupDialogUnderTheListedName)
{
    std::string entry = ReadFile(Installed("share/applications/polydra-setup.desktop").string());
    // The group header has to be the very first line of the file.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_TRUE(HasLine(entry, "Type=Application")) << entry;
    EXPECT_TRUE(HasLine(entry, "Name=" + ListedName())) << entry;
    // The program is named without a folder, so it is looked up in PATH.
    EXPECT_TRUE(HasLine(entry, "Exec=polydra /c")) << entry;
    EXPECT_EQ(entry.find('@'), std::string::npos) << "a template variable was left: " << entry;
}

// An install of its own, taken away by the manifest that it wrote.
TEST(Uninstall, LeavesNothingOfTheInstallBehind)
{
    fs::path destination = MakeTemporaryFolder();
    // Apart from the destination, so that the list of what is left there shows nothing but the
    // install's own remains.
    fs::path logs = MakeTemporaryFolder();
    ASSERT_FALSE(destination.empty() || logs.empty());
    std::string errors;
    ASSERT_EQ(InstallInto(destination, logs, errors), 0) << errors;
    // Shows that there was something to remove; an install that put nothing there would pass the
    // checks below.
    ASSERT_TRUE(fs::is_regular_file(destination / "usr/local/bin/polydra"));

    // Not fatal, so that the remains are still listed and both folders removed when it fails.
    EXPECT_EQ(Make("uninstall", destination, logs, errors), 0) << errors;

    // Folders count as well: "usr" and "usr/local" were made by the install in a new destination
    // and have to go, while the destination itself stays.
    std::vector<std::string> left = EverythingBelow(destination);
    EXPECT_TRUE(left.empty()) << "left behind: " << ::testing::PrintToString(left);
    EXPECT_TRUE(fs::is_directory(destination)) << "the folder above the prefix is not the uninstaller's";
    std::error_code ignored;
    fs::remove_all(destination, ignored);
    fs::remove_all(logs, ignored);
}

// Other files in the same folders are not the uninstaller's to take.
TEST(Uninstall, KeepsFilesItDidNotInstall)
{
    fs::path destination = MakeTemporaryFolder();
    fs::path logs = MakeTemporaryFolder();
    ASSERT_FALSE(destination.empty() || logs.empty());
    std::string errors;
    ASSERT_EQ(InstallInto(destination, logs, errors), 0) << errors;
    // Lies in a folder that the install has made, as an ofstream creates no folders.
    fs::path other = destination / "usr/local/share/xscreensaver/config/maze.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // uninstall starts.
    std::ofstream(other) << "<screensaver name=\"maze\"/>\n";

    EXPECT_EQ(Make("uninstall", destination, logs, errors), 0) << errors;

    // Only the folders that lead to the foreign file may stay. "bin" and the other folders under
    // "share" are empty by then and have to be gone. The expected list is in the sorted order that
    // EverythingBelow returns.
    EXPECT_EQ(EverythingBelow(destination / "usr/local"),
              (std::vector<std::string> { "share", "share/xscreensaver", "share/xscreensaver/config",
                                          "share/xscreensaver/config/maze.xml" }));
    std::error_code ignored;
    fs::remove_all(destination, ignored);
    fs::remove_all(logs, ignored);
}

}  // namespace
