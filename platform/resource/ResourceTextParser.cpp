/*
 * Turns resource text into dialogs, cursors and icons line by line, stopping at the first error.
 * Run cuts the text at newlines and hands each line to ParseLine. Inside a cursor or icon the line
 * is read as a row of pixels; elsewhere it is split into tokens and its first word picks the
 * handler. A block's opening line fills member fields, later lines add to them, and END moves the
 * result into the set. A failure is stored in one error field and travels back as false through
 * the calls, so half-built state is never returned.
 */
#include "platform/resource/ResourceTextParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/AsciiText.h"
#include "platform/base/Check.h"
#include "platform/resource/ClassicPalette.h"

namespace platform {
namespace {

// The resource text takes '\r' for a blank too, so that a CRLF file reads like an LF one.
constexpr std::string_view resourceBlanks = " \t\r";

bool IsResourceBlank(char c)
{
    return resourceBlanks.find(c) != std::string_view::npos;
}

// ---- Splitting a line into tokens ----
//
// Words separated by blanks and double-quoted strings (with \" and \\ inside). A '#' that
// starts a token begins a comment running to the end of the line.

struct ResourceToken {
    std::string text;  // a string token without its quotes, escapes resolved
    // Needed because text no longer shows the quotes: a bare 12 is read as a number but a quoted
    // "12" as a name, and a quoted END is not a keyword.
    bool quoted = false;
    int column = 0;  // 1-based column of the token's first character
};

int ColumnOf(std::size_t offset)
{
    return static_cast<int>(offset) + 1;
}

// Reads the string that opens at line[at] (a '"'); on success at is just past
// its closing quote.
bool ReadQuoted(std::string_view line, std::size_t& at, ResourceToken& token, std::string& error)
{
    token.quoted = true;
    // Kept for the unterminated-string message, which points at the opening quote and not at the
    // end of the line where the fault is noticed.
    std::size_t open = at++;
    while (at < line.size()) {
        char c = line[at++];
        if (c == '"') {
            return true;
        }
        if (c != '\\') {
            token.text += c;
            continue;
        }
        // A backslash that ends the line has nothing to escape, so the string counts as
        // unterminated.
        if (at == line.size()) {
            break;
        }
        char escaped = line[at++];
        if (escaped != '"' && escaped != '\\') {
            // Here at is two past the backslash. In "a\n" the backslash is at offset 2 and at is
            // 4, so the message says column 3.
            error = "unknown escape \\" + std::string(1, escaped) + " at column " + std::to_string(ColumnOf(at - 2));
            return false;
        }
        token.text += escaped;
    }
    error = "unterminated string starting at column " + std::to_string(ColumnOf(open));
    return false;
}

// Only a blank or the end of the line ends a word, so a '#' or '"' in the middle stays part of it:
// a#b is one token. The caller has already made sure that the first character is neither.
void ReadWord(std::string_view line, std::size_t& at, ResourceToken& token)
{
    while (at < line.size() && !IsResourceBlank(line[at])) {
        token.text += line[at++];
    }
}

// False with a message in error when the line cannot be split (an unterminated string, an
// unknown escape, a string run into a word).
bool SplitResourceLine(std::string_view line, std::vector<ResourceToken>& tokens, std::string& error)
{
    tokens.clear();
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && IsResourceBlank(line[at])) {
            ++at;
        }
        // Tested only where a token could start, which is what keeps a '#' inside words and
        // strings from beginning a comment.
        if (at == line.size() || line[at] == '#') {
            return true;
        }
        ResourceToken token;
        token.column = ColumnOf(at);
        if (line[at] == '"') {
            if (!ReadQuoted(line, at, token, error)) {
                return false;
            }
            // Without this check "a"b would split into two tokens. It also means that a comment
            // needs a blank between it and a string before it.
            if (at < line.size() && !IsResourceBlank(line[at])) {
                error = "blank expected after the string at column " + std::to_string(token.column);
                return false;
            }
        } else {
            ReadWord(line, at, token);
        }
        tokens.push_back(std::move(token));
    }
}

// ---- Pixel art ----
//
// Text art for cursors and icons: one character per pixel. '.' is transparent;
// a hex digit 0 to F is that index of the classic palette, opaque. Cursors are
// monochrome and take only '.', '0' (black) and 'F' (white).

enum class PixelArtKind { Cursor, Icon };

constexpr std::uint32_t opaque = 0xFF000000;

// Gives 0 to 15 for a digit in either case and -1 for any other character, which the caller must
// test before using the result as an index.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool AllowedFor(PixelArtKind kind, int paletteIndex)
{
    return kind == PixelArtKind::Icon || paletteIndex == 0 || paletteIndex == 15;
}

// Appends the row's pixels (0xAARRGGBB) to argb. False with a message naming the column
// (row[0] being at firstColumn) when a character is not allowed for kind.
bool ReadPixelArtRow(std::string_view row, int firstColumn, PixelArtKind kind, std::vector<std::uint32_t>& argb,
                     std::string& error)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        char c = row[i];
        if (c == '.') {
            argb.push_back(0);
            continue;
        }
        int index = HexDigitValue(c);
        // The negative test comes first, so past this point index is 0 to 15 and fits the palette
        // lookup below.
        if (index < 0 || !AllowedFor(kind, index)) {
            error = "character '" + std::string(1, c) + "' at column " +
                    std::to_string(firstColumn + static_cast<int>(i)) + " is not " +
                    (kind == PixelArtKind::Icon ? "'.' or a hex digit" : "'.', '0' or 'F'");
            return false;
        }
        // The alpha byte is added here, which sets an opaque black pixel (0xFF000000) apart from a
        // transparent one (0).
        argb.push_back(opaque | classicPalette[static_cast<std::size_t>(index)]);
    }
    return true;
}

// ---- The parser ----

constexpr DWORD staticTypeMask = 0x1F;
// Bounds both sides of a cursor or icon, so the pixels collected for one block never exceed 256 x
// 256.
constexpr int maxArtSide = 256;
// In upper case, because AddControl compares them with the class word after UpperAscii.
constexpr std::array<std::string_view, 4> controlClasses = { "BUTTON", "EDIT", "STATIC", "COMBOBOX" };

std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), AsciiUpper);
    return upper;
}

// The keyword must be passed in upper case, since only the token is converted; dialog, Dialog and
// DIALOG all match "DIALOG".
bool IsKeyword(const ResourceToken& token, std::string_view keyword)
{
    return !token.quoted && UpperAscii(token.text) == keyword;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Decimal with an optional '-', or hex after "0x"; the whole token must be the number.
bool ReadInteger(std::string_view text, long long& value)
{
    bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    int base = 10;
    // The sign is not combined with hex: -0x10 is read as decimal, stops at the x and is refused.
    // A bare 0x is refused in the same way, as it is too short to enter here.
    if (!negative && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
        base = 16;
    }
    // std::from_chars takes a '-' itself, so without this test --5 and 0x-5 would pass as numbers.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') {
        return false;
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Two kinds of failure: a value too large for long long is reported in error, while trailing
    // characters, as in 12a, only show in end. In the second case value has been written although
    // the result is false.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    value = negative ? -value : value;
    return true;
}

// Returns a view into the same characters, not a copy; ParseArtLine relies on that to work out the
// column of the first pixel.
std::string_view TrimResourceBlanks(std::string_view text)
{
    std::size_t first = text.find_first_not_of(resourceBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(resourceBlanks) - first + 1);
}

// Holds the state of one pass over one text. Nothing resets the line count, the set or the error,
// so each text needs a fresh object.
class ResourceTextParser {
public:
    ResourceParseResult Run(std::string_view text);

private:
    enum class Block { None, Dialog, Cursor, Icon };
    using Tokens = std::vector<ResourceToken>;

    bool ParseLine(std::string_view line);
    bool ParseArtLine(std::string_view line);
    bool ParseStatement(const Tokens& tokens);
    bool StartDialog(const Tokens& tokens);
    bool ReadDialogFont(const Tokens& tokens);
    bool AddControl(const Tokens& tokens);
    bool ReadControlText(const ResourceToken& token, DialogItemTemplate& item);
    bool StartArt(const Tokens& tokens, Block kind);
    bool EndBlock(const Tokens& tokens);
    bool FinishDialog();
    bool FinishArt();

    bool Number(const ResourceToken& token, long long min, long long max, const char* what, long long& value);
    template <typename T>
    bool Number(const ResourceToken& token, long long min, long long max, const char* what, T& value);
    bool Name(const ResourceToken& token, ResourceName& name);
    bool Fail(std::string message);
    bool FailAt(int line, std::string message);

    static const char* BlockKeyword(Block block);

    int line_ = 0;
    // The block now open, which decides how ParseLine reads the next line. It is set only once an
    // opening line has been accepted in full.
    Block block_ = Block::None;
    // Line of the block's opening statement, for messages that come up far below it, such as a
    // missing END.
    int blockLine_ = 0;
    DialogTemplate dialog_;
    ResourceName artName_;
    int artWidth_ = 0;
    int artHeight_ = 0;
    int hotX_ = 0;
    int hotY_ = 0;
    // Rows accepted so far in the open art block; it may not pass artHeight_ and must equal it at
    // END.
    int artRows_ = 0;
    std::vector<std::uint32_t> artPixels_;
    ResourceSet set_;
    // Set by FailAt alone. Parsing stops at the first false, so no later error replaces it.
    std::optional<ResourceParseError> error_;
};

// Lines are counted before they are parsed, so messages are 1-based. A text ending in a newline
// adds no empty last line, and an empty text gives an empty set without error.
ResourceParseResult ResourceTextParser::Run(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t newline = text.find('\n', at);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        ++line_;
        if (!ParseLine(text.substr(at, end - at))) {
            // Resources finished before the error are left behind in set_, as the caller is
            // promised an empty set on failure.
            return { ResourceSet(), error_ };
        }
        // Without a final newline this goes one past the size, which still ends the loop.
        at = end + 1;
    }
    // The last line is of little help for a missing END, so the error names the line where the
    // block was opened.
    if (block_ != Block::None) {
        FailAt(blockLine_, std::string(BlockKeyword(block_)) + " without END");
        return { ResourceSet(), error_ };
    }
    return { std::move(set_), std::nullopt };
}

// Art lines are taken aside before the split into tokens, because a row of pixels is not made of
// words and follows its own rules.
bool ResourceTextParser::ParseLine(std::string_view line)
{
    if (block_ == Block::Cursor || block_ == Block::Icon) {
        return ParseArtLine(line);
    }
    Tokens tokens;
    std::string error;
    if (!SplitResourceLine(line, tokens, error)) {
        return Fail(error);
    }
    return tokens.empty() || ParseStatement(tokens);
}

// Inside CURSOR and ICON a line is one row of pixels, END, a comment or blank.
bool ResourceTextParser::ParseArtLine(std::string_view line)
{
    std::string_view row = TrimResourceBlanks(line);
    if (row.empty() || row.front() == '#') {
        return true;
    }
    // Tested before the row is read as pixels. This hides no valid row, not even in an icon 3
    // wide, since N is not a hex digit. The line is then split so that a comment may follow END.
    if (UpperAscii(row.substr(0, row.find_first_of(" \t"))) == "END") {
        Tokens tokens;
        std::string error;
        if (!SplitResourceLine(line, tokens, error)) {
            return Fail(error);
        }
        return EndBlock(tokens);
    }
    // Checked before the width, so a surplus line is reported as one row too many whatever its
    // length.
    if (artRows_ == artHeight_) {
        return Fail("more than " + std::to_string(artHeight_) + " rows of pixels");
    }
    // The whole trimmed line counts, so a comment after the pixels makes the row too long. The
    // check keeps the pixels at exactly artWidth_ for each counted row.
    if (row.size() != static_cast<std::size_t>(artWidth_)) {
        return Fail("a row of " + std::to_string(row.size()) + " pixels, " + std::to_string(artWidth_) + " expected");
    }
    std::string error;
    // The row is a view into line, so the pointer difference is the number of blanks trimmed in
    // front: two blanks put the first pixel at column 3.
    int firstColumn = static_cast<int>(row.data() - line.data()) + 1;
    PixelArtKind kind = block_ == Block::Cursor ? PixelArtKind::Cursor : PixelArtKind::Icon;
    if (!ReadPixelArtRow(row, firstColumn, kind, artPixels_, error)) {
        return Fail(error);
    }
    ++artRows_;
    return true;
}

// Expects at least one token, which ParseLine ensures by passing over blank and comment lines.
bool ResourceTextParser::ParseStatement(const Tokens& tokens)
{
    const ResourceToken& keyword = tokens.front();
    if (IsKeyword(keyword, "CONTROL")) {
        return AddControl(tokens);
    }
    if (IsKeyword(keyword, "END")) {
        return EndBlock(tokens);
    }
    bool opensBlock = IsKeyword(keyword, "DIALOG") || IsKeyword(keyword, "CURSOR") || IsKeyword(keyword, "ICON");
    // Blocks do not nest. Only an open DIALOG can be met here, because lines inside CURSOR and
    // ICON go to ParseArtLine.
    if (opensBlock && block_ != Block::None) {
        return Fail(UpperAscii(keyword.text) + " inside the " + BlockKeyword(block_) + " of line " +
                    std::to_string(blockLine_) + " (END missing?)");
    }
    if (IsKeyword(keyword, "DIALOG")) {
        return StartDialog(tokens);
    }
    if (IsKeyword(keyword, "CURSOR")) {
        return StartArt(tokens, Block::Cursor);
    }
    if (IsKeyword(keyword, "ICON")) {
        return StartArt(tokens, Block::Icon);
    }
    return Fail("unknown keyword \"" + keyword.text + "\"");
}

// Accepts 8 tokens, or 11 with the FONT part. Checking the count first is what allows the fixed
// indexes below.
bool ResourceTextParser::StartDialog(const Tokens& tokens)
{
    if (tokens.size() != 8 && !(tokens.size() == 11 && IsKeyword(tokens[8], "FONT"))) {
        return Fail("DIALOG needs: name x y cx cy style \"caption\" [FONT points \"face\"]");
    }
    // Clears the items and font left from the dialog before, which was moved into the set.
    dialog_ = DialogTemplate();
    if (!Name(tokens[1], dialog_.name) || !Number(tokens[2], -32768, 32767, "x", dialog_.x) ||
        !Number(tokens[3], -32768, 32767, "y", dialog_.y) || !Number(tokens[4], 0, 32767, "cx", dialog_.cx) ||
        !Number(tokens[5], 0, 32767, "cy", dialog_.cy) || !Number(tokens[6], 0, 0xFFFFFFFF, "style", dialog_.style)) {
        return false;
    }
    if (!tokens[7].quoted) {
        return Fail("the caption must be a quoted string");
    }
    dialog_.caption = tokens[7].text;
    if (tokens.size() == 11 && !ReadDialogFont(tokens)) {
        return false;
    }
    // The flag and the FONT part must agree in both directions: style 0x40 without FONT fails
    // here, and FONT with style 0 fails just below.
    if ((dialog_.style & DS_SETFONT) && !dialog_.font) {
        return Fail("the style has DS_SETFONT (0x40) but no FONT is given");
    }
    if (!(dialog_.style & DS_SETFONT) && dialog_.font) {
        return Fail("FONT is given but the style lacks DS_SETFONT (0x40)");
    }
    block_ = Block::Dialog;
    blockLine_ = line_;
    return true;
}

bool ResourceTextParser::ReadDialogFont(const Tokens& tokens)
{
    DialogFont font;
    if (!Number(tokens[9], 1, 32767, "font size", font.pointSize)) {
        return false;
    }
    if (!tokens[10].quoted || tokens[10].text.empty()) {
        return Fail("the font face must be a non-empty quoted string");
    }
    font.faceName = tokens[10].text;
    dialog_.font = font;
    return true;
}

// Builds the item aside and appends it only when all its fields were read. Items keep the order of
// the lines in the text.
bool ResourceTextParser::AddControl(const Tokens& tokens)
{
    if (block_ != Block::Dialog) {
        return Fail("CONTROL outside a DIALOG");
    }
    if (tokens.size() != 9) {
        return Fail("CONTROL needs: id class x y cx cy style text");
    }
    DialogItemTemplate item;
    if (!Number(tokens[1], -32768, 65535, "control id", item.id)) {
        return false;
    }
    item.className = UpperAscii(tokens[2].text);
    // The class must be a bare word in any case: button is stored as BUTTON, while a quoted
    // "BUTTON" is refused.
    if (tokens[2].quoted ||
        std::find(controlClasses.begin(), controlClasses.end(), item.className) == controlClasses.end()) {
        return Fail("unknown control class \"" + tokens[2].text + "\" (BUTTON, EDIT, STATIC or COMBOBOX)");
    }
    // The order matters at the end: ReadControlText looks at the class and the style, so both must
    // be in item before it runs.
    if (!Number(tokens[3], -32768, 32767, "x", item.x) || !Number(tokens[4], -32768, 32767, "y", item.y) ||
        !Number(tokens[5], 0, 32767, "cx", item.cx) || !Number(tokens[6], 0, 32767, "cy", item.cy) ||
        !Number(tokens[7], 0, 0xFFFFFFFF, "style", item.style) || !ReadControlText(tokens[8], item)) {
        return false;
    }
    dialog_.items.push_back(std::move(item));
    return true;
}

// A quoted text, or a number naming the icon of an SS_ICON static.
bool ResourceTextParser::ReadControlText(const ResourceToken& token, DialogItemTemplate& item)
{
    if (token.quoted) {
        item.text = token.text;
        return true;
    }
    // Only the type bits are compared, so other style flags do not matter: 0x50000003 masked with
    // 0x1F is 3, which is SS_ICON.
    if (item.className != "STATIC" || (item.style & staticTypeMask) != SS_ICON) {
        return Fail("the control text must be a quoted string (a number names the icon of an SS_ICON static only)");
    }
    return Number(token, 1, 65535, "icon number", item.iconNumber);
}

// Reads the opening line of both art kinds. They differ only in the hot spot, which takes two more
// tokens on a cursor.
bool ResourceTextParser::StartArt(const Tokens& tokens, Block kind)
{
    bool isCursor = kind == Block::Cursor;
    if (tokens.size() != (isCursor ? 6u : 4u)) {
        return Fail(isCursor ? "CURSOR needs: name width height hotX hotY" : "ICON needs: name width height");
    }
    if (!Name(tokens[1], artName_) || !Number(tokens[2], 1, maxArtSide, "width", artWidth_) ||
        !Number(tokens[3], 1, maxArtSide, "height", artHeight_)) {
        return false;
    }
    hotX_ = 0;
    hotY_ = 0;
    // The limits come from the size just read, so width and height must be parsed first. For a
    // width of 32 the hot spot x may be 0 to 31.
    if (isCursor && (!Number(tokens[4], 0, artWidth_ - 1, "hot spot x", hotX_) ||
                     !Number(tokens[5], 0, artHeight_ - 1, "hot spot y", hotY_))) {
        return false;
    }
    artRows_ = 0;
    // The vector was moved from if an earlier block was finished; clear puts it back into a known
    // empty state.
    artPixels_.clear();
    block_ = kind;
    blockLine_ = line_;
    return true;
}

// Closes whichever block is open. ParseStatement calls it for dialogs and for a stray END,
// ParseArtLine for cursors and icons.
bool ResourceTextParser::EndBlock(const Tokens& tokens)
{
    if (tokens.size() != 1) {
        return Fail("END takes nothing after it");
    }
    switch (block_) {
    case Block::None: return Fail("END without DIALOG, CURSOR or ICON");
    case Block::Dialog: return FinishDialog();
    case Block::Cursor:
    case Block::Icon: return FinishArt();
    }
    return false;
}

bool ResourceTextParser::FinishDialog()
{
    block_ = Block::None;
    // Taken before the move, because dialog_ can no longer be relied on for its name when the
    // duplicate message is built.
    std::string name = dialog_.name.Describe();
    if (!set_.AddDialog(std::move(dialog_))) {
        return Fail("DIALOG " + name + " is defined twice");
    }
    return true;
}

// Too many or too long rows were refused as they came, so only missing rows are left to detect; an
// image that passes has exactly width x height pixels.
bool ResourceTextParser::FinishArt()
{
    // Remembered because block_ is cleared next, while the kind still picks the Add call and the
    // word in the message.
    Block kind = block_;
    block_ = Block::None;
    if (artRows_ != artHeight_) {
        return Fail(std::to_string(artRows_) + " rows of pixels, " + std::to_string(artHeight_) + " expected");
    }
    bool added = false;
    if (kind == Block::Cursor) {
        added = set_.AddCursor(artName_, CursorImage { artWidth_, artHeight_, hotX_, hotY_, std::move(artPixels_) });
    } else {
        added = set_.AddIcon(artName_, IconImage { artWidth_, artHeight_, std::move(artPixels_) });
    }
    if (!added) {
        return Fail(std::string(BlockKeyword(kind)) + " " + artName_.Describe() + " is defined twice");
    }
    return true;
}

// Both limits are inclusive and what names the value in the message. A quoted token is refused
// even when it holds digits.
bool ResourceTextParser::Number(const ResourceToken& token, long long min, long long max, const char* what,
                                long long& value)
{
    if (token.quoted || !ReadInteger(token.text, value)) {
        return Fail(std::string("bad number \"") + token.text + "\" for " + what);
    }
    if (value < min || value > max) {
        return Fail(std::string(what) + " " + token.text + " is outside " + std::to_string(min) + " to " +
                    std::to_string(max));
    }
    return true;
}

// Reads into a long long first, so the range is tested before anything is narrowed. The cast
// itself checks nothing, so min and max must fit T. The inner call picks the overload above, since
// a non-template wins for long long.
template <typename T>
bool ResourceTextParser::Number(const ResourceToken& token, long long min, long long max, const char* what, T& value)
{
    long long wide = 0;
    if (!Number(token, min, max, what, wide)) {
        return false;
    }
    value = static_cast<T>(wide);
    return true;
}

// A word of digits is a number (1 to 65535); any other word or a quoted string is a name.
bool ResourceTextParser::Name(const ResourceToken& token, ResourceName& name)
{
    if (token.quoted) {
        if (token.text.empty()) {
            return Fail("an empty name");
        }
        name = ResourceName::FromText(token.text);
        return true;
    }
    // Leading zeros are dropped, so 007 names resource 7, and 0 is refused by the range. Words
    // such as -5 or 0x10 are not all digits and become text names.
    if (AllDigits(token.text)) {
        WORD number = 0;
        if (!Number(token, 1, 65535, "resource number", number)) {
            return false;
        }
        name = ResourceName::FromNumber(number);
        return true;
    }
    name = ResourceName::FromText(token.text);
    return true;
}

// Always returns false, so that a handler can store the message and give up in a single return
// statement.
bool ResourceTextParser::Fail(std::string message)
{
    return FailAt(line_, std::move(message));
}

bool ResourceTextParser::FailAt(int line, std::string message)
{
    error_ = ResourceParseError { line, std::move(message) };
    return false;
}

// Block::None gives an empty string; the callers that build messages pass an open or just closed
// block.
const char* ResourceTextParser::BlockKeyword(Block block)
{
    switch (block) {
    case Block::Dialog: return "DIALOG";
    case Block::Cursor: return "CURSOR";
    case Block::Icon: return "ICON";
    case Block::None: break;
    }
    return "";
}

}  // namespace

ResourceParseResult ParseResourceText(std::string_view text)
{
    return ResourceTextParser().Run(text);
}

ResourceSet ParseBuiltInResourceText(std::string_view text, std::string_view sourceName)
{
    ResourceParseResult result = ParseResourceText(text);
    POLYDRA_CHECK(result.Ok(),
                  std::string(sourceName) + ":" + std::to_string(result.error->line) + ": " + result.error->message);
    // The move is written out because a member of a local variable is not moved by a plain return.
    return std::move(result.resources);
}

}  // namespace platform
