#pragma once
// Profile (INI) files under the system's names.

#include "platform/win/WinTypes.h"

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int bufferSize, const char* fileName);
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);
