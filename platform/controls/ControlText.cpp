#include "platform/controls/ControlText.h"

#include "platform/gdi/GdiTable.h"
#include "platform/text/Font.h"

namespace platform {
namespace {

constexpr int fallbackHeight = 16;  // when no font file can be found at all

const Font* FontOfHandle(HFONT handle)
{
    if (handle != nullptr) {
        const GdiObject* object = Gdi().Resolve(handle);
        if (object != nullptr && object->type == GdiObjectType::Font && object->font != nullptr) return object->font;
    }
    return Font::System();
}

}  // namespace

ControlText::ControlText(HFONT font) : font_(FontOfHandle(font)) {}

int ControlText::Width(std::string_view text) const
{
    return font_ != nullptr ? font_->TextWidth(text) : 0;
}

int ControlText::Height() const
{
    return font_ != nullptr ? font_->Height() : fallbackHeight;
}

std::string ControlText::WithoutMnemonics(std::string_view label)
{
    std::string shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // "&x" shows x and "&&" shows "&"; a lone '&' at the end shows as itself.
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        shown += label[i];
    }
    return shown;
}

}  // namespace platform
