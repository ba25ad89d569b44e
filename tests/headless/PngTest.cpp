/*
 * Checks the PNG writer against the PNG reader, and the temporary folder that these tests write
 * into. Surfaces go to disk through WritePng, which returns an empty string on success and a
 * reason otherwise, and come back through ReadPng, which gives either a surface or an error. One
 * test looks at the raw header bytes instead, since a round trip alone would not show which pixel
 * format was chosen.
 */
#include "platform/headless/PngWriter.h"
#include "tests/support/PngReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/RunHeadless.h"

namespace platform {
namespace {

TEST(Png, WritesWhatItReadsBack)
{
    TemporaryDirectory folder;
    // Width and height differ, so a mix-up of the two cannot pass unseen.
    Surface surface(7, 3, 0x000000);
    for (int y = 0; y < 3; ++y) {
        // Each pixel gets its own mix of channels. The largest values are 6 * 37 = 222, 2 * 91 =
        // 182 and 8 * 13 = 104, so no channel spills over into the next.
        for (int x = 0; x < 7; ++x)
            surface.Set(x, y, static_cast<Pixel>((x * 37) << 16 | (y * 91) << 8 | (x + y) * 13));
    }
    // The last pixel has its three channels at 255, the upper end of the range.
    surface.Set(6, 2, 0xFFFFFF);
    std::string path = folder.Path() + "/shot.png";
    ASSERT_EQ(WritePng(path, surface), "");

    PngImage read = ReadPng(path);
    ASSERT_TRUE(read.surface) << read.error;
    EXPECT_EQ(read.surface->Width(), 7);
    EXPECT_EQ(read.surface->Height(), 3);
    EXPECT_EQ(read.surface->Pixels(), surface.Pixels());
}

TEST(Png, WritesEightBitRgb)
{
    TemporaryDirectory folder;
    std::string path = folder.Path() + "/rgb.png";
    ASSERT_EQ(WritePng(path, Surface(2, 2, 0x123456)), "");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(file);
    // Just enough bytes to reach the colour type: 8 of signature, 4 of chunk length, 4 of chunk
    // type, 4 of width and 4 of height put the bit depth at offset 24.
    unsigned char header[26] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
    std::fclose(file);
    EXPECT_EQ(header[24], 8);  // IHDR bit depth
    EXPECT_EQ(header[25], 2);  // IHDR colour type: RGB
}

TEST(Png, ReportsFilesItCannotWriteOrRead)
{
    TemporaryDirectory folder;
    EXPECT_NE(WritePng(folder.Path() + "/missing/shot.png", Surface(2, 2)), "");
    // A surface made without a size is refused, although the folder itself can be written to.
    EXPECT_NE(WritePng(folder.Path() + "/empty.png", Surface()), "");

    PngImage missing = ReadPng(folder.Path() + "/none.png");
    EXPECT_FALSE(missing.surface);
    EXPECT_NE(missing.error, "");

    std::string notPng = folder.Path() + "/text.png";
    std::FILE* file = std::fopen(notPng.c_str(), "wb");
    std::fputs("not a picture", file);
    std::fclose(file);
    EXPECT_FALSE(ReadPng(notPng).surface);
}

TEST(TemporaryDirectory, IsMadeEmptyAndRemovedWithItsFiles)
{
    std::string path;
    {
        // The inner block ends the folder's life before the last check, while the path is kept
        // outside it.
        TemporaryDirectory folder;
        path = folder.Path();
        ASSERT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
        // A file inside a subfolder makes the folder non-empty at two levels, so its removal has
        // to be recursive.
        std::filesystem::create_directory(path + "/inner");
        std::FILE* file = std::fopen((path + "/inner/f").c_str(), "wb");
        std::fclose(file);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace platform
