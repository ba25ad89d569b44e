#pragma once
// Reads a settings file's text the way the tests need it: the values of one
// section, and every line that is not one of the saver's five keys in the
// saver's section (what a write of the five keys must keep, byte for byte).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

inline constexpr const char* saverSection = "Screen Saver.Polydra";
inline const char* const saverKeys[] = { "Drawing Color", "Random Color", "Style", "PWProtected", "Password" };

inline std::string Trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

inline std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The lines without their line ends ("\r" stays part of a line).
inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string SectionOf(const std::string& line)
{
    std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] != '[') return {};
    std::size_t close = trimmed.find(']');
    return Lowered(Trimmed(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
}

inline bool IsSaverKeyLine(const std::string& line)
{
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    std::string key = Lowered(Trimmed(std::string_view(line).substr(0, equals)));
    for (const char* saverKey : saverKeys)
        if (key == Lowered(saverKey)) return true;
    return false;
}

// Every line but the five keys' lines in the saver's section.
inline std::vector<std::string> OtherLines(const std::string& text)
{
    std::vector<std::string> kept;
    std::string section;
    for (const std::string& line : LinesOf(text)) {
        if (Trimmed(line).rfind('[', 0) == 0) section = SectionOf(line);
        if (section == Lowered(saverSection) && IsSaverKeyLine(line)) continue;
        kept.push_back(line);
    }
    return kept;
}

// The first value of each key in the first section of that name.
inline std::map<std::string, std::string> SectionValues(const std::string& text, const std::string& name)
{
    std::map<std::string, std::string> values;
    std::string section;
    bool inside = false;
    bool seen = false;
    for (const std::string& line : LinesOf(text)) {
        std::string content = line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1);
        if (Trimmed(content).rfind('[', 0) == 0) {
            inside = !seen && SectionOf(content) == Lowered(name);
            seen = seen || inside;
            continue;
        }
        std::size_t equals = content.find('=');
        if (!inside || equals == std::string::npos) continue;
        values.emplace(Trimmed(std::string_view(content).substr(0, equals)),
                       Trimmed(std::string_view(content).substr(equals + 1)));
    }
    return values;
}

}  // namespace reliability
