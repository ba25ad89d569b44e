// `cmake --install` (what `make install` runs) into a temporary DESTDIR, and
// the files it puts there.

#include <gtest/gtest.h>
#include <sys/stat.h>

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

const char* const kPrefix = "/usr/local";

// The name the saver is listed by, read here from the module definition on its own.
std::string ListedName()
{
    std::ifstream definition(fs::path(POLYDRA_SOURCE_DIR) / "resources" / "polydra.def");
    std::string line;
    std::smatch match;
    static const std::regex description(R"(^\s*DESCRIPTION\s+'SCRNSAVE ([^']+)')");
    while (std::getline(definition, line)) {
        if (std::regex_search(line, match, description)) return match[1];
    }
    return {};
}

bool HasLine(const std::string& text, const std::string& line)
{
    std::istringstream lines(text);
    std::string each;
    while (std::getline(lines, each)) {
        if (each == line) return true;
    }
    return false;
}

class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (fs::temp_directory_path() / "polydra-install-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        destination_ = pattern;
        ChildOptions options;
        options.arguments = { CMAKE_PROGRAM, "--install", POLYDRA_BUILD_DIR, "--prefix", kPrefix };
        options.setEnvironment = { { "DESTDIR", destination_.string() } };
        options.outputFile = (destination_ / "install.log").string();
        options.errorFile = (destination_ / "install.err").string();
        installStatus_ = desktop::RunToEnd(options, 30s);
    }

    static void TearDownTestSuite()
    {
        std::error_code ignored;
        if (!destination_.empty()) fs::remove_all(destination_, ignored);
    }

    void SetUp() override
    {
        ASSERT_EQ(installStatus_, 0) << ReadFile((destination_ / "install.err").string());
    }

    // Where an installed file is, from its path under the prefix.
    static fs::path Installed(const std::string& path) { return destination_ / (std::string(kPrefix).substr(1) + "/" + path); }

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
        output = ReadFile(options.outputFile);
        errors = ReadFile(options.errorFile);
        return status;
    }

    static inline fs::path destination_;
    static inline std::optional<int> installStatus_;
};

TEST_F(Install, PutsEveryFileUnderThePrefixInDestdir)
{
    for (const char* program : { "bin/polydra", "bin/polydra-headless" }) {
        fs::path path = Installed(program);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(access(path.c_str(), X_OK), 0) << path << " is not executable";
    }
    for (const char* file : { "share/man/man1/polydra.1", "share/xscreensaver/config/polydra.xml",
                              "share/applications/polydra-setup.desktop" }) {
        fs::path path = Installed(file);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_GT(fs::file_size(path), 100u) << path;
    }
}

// The installed program runs: without a display it says so and ends with 1.
TEST_F(Install, InstalledProgramRuns)
{
    std::string output, errors;
    std::optional<int> status = Run({ Installed("bin/polydra").string() }, { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" } },
                                    output, errors);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.rfind("polydra: cannot open a display: ", 0), 0u) << errors;
}

TEST_F(Install, ManualPageRendersWithoutWarnings)
{
    std::string output, errors;
    std::optional<int> status = Run({ "man", "--warnings", "-E", "UTF-8", "-l", Installed("share/man/man1/polydra.1").string() },
                                    { { "MANWIDTH", "80" }, { "MAN_KEEP_FORMATTING", "" }, { "MANPAGER", "cat" }, { "PAGER", "cat" } },
                                    output, errors);
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    for (const char* mentioned : { "POLYDRA(1)", "NAME", "SYNOPSIS", "EXIT STATUS", "ENVIRONMENT", "FILES",
                                   "POLYDRA_PROFILE_DIR", "XSCREENSAVER_WINDOW", "-window-id", "CONTROL.INI",
                                   "Drawing Color", "Random Color", "Style", "PWProtected", "Password", "SIGTERM" }) {
        EXPECT_NE(output.find(mentioned), std::string::npos) << "the page does not mention " << mentioned;
    }
}

TEST_F(Install, XScreenSaverConfigurationNamesTheHackWithTheListedName)
{
    std::string name = ListedName();
    ASSERT_NE(name, "") << "no DESCRIPTION 'SCRNSAVE name' in the module definition";
    fs::path path = Installed("share/xscreensaver/config/polydra.xml");
    std::string xml = ReadFile(path.string());
    EXPECT_NE(xml.find("<screensaver name=\"polydra\" _label=\"" + name + "\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<command arg=\"-root\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<_description>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find('@'), std::string::npos) << "a template variable was left: " << xml;

    std::string output, errors;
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
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string description = xml.substr(start + std::strlen("<_description>"), end - start - std::strlen("<_description>"));
    while (!description.empty() && std::isspace(static_cast<unsigned char>(description.back()))) description.pop_back();
    std::size_t lastBreak = description.rfind("\n\n");
    ASSERT_NE(lastBreak, std::string::npos) << "one paragraph only: " << description;
    std::string credits = description.substr(lastBreak + 2);
    EXPECT_TRUE(std::regex_match(credits, std::regex(R"(Written by [^\n;]+; [0-9]{4}\.)"))) << '"' << credits << '"';
    EXPECT_LE(credits.size(), 60u) << credits;
}

TEST_F(Install, DesktopEntryOpensTheSetupDialogUnderTheListedName)
{
    std::string entry = ReadFile(Installed("share/applications/polydra-setup.desktop").string());
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_TRUE(HasLine(entry, "Type=Application")) << entry;
    EXPECT_TRUE(HasLine(entry, "Name=" + ListedName())) << entry;
    EXPECT_TRUE(HasLine(entry, "Exec=polydra /c")) << entry;
    EXPECT_EQ(entry.find('@'), std::string::npos) << "a template variable was left: " << entry;
}

}  // namespace
