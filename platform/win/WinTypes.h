#pragma once
// The Windows-like interface's basic types: the system's names, our own definitions.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR: red in the lowest byte

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
