#pragma once
// Finds the files of the dialog face: fontconfig's best "sans-serif" (or
// "sans-serif:bold") first, then the DejaVu files at their Debian place.
// Fontconfig's configuration is read on the first look-up only.

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/FontFile.h"

namespace platform {

struct FontSources {
    bool useFontconfig = true;
    std::string fallbackDirectory = "/usr/share/fonts/truetype/dejavu";
};

class FontLocator {
public:
    explicit FontLocator(FontSources sources = {});
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    // Files to try in order; some may not exist or not open.
    std::vector<FontFile> Candidates(bool bold);

private:
    std::optional<FontFile> Match(bool bold);
    FcConfig* Config();

    FontSources sources_;
    FcConfig* config_ = nullptr;
    bool configLoaded_ = false;
};

}  // namespace platform
