// Fuzzes the resource text parser with any bytes: it never crashes; an error
// names a line of the text and leaves the set empty; a text that parses keeps
// the documented rules (a font exactly with DS_SETFONT, the four control
// classes in upper case, names found again); and parsing is deterministic.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/resource/ResourceTextParser.h"

namespace {

constexpr DWORD dsSetFont = 0x40;

void Check(bool condition)
{
    if (!condition) std::abort();
}

int LineCount(std::string_view text)
{
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::ResourceParseResult result = platform::ParseResourceText(text);
    platform::ResourceParseResult again = platform::ParseResourceText(text);
    Check(result.Ok() == again.Ok());

    if (!result.Ok()) {
        Check(result.error->line >= 1 && result.error->line <= LineCount(text));
        Check(!result.error->message.empty());
        Check(again.error->line == result.error->line && again.error->message == result.error->message);
        Check(result.resources.Dialogs().empty());
        return 0;
    }
    Check(again.resources.Dialogs().size() == result.resources.Dialogs().size());
    for (const platform::DialogTemplate& dialog : result.resources.Dialogs()) {
        Check(dialog.font.has_value() == ((dialog.style & dsSetFont) != 0));
        Check(result.resources.FindDialog(dialog.name) != nullptr);
        Check(dialog.cx >= 0 && dialog.cy >= 0);
        for (const platform::DialogItemTemplate& item : dialog.items) {
            const std::string& name = item.className;
            Check(name == "BUTTON" || name == "EDIT" || name == "STATIC" || name == "COMBOBOX");
            Check(item.cx >= 0 && item.cy >= 0);
        }
    }
    return 0;
}
