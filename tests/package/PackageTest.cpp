// The Debian package that tools/build-deb.sh made (the ctest fixture
// package.BuildsWithoutLintianErrors): its control fields, the files it
// installs when unpacked into a throwaway root, and the program in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"

namespace {

using desktop::ChildOptions;
using desktop::ReadFile;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

fs::path PackageFile()
{
    // With version 1.2 this names polydra_1.2_amd64.deb, so a package built for another
    // architecture or version is not found and SetUp stops the test.
    return fs::path(POLYDRA_PACKAGE_DIR) / (std::string("polydra_") + POLYDRA_VERSION + "_amd64.deb");
}

// Gives each test a temporary folder of its own, with the unpacked package in root_ and the
// captured program output beside it, outside the tree that the tests inspect.
class Package : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_regular_file(PackageFile())) << PackageFile() << " was not built";
        std::string pattern = (fs::temp_directory_path() / "polydra-package-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself. work_ is set only once
        // the folder exists, so an empty work_ tells TearDown that there is nothing to remove.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        root_ = work_ / "root";
    }

    void TearDown() override
    {
        // With an error code, remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        if (!work_.empty()) fs::remove_all(work_, ignored);
    }

    // Runs a program; its status, with its standard output in `output`.
    std::optional<int> Run(std::vector<std::string> arguments, std::string& output,
                           std::map<std::string, std::string> environment = {})
    {
        ChildOptions options;
        options.arguments = std::move(arguments);
        options.setEnvironment = std::move(environment);
        options.outputFile = (work_ / "run.out").string();
        options.errorFile = (work_ / "run.err").string();
        // An empty status equals no number, so comparing the result with 0 or 1 fails the test in
        // that case too.
        std::optional<int> status = desktop::RunToEnd(options, 30s);
        output = ReadFile(options.outputFile);
        // Each run replaces the text of the one before, so errors_ belongs to the latest run and
        // has to be checked before the next.
        errors_ = ReadFile(options.errorFile);
        return status;
    }

    std::string Field(const std::string& name)
    {
        std::string value;
        // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(Run({ "dpkg-deb", "--field", PackageFile().string(), name }, value), 0) << errors_;
        // dpkg-deb ends the field with a newline, which would break the exact comparisons with the
        // name and the version.
        if (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }

    void Unpack()
    {
        std::string output;
        // Extracting only writes the files: it neither registers the package nor runs its scripts,
        // so the system's own package database stays untouched.
        ASSERT_EQ(Run({ "dpkg", "--extract", PackageFile().string(), root_.string() }, output), 0) << errors_;
    }

    fs::path work_;
    fs::path root_;
    std::string errors_;
};

TEST_F(Package, NamesItsVersionAndTheLibrariesItNeeds)
{
    EXPECT_EQ(Field("Package"), "polydra");
    EXPECT_EQ(Field("Version"), POLYDRA_VERSION) << "debian/changelog and the project's version differ";
    std::string depends = Field("Depends");
    for (const char* library : { "libsdl2-2.0-0", "libx11-6", "libfreetype6", "libfontconfig1", "libpng16-16",
                                 "libwayland-client0", "libxkbcommon0", "fonts-dejavu-core" }) {
        // A substring is enough, so a version condition after the name, or a longer name such as
        // libpng16-16t64, passes as well.
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    }
}

TEST_F(Package, InstallsTheProgramsAndTheirFilesUnderUsr)
{
    Unpack();
    for (const char* program : { "usr/bin/polydra", "usr/bin/polydra-headless" }) {
        EXPECT_TRUE(fs::is_regular_file(root_ / program)) << program;
        EXPECT_EQ(access((root_ / program).c_str(), X_OK), 0) << program << " is not executable";
    }
    for (const char* file :
         { "usr/share/man/man1/polydra.1.gz", "usr/share/man/man1/polydra-headless.1.gz",
           "usr/share/xscreensaver/config/polydra.xml", "usr/share/applications/polydra-setup.desktop",
           "usr/share/doc/polydra/copyright", "usr/share/doc/polydra/changelog.gz" }) {
        EXPECT_TRUE(fs::is_regular_file(root_ / file)) << file;
    }
    EXPECT_FALSE(fs::exists(root_ / "usr/local")) << "the package installs into /usr only";
    std::string xml = ReadFile((root_ / "usr/share/xscreensaver/config/polydra.xml").string());
    EXPECT_NE(xml.find("<command arg=\"-root\"/>"), std::string::npos) << xml;
}

TEST_F(Package, ProgramInThePackageRunsAndFindsNoDisplay)
{
    Unpack();
    std::string output;
    EXPECT_EQ(Run({ (root_ / "usr/bin/polydra").string(), "--version" }, output), 0) << errors_;
    // The whole output is compared, so an extra line or a missing newline fails.
    EXPECT_EQ(output, std::string("polydra ") + POLYDRA_VERSION + "\n");
    // Both variables are emptied so that the program does not find the display of the session that
    // runs the tests.
    EXPECT_EQ(Run({ (root_ / "usr/bin/polydra").string() }, output, { { "DISPLAY", "" }, { "WAYLAND_DISPLAY", "" } }),
              1);
    // rfind from position 0 can match only at the start, which makes this a prefix test; the rest
    // of the message may vary.
    EXPECT_EQ(errors_.rfind("polydra: cannot open a display: ", 0), 0u) << errors_;
}

TEST_F(Package, LintianReportedNoErrors)
{
    std::string report = ReadFile((fs::path(POLYDRA_PACKAGE_DIR) / "lintian.txt").string());
    // This finds an error on any line but the first, which has no newline before it; the next
    // check covers that one.
    EXPECT_EQ(report.find("\nE: "), std::string::npos) << report;
    EXPECT_NE(report.rfind("E: ", 0), 0u) << report;
}

}  // namespace
