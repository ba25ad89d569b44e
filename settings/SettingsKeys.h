#pragma once
// The saver's settings file, its section and its five keys, letter for letter as they appear in
// the file, with each key's default. Readers and the writer use exactly these.

#include <cstdint>

inline constexpr const char* settingsFileName = "CONTROL.INI";
inline constexpr const char* settingsSection = "Screen Saver.Polydra";

// In the order in which they are always read and written.
inline constexpr const char* drawingColorKey = "Drawing Color";  // a COLORREF as a signed number
inline constexpr const char* randomColorKey = "Random Color";    // 1: colour drawn at each start
inline constexpr const char* styleKey = "Style";                 // 1: Lines, anything else: Dots
inline constexpr const char* pwProtectedKey = "PWProtected";     // 1: ask for the password
inline constexpr const char* passwordKey = "Password";           // the scrambled password

inline constexpr std::int32_t drawingColorDefault = 65280;  // 0x0000FF00, pure green
inline constexpr int randomColorDefault = 1;
inline constexpr int styleDefault = 1;
inline constexpr int pwProtectedDefault = 0;
inline constexpr const char* passwordDefault = "";
