// The program's profile calls on Windows: a file named without a folder lives
// in %APPDATA%\Polydra\ (made when first written), through the system's own
// profile calls with that full path, so the file reads as it does on Linux.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <shlobj.h>

#include "platform/win/WinApi.h"

namespace {

constexpr const char* programFolderName = "Polydra";

std::string ProfileFolder()
{
    char appData[MAX_PATH] {};
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData) != S_OK) return {};
    return std::string(appData) + "\\" + programFolderName;
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// The file's full path, or nothing for a name with a folder in it.
std::optional<std::string> ProfilePath(const char* fileName)
{
    if (fileName == nullptr || !IsPlainName(fileName)) return std::nullopt;
    std::string folder = ProfileFolder();
    if (folder.empty()) return std::nullopt;
    return folder + "\\" + fileName;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that the file cannot hold as they are.
bool CanHold(const char* section, const char* key, const char* value)
{
    if (section == nullptr || HasLineBreak(section) || std::string_view(section).find(']') != std::string_view::npos)
        return false;
    if (key != nullptr && (HasLineBreak(key) || std::string_view(key).find('=') != std::string_view::npos))
        return false;
    return value == nullptr || !HasLineBreak(value);
}

struct ProfileChange {
    std::string section;
    std::optional<std::string> key;
    std::optional<std::string> value;
};

struct ProfileBatch {
    std::string fileName;
    std::vector<ProfileChange> changes;
};

std::optional<ProfileBatch> openBatch;

std::optional<std::string> Text(const char* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

const char* Pointer(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

BOOL WriteNow(const std::string& path, const ProfileChange& change)
{
    if (!CreateDirectoryA(ProfileFolder().c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return FALSE;
    return WritePrivateProfileStringA(change.section.c_str(), Pointer(change.key), Pointer(change.value), path.c_str());
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int bufferSize,
                            const char* fileName)
{
    if (buffer == nullptr || bufferSize <= 0) return 0;
    std::optional<std::string> path = ProfilePath(fileName);
    if (!path) {
        lstrcpynA(buffer, defaultText != nullptr ? defaultText : "", bufferSize);
        SetLastError(ERROR_INVALID_NAME);
        return lstrlenA(buffer);
    }
    return static_cast<int>(
        GetPrivateProfileStringA(section, key, defaultText, buffer, static_cast<DWORD>(bufferSize), path->c_str()));
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName)
{
    std::optional<std::string> path = ProfilePath(fileName);
    if (!path) return defaultValue;
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, path->c_str()));
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    std::optional<std::string> path = ProfilePath(fileName);
    if (!path || !CanHold(section, key, value)) {
        SetLastError(!path ? ERROR_INVALID_NAME : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ProfileChange change { section, Text(key), Text(value) };
    if (openBatch && openBatch->fileName == fileName) {
        openBatch->changes.push_back(std::move(change));
        return TRUE;
    }
    return WriteNow(*path, change);
}

BOOL BeginProfileBatch(const char* fileName)
{
    if (fileName == nullptr) return FALSE;
    openBatch = ProfileBatch { fileName, {} };
    return TRUE;
}

// All or nothing: the changes go to a copy of the file beside it, written
// through the system's profile calls, and the copy then replaces the file in
// one step. A failure leaves the file as it was.
BOOL CommitProfileBatch(const char* fileName)
{
    if (!openBatch || fileName == nullptr || openBatch->fileName != fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ProfileBatch batch = std::move(*openBatch);
    openBatch.reset();
    std::optional<std::string> path = ProfilePath(fileName);
    if (!path) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    if (batch.changes.empty()) return TRUE;
    if (!CreateDirectoryA(ProfileFolder().c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return FALSE;
    const std::string copy = *path + ".new";
    DeleteFileA(copy.c_str());  // what an interrupted commit may have left
    if (GetFileAttributesA(path->c_str()) != INVALID_FILE_ATTRIBUTES && !CopyFileA(path->c_str(), copy.c_str(), TRUE))
        return FALSE;
    auto fail = [&copy]() {
        DWORD error = GetLastError();
        DeleteFileA(copy.c_str());
        SetLastError(error);
        return FALSE;
    };
    for (const ProfileChange& change : batch.changes) {
        if (!WritePrivateProfileStringA(change.section.c_str(), Pointer(change.key), Pointer(change.value),
                                        copy.c_str()))
            return fail();
    }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());  // flushes the system's cache of the file
    if (!MoveFileExA(copy.c_str(), path->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return fail();
    return TRUE;
}

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    std::string folder = ProfileFolder();
    if (folder.empty()) return 0;
    UINT needed = static_cast<UINT>(folder.size()) + 1;
    if (buffer == nullptr || size < needed) return needed;
    lstrcpynA(buffer, folder.c_str(), static_cast<int>(size));
    return needed - 1;
}
