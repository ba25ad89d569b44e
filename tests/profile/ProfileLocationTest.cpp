/*
 * Checks where settings files live and which names may be used for them. The first tests ask the
 * platform functions directly for the folder and for the verdict on a name; the later ones go
 * through the profile calls and look at what reaches the disk. The folder is expected to follow
 * the environment at each call, so the tests change variables through a scoped object that puts
 * the old values back, the latest change first.
 */
#include "platform/profile/ProfileStore.h"
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the object's life.
class ScopedVariable {
public:
    ScopedVariable(const char* variableName, const char* value) : name(variableName)
    {
        // The old value is copied, because a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        // A null value removes the variable, while an empty string leaves it set but empty; the
        // tests need both.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A copy would restore the variable a second time when it is destroyed.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // No saved value means the variable was not set before, so it is removed again rather than set
    // to empty text.
    ~ScopedVariable() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    // Only the pointer is kept, so the name must outlive the object, as the literals used here do.
    const char* name;
    std::optional<std::string> previous;
};

TEST(ProfileLocationTest, FolderComesFromTheEnvironmentInOrder)
{
    ScopedVariable own("POLYDRA_PROFILE_DIR", "/own");
    ScopedVariable config("XDG_CONFIG_HOME", "/config");
    ScopedVariable home("HOME", "/home/user");
    EXPECT_EQ(platform::ProfileDirectory(), std::filesystem::path("/own"));
    {
        // An empty variable counts as not set, so the next one in the order decides.
        ScopedVariable emptyOwn("POLYDRA_PROFILE_DIR", "");
        EXPECT_EQ(platform::ProfileDirectory(), std::filesystem::path("/config/polydra"));
        // A relative path is passed over in favour of HOME, so the folder does not depend on the
        // current directory.
        ScopedVariable relativeConfig("XDG_CONFIG_HOME", "relative");
        EXPECT_EQ(platform::ProfileDirectory(), std::filesystem::path("/home/user/.config/polydra"));
        ScopedVariable noConfig("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(platform::ProfileDirectory(), std::filesystem::path("/home/user/.config/polydra"));
    }
}

TEST(ProfileLocationTest, OnlyPlainNamesAreFiles)
{
    // Only the slash separates folders, and only one or two dots alone are special, so three dots
    // or a backslash make an ordinary name.
    for (const char* name : { "CONTROL.INI", "a b", ".hidden", "...", "back\\slash" }) {
        EXPECT_TRUE(platform::IsPlainFileName(name)) << name;
    }
    for (const char* name : { "", ".", "..", "/etc/passwd", "../CONTROL.INI", "sub/CONTROL.INI", "dir/" }) {
        EXPECT_FALSE(platform::IsPlainFileName(name)) << name;
    }
    EXPECT_FALSE(platform::IsPlainFileName(nullptr));
}

TEST(ProfileLocationTest, NamesWithADirectoryAreRefused)
{
    TemporaryProfileDirectory directory;
    std::filesystem::create_directory(directory.File("sub"));
    // The file really exists and holds the key, so getting the default below shows that the name
    // was refused, not that nothing was found.
    directory.Write("sub/inner.ini", "[S]\nK=inner\n");
    for (const char* name : { "sub/inner.ini", "../inner.ini", ".", "..", "" }) {
        char buffer[16];
        GetPrivateProfileString("S", "K", "default", buffer, sizeof buffer, name);
        EXPECT_STREQ(buffer, "default") << name;
        EXPECT_EQ(GetPrivateProfileInt("S", "K", 3, name), 3) << name;
        EXPECT_EQ(WritePrivateProfileString("S", "K", "new", name), FALSE) << name;
    }
    EXPECT_EQ(directory.Read("sub/inner.ini"), "[S]\nK=inner\n");
    EXPECT_EQ(directory.Listing(), "sub\n");
}

TEST(ProfileLocationTest, WritesGoToTheXdgFolderWithoutTheOwnVariable)
{
    TemporaryProfileDirectory directory;
    // Declared after the directory, so both variables are put back before the directory object is
    // destroyed.
    ScopedVariable own("POLYDRA_PROFILE_DIR", nullptr);
    ScopedVariable config("XDG_CONFIG_HOME", directory.Path().c_str());
    EXPECT_EQ(WritePrivateProfileString("S", "K", "1", "test.ini"), TRUE);
    // The test does not make the polydra folder itself; the write has to.
    EXPECT_EQ(directory.Read("polydra/test.ini"), "[S]\nK=1\n");
}

}  // namespace
