#pragma once
// FontCache: the fonts loaded in a run, one per size and weight, with the
// FreeType library and the font look-up they were made with. Font::Find and
// Font::System use one cache, made on their first call; tests make their own
// to try other font sources.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <compare>
#include <map>
#include <memory>

#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontLocator.h"

namespace platform {

class FontCache {
public:
    static constexpr int smallestPointSize = 1;
    static constexpr int largestPointSize = 72;
    static constexpr int systemLineHeight = 16;

    explicit FontCache(FontSources sources = {});
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The sans-serif face at pointSize (held to 1..72 points); nullptr
    // when no font file opens. A failure is remembered too.
    const Font* Find(int pointSize, bool bold);
    // A bold sans-serif at the largest size up to 10 points whose line
    // fits in the classic 16 pixels.
    const Font* System();

private:
    struct Key {
        long points64;
        int maxLineHeight;
        bool bold;
        auto operator<=>(const Key&) const = default;
    };
    const Font* Get(const Key& key);
    std::unique_ptr<Font> Load(const Key& key);

    FT_Library library_ = nullptr;  // nullptr when FreeType could not start
    FontLocator locator_;
    std::map<Key, std::unique_ptr<Font>> fonts_;
};

}  // namespace platform
