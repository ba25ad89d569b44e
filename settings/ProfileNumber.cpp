#include "settings/ProfileNumber.h"

#include "platform/win/WinApi.h"
#include "settings/ProfileNumberText.h"
#include "settings/SettingsKeys.h"

#include <string>

std::int32_t ReadProfileNumber(const char* section, const char* key, std::int32_t defaultValue, const char* fileName)
{
    char text[32];  // at most 31 characters: longer texts are cut before the conversion
    GetPrivateProfileString(section, key, "", text, sizeof text, fileName);
    return ParseProfileNumber(text).value_or(defaultValue);
}

bool WriteProfileNumber(const char* key, std::int32_t value)
{
    std::string text = FormatProfileNumber(value);
    return WritePrivateProfileString(settingsSection, key, text.c_str(), settingsFileName) != FALSE;
}
