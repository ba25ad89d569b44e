// Links and shared folders: the user's own links lead to the settings file, while a link
// that another user made, or a folder that others may change, is not trusted. Another user
// is played by root handing a link to the user "nobody"; without root those tests skip.
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

std::string Get(const char* key)
{
    char buffer[64];
    GetPrivateProfileString("S", key, "<default>", buffer, sizeof buffer, "CONTROL.INI");
    return buffer;
}

class ProfileLinkTest : public ::testing::Test {
protected:
    // Points the profile at a folder of this mode inside the test's folder.
    std::filesystem::path SharedFolder(mode_t mode)
    {
        std::filesystem::path shared = directory.Path() / "shared";
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), mode);
        ::setenv("POLYDRA_PROFILE_DIR", shared.c_str(), 1);
        return shared;
    }

    // The user's own file, which another user's link aims at.
    std::filesystem::path Notes()
    {
        directory.Write("notes", notes);
        ::chmod(directory.File("notes").c_str(), 0600);
        return directory.File("notes");
    }

    static void GiveToNobody(const std::filesystem::path& link)
    {
        ASSERT_EQ(::lchown(link.c_str(), nobody, nobody), 0);
    }

    void ExpectNotFollowed(const std::filesystem::path& link)
    {
        EXPECT_EQ(Get("K"), "<default>");
        EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "CONTROL.INI"), FALSE);
        EXPECT_EQ(GetLastError(), ERROR_CANT_ACCESS_FILE);
        EXPECT_EQ(directory.Read("notes"), notes);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }

    const std::string notes = "[S]\nK=1\n";
    TemporaryProfileDirectory directory;
};

TEST_F(ProfileLinkTest, TheUsersOwnLinkedFolderIsUsed)
{
    std::filesystem::create_directory(directory.Path() / "dotfiles");
    std::filesystem::create_directory_symlink(directory.Path() / "dotfiles", directory.Path() / "profile");
    ::setenv("POLYDRA_PROFILE_DIR", (directory.Path() / "profile").c_str(), 1);
    EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "CONTROL.INI"), TRUE);
    EXPECT_EQ(Get("K"), "2");
    EXPECT_EQ(directory.Read("dotfiles/CONTROL.INI"), "[S]\nK=2\n");
}

TEST_F(ProfileLinkTest, AnotherUsersLinkInASharedStickyFolderIsNotFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link that belongs to another user";
    std::filesystem::path link = SharedFolder(01777) / "CONTROL.INI";
    std::filesystem::create_symlink(Notes(), link);
    GiveToNobody(link);
    ExpectNotFollowed(link);
}

TEST_F(ProfileLinkTest, AnotherUsersLinkAsTheFolderIsNotFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link that belongs to another user";
    std::filesystem::path shared = SharedFolder(01777);
    std::filesystem::create_directory_symlink(directory.Path(), shared / "profile");
    GiveToNobody(shared / "profile");
    std::filesystem::create_symlink("notes", directory.File("CONTROL.INI"));
    Notes();
    ::setenv("POLYDRA_PROFILE_DIR", (shared / "profile").c_str(), 1);
    ExpectNotFollowed(shared / "profile");
}

// There anybody may rename another user's file away and put their own in its place.
TEST_F(ProfileLinkTest, AFolderThatOthersMayWriteToAndIsNotStickyIsNotUsed)
{
    std::filesystem::path shared = SharedFolder(0777);
    std::ofstream(shared / "CONTROL.INI") << notes;
    EXPECT_EQ(Get("K"), "<default>");
    EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "CONTROL.INI"), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_CANT_ACCESS_FILE);
    std::filesystem::create_symlink(Notes(), shared / "link.ini");
    EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "link.ini"), FALSE) << "not even through the user's own link";
    EXPECT_EQ(directory.Read("shared/CONTROL.INI"), notes);
    EXPECT_EQ(directory.Read("notes"), notes);
}

// A link of the user's that leads into such a folder is refused there.
TEST_F(ProfileLinkTest, AnOwnLinkIntoAFolderThatOthersMayChangeIsNotFollowed)
{
    std::filesystem::path shared = SharedFolder(0777);
    std::ofstream(shared / "CONTROL.INI") << notes;
    ::setenv("POLYDRA_PROFILE_DIR", directory.Path().c_str(), 1);
    std::filesystem::create_symlink(shared / "CONTROL.INI", directory.File("CONTROL.INI"));
    EXPECT_EQ(Get("K"), "<default>");
    EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "CONTROL.INI"), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_CANT_ACCESS_FILE);
}

}  // namespace
