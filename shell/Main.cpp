// polydra: the program on the user's display, through SDL2.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/sdl/RunOnSdl.h"
#include "shell/CommandLine.h"
#include "shell/InformationRequest.h"
#include "shell/ProgramEntry.h"
#include "shell/ProgramModule.h"

int main(int argc, char** argv)
{
    if (argc > 1) {
        if (std::optional<std::string> information = InformationRequested(argv[1])) {
            std::fputs(information->c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    // The dialogs take the desktop's scale; the saver is shown at its pixel size.
    bool configureMode = argc > 1 && IsConfigureSwitch(FirstArgument(argv[1]));
    return platform::RunOnSdl(argc, argv, &PolydraModuleMain,
                              configureMode ? platform::ScaleSource::Desktop : platform::ScaleSource::PixelSizeOption,
                              &PolydraLocksScreen);
}
