/*
 * Builds an ordered list of font files for a caller to try in turn. A fontconfig pattern is filled
 * in, matched against the configuration and reduced to a path and face index; the fallback paths
 * follow with no check that they exist. The configuration stays loaded until the locator is
 * destroyed, so later look-ups share it.
 */
#include "platform/text/FontLocator.h"

#include <utility>

namespace platform {

namespace {

const char* const regularFile = "DejaVuSans.ttf";
const char* const boldFile = "DejaVuSans-Bold.ttf";

FcPattern* SansSerifPattern(bool bold)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return pattern;
}

std::optional<FontFile> FileOf(FcPattern* match)
{
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch || !path) return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFile { reinterpret_cast<const char*>(path), index };
}

}  // namespace

FontLocator::FontLocator(FontSources sources) : sources_(std::move(sources)) {}

FontLocator::~FontLocator()
{
    if (config_) FcConfigDestroy(config_);
}

std::vector<FontFile> FontLocator::Candidates(bool bold)
{
    std::vector<FontFile> files;
    if (std::optional<FontFile> match = Match(bold)) files.push_back(*match);
    const std::string& dir = sources_.fallbackDirectory;
    // A bold request also ends with the regular file, so the list can hold three entries.
    if (bold) files.push_back({ dir + "/" + boldFile, 0 });
    files.push_back({ dir + "/" + regularFile, 0 });
    return files;
}

std::optional<FontFile> FontLocator::Match(bool bold)
{
    FcConfig* config = Config();
    if (!config) return std::nullopt;
    FcPattern* pattern = SansSerifPattern(bold);
    if (!pattern) return std::nullopt;
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    // The path belongs to the match, so it is copied out before the match is destroyed.
    std::optional<FontFile> file = FileOf(match);
    FcPatternDestroy(match);
    return file;
}

FcConfig* FontLocator::Config()
{
    if (!configLoaded_ && sources_.useFontconfig) config_ = FcInitLoadConfigAndFonts();
    // Set even when loading failed, so a failure is not retried and Match keeps returning nullopt.
    configLoaded_ = true;
    return config_;
}

}  // namespace platform
