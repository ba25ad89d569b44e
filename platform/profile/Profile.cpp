#include "platform/profile/Profile.h"

#include "platform/profile/FileContents.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/ProfileLocation.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The key's value as found in the file, or nullopt where the file, section or key is missing
// or the file cannot be read.
std::optional<std::string> ReadProfileValue(const char* section, const char* key, const char* fileName)
{
    if (!section || !key) {
        return std::nullopt;
    }
    auto path = platform::ProfileFilePath(fileName);
    if (!path) {
        return std::nullopt;
    }
    auto contents = platform::ReadFileContents(*path);
    if (!contents) {
        return std::nullopt;
    }
    platform::IniDocument document(std::move(*contents));
    auto value = document.Find(section, key);
    return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
}

// A leading decimal number with an optional sign; 0 when there is none; saturated at the int range.
int LeadingDecimalNumber(std::string_view text)
{
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    long long magnitude = 0;
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        magnitude = std::min(magnitude * 10 + (c - '0'), limit);
    }
    long long value = negative ? -magnitude : std::min(magnitude, static_cast<long long>(INT_MAX));
    return static_cast<int>(value);
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int bufferSize, const char* fileName)
{
    if (!buffer || bufferSize <= 0) {
        return 0;
    }
    std::optional<std::string> value = ReadProfileValue(section, key, fileName);
    // Text up to a NUL byte is all a C string can carry.
    const char* source = value ? value->c_str() : (defaultText ? defaultText : "");
    std::size_t length = ::strnlen(source, static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, source, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName)
{
    std::optional<std::string> value = ReadProfileValue(section, key, fileName);
    return value ? LeadingDecimalNumber(*value) : defaultValue;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName)
{
    if (!section || !key || !value || !platform::IniDocument::CanHold(section, key, value)) {
        return FALSE;
    }
    auto path = platform::ProfileFilePath(fileName);
    if (!path || !platform::CreateProfileDirectory(path->parent_path())) {
        return FALSE;
    }
    auto contents = platform::ReadFileContents(*path);
    if (!contents) {
        return FALSE;  // an unreadable file is never replaced: its lines would be lost
    }
    platform::IniDocument document(std::move(*contents));
    if (!document.Set(section, key, value)) {
        return FALSE;
    }
    return platform::ReplaceFileContents(*path, document.Text()) ? TRUE : FALSE;
}
