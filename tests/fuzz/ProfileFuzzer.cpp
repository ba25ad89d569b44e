// Fuzzes the profile service with any file contents: one key is written, and afterwards every
// line but the one changed or added must be byte for byte as it was, every other key must read
// as before, and the key written must read as its new value. A small INI reader of its own serves
// as the reference. Input: a selector byte, a value length byte, the value, then the file.

#include "platform/win/WinApi.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* fileName = "FUZZ.INI";
std::filesystem::path filePath;

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

std::string Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

struct Line {
    std::string bytes;    // with its line end
    std::string content;  // without it
    enum Kind { Blank, Comment, Section, Key, Other } kind = Other;
    std::string name;
    std::string value;
};

Line ParseLine(std::string bytes)
{
    Line line;
    line.bytes = std::move(bytes);
    line.content = line.bytes;
    if (!line.content.empty() && line.content.back() == '\n') {
        line.content.pop_back();
    }
    if (!line.content.empty() && line.content.back() == '\r') {
        line.content.pop_back();
    }
    std::string trimmed = Trim(line.content);
    std::size_t equals = line.content.find('=');
    if (trimmed.empty()) {
        line.kind = Line::Blank;
    } else if (trimmed[0] == ';') {
        line.kind = Line::Comment;
    } else if (trimmed[0] == '[') {
        line.kind = Line::Section;
        line.name = Trim(
            trimmed.substr(1, trimmed.find(']') == std::string::npos ? std::string::npos : trimmed.find(']') - 1));
    } else if (equals != std::string::npos) {
        line.kind = Line::Key;
        line.name = Trim(std::string_view(line.content).substr(0, equals));
        line.value = Trim(std::string_view(line.content).substr(equals + 1));
    }
    return line;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The length of a UTF-8 byte-order mark at the text's start: a reader skips it.
std::size_t MarkLength(std::string_view text)
{
    return text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
}

// A byte-order mark at the start stands as a line of its own, which no write may change.
std::vector<Line> SplitLines(const std::string& text)
{
    std::vector<Line> lines;
    if (MarkLength(text) > 0) {
        Line mark;
        mark.bytes = std::string(byteOrderMark);
        lines.push_back(mark);
    }
    for (std::size_t position = MarkLength(text); position < text.size();) {
        std::size_t newline = text.find('\n', position);
        std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        lines.push_back(ParseLine(text.substr(position, end - position)));
        position = end;
    }
    return lines;
}

using Name = std::pair<std::string, std::string>;  // section and key, lower case
struct Visible {
    std::vector<Name> order;  // section and key as spelled in the file, first occurrences
    std::map<Name, std::string> values;
};

// The keys a reader can see: the first section of each name, the first key of each name in it.
Visible VisibleKeys(const std::vector<Line>& lines)
{
    Visible visible;
    std::map<std::string, bool> sectionsSeen;
    std::string section;
    bool counts = false;
    for (const Line& line : lines) {
        if (line.kind == Line::Section) {
            section = line.name;
            counts = !sectionsSeen[Lower(section)];
            sectionsSeen[Lower(section)] = true;
        } else if (line.kind == Line::Key && counts && !section.empty() && !line.name.empty()) {
            Name name { Lower(section), Lower(line.name) };
            if (visible.values.emplace(name, line.value).second) {
                visible.order.push_back({ section, line.name });
            }
        }
    }
    return visible;
}

bool Holdable(const std::string& section, const std::string& key, const std::string& value)
{
    auto noBreak = [](const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; };
    std::string trimmedKey = Trim(key);
    return !Trim(section).empty() && noBreak(section) && section.find(']') == std::string::npos &&
           !trimmedKey.empty() && noBreak(key) && key.find('=') == std::string::npos && trimmedKey[0] != ';' &&
           trimmedKey[0] != '[' && noBreak(value);
}

std::string ReadFile()
{
    std::ifstream in(filePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadValue(const std::string& section, const std::string& key, std::size_t size)
{
    std::string buffer(size + 1, '\0');
    int copied = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01missing", buffer.data(),
                                         static_cast<int>(buffer.size()), fileName);
    return buffer.substr(0, static_cast<std::size_t>(copied));
}

std::string UpToNul(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

// Every old line is kept: lines compared by their text match at the front and at the back, and
// at most one line in between differs (a replaced value) or one or two are new (a key, or a
// section and its key). Line ends are kept, except that the old last line, when it had none,
// gets one. Returns the lines in between, of the new text.
std::vector<Line> ChangedLines(const std::vector<Line>& before, const std::vector<Line>& after)
{
    std::size_t common = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < common && before[prefix].content == after[prefix].content) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < common - prefix &&
           before[before.size() - 1 - suffix].content == after[after.size() - 1 - suffix].content) {
        ++suffix;
    }
    std::size_t removed = before.size() - prefix - suffix;
    std::size_t added = after.size() - prefix - suffix;
    Check((removed == 1 && added == 1) || (removed == 0 && added <= 2));

    auto keptBytes = [&](const Line& old, const Line& now, bool oldIsLast) {
        if (old.bytes == now.bytes) {
            return true;
        }
        bool gainedLineEnd = oldIsLast && (old.bytes.empty() || old.bytes.back() != '\n') &&
                             now.bytes.compare(0, old.bytes.size(), old.bytes) == 0 && now.bytes.back() == '\n';
        return gainedLineEnd;
    };
    for (std::size_t i = 0; i < prefix; ++i) {
        Check(keptBytes(before[i], after[i], i + 1 == before.size()));
    }
    for (std::size_t i = 0; i < suffix; ++i) {
        std::size_t old = before.size() - 1 - i;
        Check(keptBytes(before[old], after[after.size() - 1 - i], old + 1 == before.size()));
    }
    return std::vector<Line>(after.begin() + static_cast<std::ptrdiff_t>(prefix),
                             after.begin() + static_cast<std::ptrdiff_t>(prefix + added));
}

struct Target {
    std::string section;
    std::string key;
};

Target ChooseTarget(std::uint8_t selector, const Visible& visible)
{
    Target target { "Screen Saver.Polydra", "Password" };
    if ((selector & 3) == 1) {
        target = { " New Section", "Key " };
    } else if ((selector & 2) && !visible.order.empty()) {
        const Name& name = visible.order[(selector >> 3) % visible.order.size()];
        target = { name.first, name.second };
    }
    if (selector & 4) {
        for (std::string* text : { &target.section, &target.key }) {
            for (char& c : *text) {
                c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            }
        }
    }
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "polydra-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr);
    ::setenv("POLYDRA_PROFILE_DIR", pattern.c_str(), 1);
    filePath = std::filesystem::path(pattern) / fileName;
    static const std::filesystem::path directory = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    std::uint8_t selector = data[0];
    std::size_t valueLength = std::min<std::size_t>(data[1] % 32, size - 2);
    std::string value = UpToNul(std::string(reinterpret_cast<const char*>(data + 2), valueLength));
    std::string before(reinterpret_cast<const char*>(data + 2 + valueLength), size - 2 - valueLength);
    {
        std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
        out << before;
    }
    std::vector<Line> oldLines = SplitLines(before);
    Visible oldKeys = VisibleKeys(oldLines);

    // The service reads what the reference reads.
    std::size_t checked = 0;
    for (const Name& name : oldKeys.order) {
        if (name.first.find('\0') == std::string::npos && name.second.find('\0') == std::string::npos &&
            ++checked <= 16) {
            Check(ReadValue(name.first, name.second, size) ==
                  UpToNul(oldKeys.values.at({ Lower(name.first), Lower(name.second) })));
        }
    }

    Target target = ChooseTarget(selector, oldKeys);
    target.section = UpToNul(target.section);
    target.key = UpToNul(target.key);
    bool holdable = Holdable(target.section, target.key, value);
    BOOL written = WritePrivateProfileString(target.section.c_str(), target.key.c_str(), value.c_str(), fileName);
    Check((written == TRUE) == holdable);
    std::string after = ReadFile();
    if (!written) {
        Check(after == before);
        return 0;
    }
    Check(before.size() == MarkLength(before) ? after.back() == '\n'
                                              : (after.back() == '\n') == (before.back() == '\n'));

    std::vector<Line> newLines = SplitLines(after);
    std::vector<Line> changed = ChangedLines(oldLines, newLines);
    if (!changed.empty()) {
        Check(changed.back().kind == Line::Key && Lower(changed.back().name) == Lower(Trim(target.key)));
    }
    if (changed.size() == 2) {
        Check(changed[0].kind == Line::Section && Lower(changed[0].name) == Lower(Trim(target.section)));
    }

    Visible expected = oldKeys;
    expected.values[{ Lower(Trim(target.section)), Lower(Trim(target.key)) }] = Trim(value);
    Check(VisibleKeys(newLines).values == expected.values);
    Check(ReadValue(target.section, target.key, size) == Trim(value));
    return 0;
}
