#pragma once
// On Windows the system's own headers stand where platform/win/WinTypes.h
// stands: the program's types, constants and records all come from <windows.h>.
// Handles keep their own types (STRICT), as the procedures' types need.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
