#pragma once
// The headless display backend: a virtual screen that keeps what was last
// presented, a virtual clock that moves only in the script's `wait`, and input
// that comes from the script. The script advances only inside WaitEvent, when
// the program has nothing left to do: one line at a time, read as it is needed.

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

#include "platform/backend/DisplayBackend.h"
#include "platform/base/TimeOfDay.h"
#include "platform/headless/ScriptReader.h"

namespace platform {

// The virtual screen and its start: what the runner's options set (see RunHeadless.h).
struct HeadlessSetup {
    int width = 640;  // --screen WxH
    int height = 480;
    int aspectX = 36;  // --aspect X:Y
    int aspectY = 36;
    TimeOfDay clock { 12, 0, 0, 0 };  // --clock HH:MM:SS.CC
    std::optional<Point> pointer;     // --pointer X,Y; nullopt: the screen's centre
    // --displays WxH+X+Y,...: the primary (the screen, at +0+0) first; empty: the screen alone.
    std::vector<Rect> displays;

    Point PointerStart() const { return pointer.value_or(Point { width / 2, height / 2 }); }
    // Every display, the primary first.
    std::vector<Rect> Displays() const;
    // All displays together: the desktop rectangle.
    Rect Desktop() const;
    bool OnSomeDisplay(Point p) const;
};

// The backend's clock: milliseconds from 0 that move only when the script
// waits, and the time of day as the start time plus that time, wrapping at
// midnight.
class VirtualClock {
public:
    explicit VirtualClock(TimeOfDay start = { 12, 0, 0, 0 });

    std::uint64_t NowMs() const { return nowMs_; }
    // Moves the clock forward to ms; an earlier time leaves it where it is.
    void AdvanceTo(std::uint64_t ms);
    TimeOfDay LocalTime() const;

private:
    std::uint64_t startMs_;  // the start time of day, in milliseconds after midnight
    std::uint64_t nowMs_ = 0;
};

class HeadlessBackend final : public DisplayBackend {
public:
    // Writes the windows' part of a `state` report.
    using StateReporter = std::function<void(std::ostream&)>;

    // `out` receives `state` reports, `err` the script's errors.
    HeadlessBackend(const HeadlessSetup& setup, std::istream& script, std::ostream& out, std::ostream& err);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    void SetStateReporter(StateReporter reporter) { stateReporter_ = std::move(reporter); }

    DisplayInfo Display() const override;
    std::uint64_t NowMs() override { return clock_.NowMs(); }
    TimeOfDay LocalTime() override { return clock_.LocalTime(); }
    void Present(const PresentFrame& frame) override;
    std::optional<InputEvent> PollEvent() override;
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool visible) override { pointerVisible_ = visible; }
    void SetPointerImage(const CursorImage& image) override { pointerImage_ = image; }
    Point PointerPosition() override { return pointer_; }

    const VirtualClock& Clock() const { return clock_; }
    // The screen as it was last presented (black before the first present).
    const Surface& PresentedScreen() const { return screen_; }
    // What the presents after the first one put, summed: what a display
    // server would copy, in rectangles or as points.
    struct PresentTally {
        long presents = 0;
        long areas = 0;
        long pixels = 0;
        long points = 0;
    };
    const PresentTally& Tally() const { return tally_; }
    bool PointerVisible() const { return pointerVisible_; }
    const std::optional<CursorImage>& PointerImage() const { return pointerImage_; }
    // Set once the script has ended (3) or failed (2).
    std::optional<int> TerminationCode() const { return terminationCode_; }

private:
    void PutPoints(const PointLog& points, const PixelSource& shown);
    InputEvent TakePending();
    void AdvanceWait(std::optional<std::uint64_t> deadlineMs);
    void RunNextLine();
    void Run(const ScriptCommand& command, int line);
    void Fail(int line, const std::string& message);
    void QueuePointerMove(Point position);
    void QueueClick(const ClickCommand& click);
    void QueueKey(const KeyStroke& stroke);
    void Snap(const SnapCommand& snap, int line);
    void ReportState();

    HeadlessSetup setup_;
    ScriptReader script_;
    std::ostream& out_;
    std::ostream& err_;
    StateReporter stateReporter_;
    VirtualClock clock_;
    Surface screen_;
    bool presented_ = false;
    PresentTally tally_;
    std::vector<Pixel> colours_;  // while putting points: the colours their pixels have now
    std::deque<InputEvent> pending_;
    Point pointer_;        // as the events handed out so far left it
    Point scriptPointer_;  // as the events queued so far leave it
    bool pointerVisible_ = true;
    std::optional<CursorImage> pointerImage_;
    std::optional<std::uint64_t> waitEnd_;  // the end of the script's `wait` in progress
    std::optional<int> terminationCode_;
};

}  // namespace platform
