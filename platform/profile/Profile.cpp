/*
 * Answers reads by parsing the file's text on each call, and passes writes to ChangeProfileFile as
 * a list of changes. A write goes out at once as a list of one, unless a batch is open under the
 * same file name; then it waits in a process-wide map until the commit sends the whole list.
 * Writes and batch calls return through Succeeded, which sets the last error on success too, so an
 * old error does not linger.
 */
#include "platform/profile/IniDocument.h"
#include "platform/profile/ProfileStore.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The changes collected for a file between BeginProfileBatch and CommitProfileBatch.
struct ProfileBatch {
    std::vector<platform::ProfileChange> changes;
    DWORD refusal = ERROR_SUCCESS;  // the first write that could not be collected
};

// Keyed by the file name exactly as the caller spelled it, so the begin, write and commit calls
// must use the same spelling to meet in one batch.
std::map<std::string, ProfileBatch>& OpenBatches()
{
    static std::map<std::string, ProfileBatch> batches;
    return batches;
}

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
    platform::IniDocument document(platform::ReadProfileText(*path));
    auto value = document.Find(section, key);
    // Find returns a view into document, which is destroyed on return, so the value is copied out.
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
    // One more than INT_MAX, so that a negative number can reach INT_MIN; the positive case is cut
    // back to INT_MAX below.
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Capping after each digit keeps the product within long long however many digits follow:
        // "99999999999" ends as 2147483647, and with a '-' as -2147483648.
        magnitude = std::min(magnitude * 10 + (c - '0'), limit);
    }
    long long value = negative ? -magnitude : std::min(magnitude, static_cast<long long>(INT_MAX));
    return static_cast<int>(value);
}

BOOL Succeeded(DWORD error)
{
    SetLastError(error);
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}

DWORD WriteChanges(const char* fileName, const std::vector<platform::ProfileChange>& changes)
{
    auto path = platform::ProfileFilePath(fileName);
    if (!path) {
        // A missing path can mean a bad name or a folder that is not to be had, so the name is
        // tested again to report the right one.
        return platform::IsPlainFileName(fileName) ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME;
    }
    return platform::ChangeProfileFile(*path, changes);
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int bufferSize,
                            const char* fileName)
{
    if (!buffer || bufferSize <= 0) {
        return 0;
    }
    std::optional<std::string> value = ReadProfileValue(section, key, fileName);
    // Text up to a NUL byte is all a C string can carry.
    const char* source = value ? value->c_str() : (defaultText ? defaultText : "");
    // Stopping at bufferSize - 1 leaves room for the NUL: "orange" with a bufferSize of 4 is cut
    // to "ora" and returns 3.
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

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    bool holdable = section && key && value && platform::IniDocument::CanHold(section, key, value);
    // The map is searched by std::string, which cannot be built from a null pointer, so a null
    // name counts as having no batch.
    auto batch = fileName ? OpenBatches().find(fileName) : OpenBatches().end();
    if (batch != OpenBatches().end()) {
        if (!holdable) {
            if (batch->second.refusal == ERROR_SUCCESS) {
                batch->second.refusal = ERROR_INVALID_PARAMETER;
            }
            return Succeeded(ERROR_INVALID_PARAMETER);
        }
        batch->second.changes.push_back({ section, key, value });
        return Succeeded(ERROR_SUCCESS);
    }
    if (!holdable) {
        return Succeeded(ERROR_INVALID_PARAMETER);
    }
    return Succeeded(WriteChanges(fileName, { { section, key, value } }));
}

BOOL BeginProfileBatch(const char* fileName)
{
    if (!platform::IsPlainFileName(fileName)) {
        return Succeeded(ERROR_INVALID_NAME);
    }
    OpenBatches()[fileName] = ProfileBatch {};
    return Succeeded(ERROR_SUCCESS);
}

BOOL CommitProfileBatch(const char* fileName)
{
    auto batch = fileName ? OpenBatches().find(fileName) : OpenBatches().end();
    if (batch == OpenBatches().end()) {
        return Succeeded(ERROR_INVALID_PARAMETER);
    }
    // The batch is moved out and erased before its outcome is known, so a failed commit ends it
    // too, and trying again needs a new BeginProfileBatch.
    ProfileBatch collected = std::move(batch->second);
    OpenBatches().erase(batch);
    if (collected.refusal != ERROR_SUCCESS) {
        return Succeeded(collected.refusal);
    }
    return Succeeded(WriteChanges(fileName, collected.changes));
}

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    std::optional<std::filesystem::path> folder = platform::ProfileDirectory();
    if (!folder) return 0;
    std::string text = folder->string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // A buffer that is null or too small is left untouched and the result is the size needed, NUL
    // included; on success the NUL is not counted. For a folder of 8 characters, a size of 8
    // returns 9 and a size of 9 returns 8.
    if (buffer == nullptr || size <= text.size()) return static_cast<UINT>(text.size() + 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return static_cast<UINT>(text.size());
}
