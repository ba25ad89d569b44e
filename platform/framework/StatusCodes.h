#pragma once
// The framework's status codes. 0 means all is well; a failed step leaves a
// negative code in the object's status, and the error report shows it.

#include <cstdint>

namespace fw {

constexpr std::int16_t kStatusOk = 0;
// A window or dialog object is missing: it could not be allocated.
constexpr std::int16_t kStatusNoObject = -1;
// The object's window could not be made: its class was refused, the system
// refused the window, or its WM_CREATE handling answered -1.
constexpr std::int16_t kStatusCreateFailed = -2;
// The application could not make its main window.
constexpr std::int16_t kStatusNoMainWindow = -3;

}  // namespace fw
