#include "platform/text/FontCache.h"

#include <algorithm>
#include <utility>

namespace platform {

FontCache::FontCache(FontSources sources) : locator_(std::move(sources))
{
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

// Every face is closed before the library goes.
FontCache::~FontCache()
{
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

const Font* FontCache::Find(int pointSize, bool bold)
{
    const int points = std::clamp(pointSize, smallestPointSize, largestPointSize);
    return Get({ points * 64L, 0, bold });
}

// The system font starts from 10 points and is lowered until its line fits
// the classic 16 pixels.
const Font* FontCache::System()
{
    return Get({ 10 * 64L, systemLineHeight, true });
}

const Font* FontCache::Get(const Key& key)
{
    auto found = fonts_.find(key);
    if (found == fonts_.end()) found = fonts_.emplace(key, Load(key)).first;
    return found->second.get();
}

std::unique_ptr<Font> FontCache::Load(const Key& key)
{
    const FaceSize size { key.points64, key.maxLineHeight };
    for (const FontFile& file : locator_.Candidates(key.bold)) {
        if (std::unique_ptr<FontFace> face = FontFace::Open(library_, file, key.bold, size)) {
            return std::make_unique<Font>(std::move(face));
        }
    }
    return nullptr;
}

}  // namespace platform
