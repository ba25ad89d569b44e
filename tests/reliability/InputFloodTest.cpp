// 100,000 mixed pointer moves, button presses and keys within one second of
// virtual time, against an unprotected and a protected saver; and the close
// attempts one by one around a cancelled prompt.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/StateReport.h"
#include "tests/reliability/ProgramSession.h"
#include "tests/reliability/SaverInput.h"

namespace {

using namespace reliability;

// This counts input events, not script lines. The waits come on top: one before each event whose
// index is a positive multiple of eventsPerWait, so 999 for a whole flood.
constexpr long floodEvents = 100000;
constexpr long eventsPerWait = 100;  // "wait 1" after each hundred: the flood takes 1000 ms

// A default Position is the start position, so Position {} below stands for "back at the start".
struct Position {
    int x = startX;
    int y = startY;
    bool operator==(const Position&) const = default;
};

// A braced list is evaluated left to right, so x is drawn before y and one seed gives the same
// positions on each run.
Position RandomPosition(std::mt19937& random)
{
    return { static_cast<int>(random() % screenWidth), static_cast<int>(random() % screenHeight) };
}

// Draws again until the position differs from the pointer's, so that the resulting line is a real
// move. The start position can still come out by chance, so callers must test the result for it.
Position NewPosition(std::mt19937& random, const Position& pointer)
{
    for (;;) {
        Position p = RandomPosition(random);
        if (!(p == pointer)) return p;
    }
}

// The suffixes carry their own leading space, as in "click 10 10 right"; the empty one leaves a
// plain click.
std::string ClickLine(const Position& p, std::mt19937& random)
{
    static const char* const buttons[] = { "", " right", " middle" };
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + buttons[random() % 3];
}

// ---- The unprotected saver ----

// A flood whose first `still` events are moves at the start position (which
// close nothing), then a random mix. Remembers the line that must end the
// saver: the first key or button, or the second move away from the start.
struct UnprotectedFlood {
    std::vector<std::string> lines;
    // Stays 0 if no line closes the saver, which the test rejects before it uses endLine - 1 as an
    // index.
    long endLine = 0;  // counting from 1, waits included

    // Builds the whole script beforehand and follows the saver's closing rule alongside. With
    // still = 50000, event 50000 is the first random one; 50000 events and 500 waits precede it,
    // so endLine is at least 50501.
    UnprotectedFlood(unsigned seed, long still)
    {
        std::mt19937 random(seed);
        Position pointer;
        bool ignoreNextMove = true;
        for (long event = 0; event < floodEvents; ++event) {
            if (event > 0 && event % eventsPerWait == 0) lines.push_back("wait 1");
            std::string line;
            bool ends = false;
            // The still events draw nothing from the generator. After them, of ten kinds, 0 moves
            // to the start, 1 to 6 move, 7 and 8 press a key and 9 clicks.
            unsigned kind = event < still ? 0 : random() % 10;
            if (kind == 0) {
                line = MoveLine(startX, startY);
                pointer = {};
            } else if (kind <= 6) {
                // A third of these moves go back to the start, unless the pointer is there
                // already, when that would be no move.
                Position p = random() % 3 == 0 && !(pointer == Position {}) ? Position {}
                                                                            : NewPosition(random, pointer);
                line = MoveLine(p.x, p.y);
                pointer = p;
                // Tests the position itself, since NewPosition may also return the start. A move
                // back to the start leaves ignoreNextMove as it is: away, start, away ends the
                // saver at the second "away".
                if (!(p == Position {})) {
                    ends = !ignoreNextMove;
                    ignoreNextMove = false;
                }
            } else if (kind <= 8) {
                line = RandomKey(random);
                ends = true;
            } else {
                Position p = RandomPosition(random);
                line = ClickLine(p, random);
                pointer = p;
                ends = true;
            }
            lines.push_back(line);
            // Taken after the push, so size() is the line's number counting from 1. Later closing
            // inputs are still written, but must not move endLine.
            if (ends && endLine == 0) endLine = static_cast<long>(lines.size());
        }
        lines.push_back("wait 100");
    }
};

// The parameter is the seed and the number of still events. No settings are written to the
// session, which leaves the saver unprotected.
class InputFloodTest : public ::testing::TestWithParam<std::pair<unsigned, long>> {
protected:
    ProgramSession session;
};

// The callback is asked for a line only while the program runs, so each call checks what the
// previous line left. Once the closing input has ended the saver there is no further call, and
// linesGiven stays at endLine.
TEST_P(InputFloodTest, UnprotectedSaverEndsExactlyAtTheFirstClosingInput)
{
    UnprotectedFlood flood(GetParam().first, GetParam().second);
    ASSERT_GT(flood.endLine, 0);
    std::size_t next = 0;
    // Only the first trouble is reported, even if the callback is asked again after it has ended
    // the script.
    int troubles = 0;
    int status = session.Run([&]() -> std::optional<std::string> {
        if (WindowTitled(saverTitle) == nullptr || PromptOpen()) {
            if (++troubles == 1) ADD_FAILURE() << "after line " << next << ": no saver window, or a prompt";
            return std::nullopt;
        }
        if (next == flood.lines.size()) return std::nullopt;
        return flood.lines[next++];
    });
    std::printf("unprotected flood (seed %u): %ld lines given of %zu, the saver ended at line %ld (%s)\n",
                GetParam().first, session.linesGiven, flood.lines.size(), flood.endLine,
                flood.lines[static_cast<std::size_t>(flood.endLine - 1)].c_str());
    EXPECT_EQ(status, programEnded) << session.err.str();
    EXPECT_EQ(session.linesGiven, flood.endLine)
        << "the line that ends it: " << flood.lines[static_cast<std::size_t>(flood.endLine - 1)];
}

INSTANTIATE_TEST_SUITE_P(StillThenMixed, InputFloodTest,
                         ::testing::Values(std::make_pair(1U, 0L), std::make_pair(2U, 0L), std::make_pair(3U, 50000L),
                                           std::make_pair(4U, floodEvents - 10)));

// ---- The protected saver ----

constexpr const char* password = "Lock;Me";  // ';' is no key name: the flood cannot type it

// Writes the flood while it runs, from what is on the screen before each
// line, and checks after each line: at most one prompt, the saver still up;
// with no prompt open, a key or a button opens one, and a move away from the
// start opens one unless it is the first after the start or after a
// cancelled prompt. Then the ending: the wrong password, the right one.
class ProtectedFlood {
public:
    explicit ProtectedFlood(unsigned seed) : random_(seed) {}

    // The order matters: Check first judges the screen against what the previous line should have
    // done and refreshes the state, and only then is the next line chosen from that state. An
    // empty line or a failed check ends the script.
    std::optional<std::string> Next()
    {
        if (!Check()) return std::nullopt;
        std::string line = events_ < floodEvents ? FloodLine() : EndingLine();
        if (line.empty()) return std::nullopt;
        recent_.push_back(line);
        if (recent_.size() > 8) recent_.pop_front();
        ++linesGiven_;
        return line;
    }

    long FinalLine() const { return finalLine_; }
    long events_ = 0;
    long promptsOpened_ = 0;
    long promptsClosed_ = 0;
    long wrongPasswordBoxes_ = 0;
    long absorbedMoves_ = 0;
    // Tells a flood that stopped on a failed check from one where the program ended by itself.
    bool failed_ = false;

    std::string Recent() const
    {
        std::string text;
        for (const std::string& line : recent_) text += "\n  " + line;
        return text;
    }

private:
    // What the line just written must lead to. It is set along with the line, judged by the next
    // Check and then reset; Nothing allows either outcome.
    enum class Expect { Nothing, PromptOpen, PromptClosed };

    // Returns false in every case, so that a check can report and stop in one statement.
    bool Fail(const std::string& what)
    {
        std::ostringstream screen;
        platform::WriteWindowState(screen);
        ADD_FAILURE() << "after line " << linesGiven_ << ": " << what << "; the last lines:" << Recent()
                      << "\non the screen:\n"
                      << screen.str();
        failed_ = true;
        return false;
    }

    bool Check()
    {
        std::vector<HWND> prompts = WindowsTitled(promptTitle);
        std::vector<HWND> boxes = WindowsTitled(wrongPasswordTitle);
        if (WindowTitled(saverTitle) == nullptr) return Fail("the saver window is gone");
        if (prompts.size() > 1) return Fail(std::to_string(prompts.size()) + " prompts open at once");
        // The wrong password box belongs to a prompt, so a box without one is an error too.
        if (boxes.size() > 1 || (!boxes.empty() && prompts.empty())) return Fail("a stray message box");
        bool open = prompts.size() == 1;
        if (expect_ == Expect::PromptOpen && !open) return Fail("no prompt where one must be open");
        if (expect_ == Expect::PromptClosed && open) return Fail("a prompt where none may be open");
        // Only the change from closed to open counts. The rectangle is kept after the prompt
        // closes, because ClickOnSaver needs it to guess where the next prompt will stand.
        if (open && !promptWasOpen_) {
            ++promptsOpened_;
            promptRect_ = RectOf(prompts.front());
            promptKnown_ = true;
        }
        if (!open && promptWasOpen_) {
            ++promptsClosed_;
            ignoreNextMove_ = true;  // a cancelled prompt: the next move away is absorbed again
        }
        if (!boxes.empty() && !boxWasOpen_) ++wrongPasswordBoxes_;
        promptWasOpen_ = open;
        boxWasOpen_ = !boxes.empty();
        // An expectation holds for one line only; a "wait 1" after it must not be judged by it.
        expect_ = Expect::Nothing;
        if (ending_ && !CheckEnding(prompts, boxes)) return false;
        return true;
    }

    // Chooses by weight out of 20. With a prompt open: 11 keys, 1 burst, 4 moves, 4 clicks, and no
    // expectation, since such input may close the prompt or leave it. Without one: 5 keys, 1
    // burst, 10 moves, 4 clicks, each with its expectation.
    std::string FloodLine()
    {
        // A wait does not advance events_, so without waited_ the condition would hold again at
        // once and the flood would write waits for ever.
        if (events_ > 0 && events_ % eventsPerWait == 0 && !waited_) {
            waited_ = true;
            return "wait 1";
        }
        waited_ = false;
        ++events_;
        unsigned kind = random_() % 20;
        if (promptWasOpen_) {
            if (kind < 11) return RandomKey(random_);
            if (kind < 12) return TypeBurst();
            if (kind < 16) return MoveTo(NewPosition(random_, pointer_));
            return ClickInPrompt();
        }
        if (kind < 5) {
            expect_ = Expect::PromptOpen;
            return RandomKey(random_);
        }
        if (kind < 6) {
            // The first key opens the prompt; the others land in its field.
            expect_ = Expect::PromptOpen;
            return TypeBurst();
        }
        if (kind < 16) return MoveOnSaver();
        return ClickOnSaver();
    }

    // Up to 40 keys in one line, all queued before the program sees the first.
    std::string TypeBurst()
    {
        // There is no ';' among the letters, so a burst cannot spell the password.
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
        std::string text;
        // The length is 1 to 40. The - 1 leaves out the terminating zero of the array.
        for (unsigned n = 1 + random_() % 40; n > 0; --n) text += letters[random_() % (sizeof letters - 1)];
        // Keeps a single space between the command word and the text.
        if (text.front() == ' ') text.front() = 'x';
        return "type " + text;
    }

    // Records the pointer as the line is written, so the old position must be used before this
    // call.
    std::string MoveTo(const Position& p)
    {
        pointer_ = p;
        return MoveLine(p.x, p.y);
    }

    // With no prompt open: the first move away after the start or a cancel is
    // absorbed, the next one prompts; moves back to the start do nothing.
    std::string MoveOnSaver()
    {
        // p may be the start through either branch, which is why the next test looks at p and not
        // at the draw.
        Position p = random_() % 3 == 0 && !(pointer_ == Position {}) ? Position {} : NewPosition(random_, pointer_);
        if (p == Position {}) {
            expect_ = Expect::PromptClosed;
        } else if (ignoreNextMove_) {
            ignoreNextMove_ = false;
            ++absorbedMoves_;
            expect_ = Expect::PromptClosed;
        } else {
            expect_ = Expect::PromptOpen;
        }
        return MoveTo(p);
    }

    // A click on the saver prompts. When its move prompts first, its button
    // lands in the prompt, where it may hit Cancel: then nothing is expected.
    std::string ClickOnSaver()
    {
        // A click first moves the pointer there, then presses the button. From (10, 10) with no
        // move left to absorb, a click at (20, 20) prompts by its move, and the button then falls
        // on whatever is at (20, 20).
        Position p = RandomPosition(random_);
        bool moves = !(p == pointer_);
        bool movePrompts = moves && !(p == Position {}) && !ignoreNextMove_;
        // The click's own move uses up the absorbed one; the button then opens the prompt.
        if (moves && !(p == Position {}) && ignoreNextMove_) ignoreNextMove_ = false;
        // Until a prompt has been seen its place is unknown, so any click might hit it.
        bool mayHitPrompt = !promptKnown_ || Inside(promptRect_, p.x, p.y);
        expect_ = movePrompts && mayHitPrompt ? Expect::Nothing : Expect::PromptOpen;
        pointer_ = p;
        return ClickLine(p, random_);
    }

    // Half the clicks on a control of the top window (prompt or message box).
    std::string ClickInPrompt()
    {
        // Drawn even when a control is chosen instead; it remains the target if there is no window
        // or the window has no controls.
        Position p = RandomPosition(random_);
        std::vector<HWND> windows = VisibleTopWindows();
        if (random_() % 2 == 0 && !windows.empty()) {
            std::vector<HWND> controls = ChildrenOf(windows.front());
            if (!controls.empty()) {
                RECT r = RectOf(controls[random_() % controls.size()]);
                p = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
            }
        }
        pointer_ = p;
        return ClickLine(p, random_);
    }

    // Close what is open; a fresh prompt; a wrong password; the right one.
    std::string EndingLine()
    {
        ending_ = true;
        if (step_ == 0 && boxWasOpen_) return "key Return";
        if (step_ == 0 && promptWasOpen_) return "key Escape";
        switch (step_++) {
        case 0: expect_ = Expect::PromptOpen; return "key a";
        case 1: return "type Wrong;1";
        case 2: return "key Return";
        case 3: return "key Return";
        case 4: return "key End";
        default: break;
        }
        // step_ was already raised in the switch, so it is 6 on the first pass here and 12 on the
        // last: seven Backspaces for the seven characters of "Wrong;1", after End has put the
        // caret behind them.
        if (step_ <= 5 + 7) return "key Backspace";
        if (step_ == 6 + 7) return std::string("type ") + password;
        if (step_ == 7 + 7) {
            // Next counts this line only after it has been returned, hence the + 1.
            finalLine_ = linesGiven_ + 1;
            return "key Return";
        }
        // Asked for yet another line, so the program outlived the right password. The empty string
        // makes Next end the script.
        Fail("the saver still runs after the right password");
        return {};
    }

    // step_ has already moved on when this runs, so case n judges the line that EndingLine gave
    // for step n - 1: case 1 follows "key a", case 3 the Return on the wrong password, case 4 the
    // Return that closes the box. From "key a" on, a prompt must be open at each check.
    bool CheckEnding(const std::vector<HWND>& prompts, const std::vector<HWND>& boxes)
    {
        if (step_ == 0) return true;  // still closing what the flood left open
        if (prompts.empty()) return Fail("no prompt during the ending");
        HWND field = GetDlgItem(prompts.front(), promptPasswordField);
        bool focusInField = GetFocus() == field;
        switch (step_) {
        case 1:
            // The field must be empty: the key that opened the prompt is not typed into it.
            if (GetWindowTextLength(field) != 0 || !focusInField) return Fail("a fresh prompt without an empty field");
            break;
        case 3:
            if (boxes.empty()) return Fail("no message box for a wrong password");
            break;
        case 4:
            if (!boxes.empty() || !focusInField) return Fail("the message box closed, focus not in the field");
            if (TextOf(field) != "Wrong;1") return Fail("the typed text is not left in the field");
            break;
        default: break;
        }
        return true;
    }

    std::mt19937 random_;
    // Where the script last put the pointer; the default is the start position.
    Position pointer_;
    // True at the start and after each closed prompt: the next move away opens nothing.
    bool ignoreNextMove_ = true;
    bool promptWasOpen_ = false;
    bool boxWasOpen_ = false;
    bool promptKnown_ = false;
    RECT promptRect_ {};
    Expect expect_ = Expect::Nothing;
    bool waited_ = false;
    bool ending_ = false;
    // The next step of the ending; 0 while windows left by the flood are still being closed.
    int step_ = 0;
    long linesGiven_ = 0;
    long finalLine_ = 0;
    std::deque<std::string> recent_;
};

class ProtectedFloodTest : public ::testing::TestWithParam<unsigned> {
protected:
    ProgramSession session;
};

// The settings must be written before Run, as the program reads them during the run.
TEST_P(ProtectedFloodTest, OnePromptAtATimeAndEndsOnlyOnTheRightPassword)
{
    session.WriteSettings(ProtectedSettings(password));
    ProtectedFlood flood(GetParam());
    int status = session.Run([&] { return flood.Next(); });
    std::printf("protected flood (seed %u): %ld events, %ld lines given; %ld prompts opened, %ld closed; %ld wrong "
                "password boxes; %ld moves absorbed\n",
                GetParam(), flood.events_, session.linesGiven, flood.promptsOpened_, flood.promptsClosed_,
                flood.wrongPasswordBoxes_, flood.absorbedMoves_);
    ASSERT_FALSE(flood.failed_);
    // If the program ends in mid-flood, Next is not called again and no check can fail; the event
    // count shows it.
    ASSERT_EQ(flood.events_, floodEvents)
        << "ended during the flood, at line " << session.linesGiven << "; the last lines:" << flood.Recent();
    EXPECT_EQ(status, programEnded) << session.err.str();
    EXPECT_EQ(session.linesGiven, flood.FinalLine()) << "ends exactly at the Return after the right password";
    // Guards against a flood that passes without having really tried the prompt.
    EXPECT_GT(flood.promptsOpened_, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProtectedFloodTest, ::testing::Values(11U, 12U));

// ---- Close attempts one by one ----

struct Step {
    const char* line;
    bool promptOpen;  // after the line
};

// expectedStatus tells whether the last step ends the program or the script runs out first. In the
// first case the last step's promptOpen is not looked at, as no further line is asked for.
struct StepCase {
    const char* name;
    bool protectedSaver;
    std::vector<Step> steps;
    int expectedStatus;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

class CloseAttemptTest : public ::testing::TestWithParam<StepCase> {
protected:
    ProgramSession session;
};

// Each call checks the state after the previous line before giving the next. The final count shows
// that a program which ends does so at the last step and not earlier.
TEST_P(CloseAttemptTest, FollowsTheInputStepByStep)
{
    const StepCase& c = GetParam();
    if (c.protectedSaver) session.WriteSettings(ProtectedSettings(password));
    std::size_t next = 0;
    int status = session.Run([&]() -> std::optional<std::string> {
        if (next > 0) {
            EXPECT_NE(WindowTitled(saverTitle), nullptr) << "after " << c.steps[next - 1].line;
            EXPECT_EQ(WindowsTitled(promptTitle).size(), c.steps[next - 1].promptOpen ? 1U : 0U)
                << "after " << c.steps[next - 1].line;
        }
        if (next == c.steps.size()) return std::nullopt;
        return std::string(c.steps[next++].line);
    });
    EXPECT_EQ(status, c.expectedStatus) << session.err.str();
    EXPECT_EQ(session.linesGiven, static_cast<long>(c.steps.size()));
}

// In the first case each Escape renews the absorbed move: after the second, 30 30 opens nothing,
// 320 240 opens nothing although that move is spent, and 40 40 prompts. In the second case the
// opening click prompts at once, since its move is absorbed but its button is not.
INSTANTIATE_TEST_SUITE_P(Cases, CloseAttemptTest,
                         ::testing::Values(StepCase { "CancelledPromptAbsorbsTheNextMove",
                                                      true,
                                                      { { "wait 100", false },
                                                        { "key a", true },
                                                        { "key Escape", false },
                                                        { "wait 100", false },
                                                        { "move 10 10", false },
                                                        { "move 20 20", true },
                                                        { "key Escape", false },
                                                        { "move 30 30", false },
                                                        { "move 320 240", false },
                                                        { "move 40 40", true },
                                                        { "type Lock;Me", true },
                                                        { "key Return", false } },
                                                      programEnded },
                                           StepCase { "CancelByTheCancelButtonToo",
                                                      true,
                                                      { { "click 10 10", true },
                                                        { "key Tab", true },
                                                        { "key Tab", true },
                                                        { "key Space", false },
                                                        { "move 20 20", false },
                                                        { "key b", true },
                                                        { "key Escape", false },
                                                        { "wait 100", false } },
                                                      scriptEndedFirst },
                                           StepCase { "AltF4PromptsAndACancelKeepsTheSaver",
                                                      true,
                                                      { { "key Alt+F4", true },
                                                        { "key Escape", false },
                                                        { "wait 200", false },
                                                        { "key a", true },
                                                        { "key Escape", false },
                                                        { "wait 100", false } },
                                                      scriptEndedFirst },
                                           StepCase { "AltF4OnTheSaverEndsItUnprotected",
                                                      false,
                                                      { { "wait 100", false }, { "key Alt+F4", false } },
                                                      programEnded }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
