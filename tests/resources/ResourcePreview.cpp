// resource_preview [DIR]: writes the program's icon and cursor and the
// system's icons and arrow, enlarged 8 times, as PNG files into DIR (default:
// the current folder).

#include <cstdio>
#include <string>

#include "platform/resource/ResourceRegistry.h"
#include "resources/ProgramResources.h"
#include "tests/resources/IconPng.h"

namespace {

// Output pixels per source pixel and direction: a 32 by 32 icon becomes a 256 by 256 picture.
constexpr int scale = 8;

bool Write(const std::string& path, const platform::IconImage* icon)
{
    // A lookup that found nothing arrives as null and counts as a failed write, so main needs no
    // checks of its own.
    return icon && WriteEnlargedPng(path, icon->width, icon->height, icon->argb, scale);
}

bool Write(const std::string& path, const platform::CursorImage* cursor)
{
    return cursor && WriteEnlargedPng(path, cursor->width, cursor->height, cursor->argb, scale);
}

}  // namespace

int main(int argc, char** argv)
{
    // Without an argument the prefix is empty and the names are relative to the current folder.
    std::string dir = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    // Has to come before the FindProgram calls, which search the installed set.
    InstallProgramResources();
    // The chain stops at the first failure: later pictures are not written, while those already
    // written stay in the folder.
    bool ok = Write(dir + "ICON1.png", platform::FindProgramIcon("ICON1")) &&
              Write(dir + "EMPTY.png", platform::FindProgramCursor("EMPTY")) &&
              Write(dir + "IDC_ARROW.png", platform::FindSystemCursor(IDC_ARROW)) &&
              Write(dir + "IDI_APPLICATION.png", platform::FindSystemIcon(MAKEINTRESOURCE(IDI_APPLICATION_ID))) &&
              Write(dir + "IDI_HAND.png", platform::FindSystemIcon(IDI_HAND)) &&
              Write(dir + "IDI_QUESTION.png", platform::FindSystemIcon(MAKEINTRESOURCE(IDI_QUESTION_ID))) &&
              Write(dir + "IDI_EXCLAMATION.png", platform::FindSystemIcon(IDI_EXCLAMATION)) &&
              Write(dir + "IDI_ASTERISK.png", platform::FindSystemIcon(MAKEINTRESOURCE(IDI_ASTERISK_ID)));
    if (!ok) {
        std::fprintf(stderr, "resource_preview: could not write the pictures\n");
        return 1;
    }
    return 0;
}
