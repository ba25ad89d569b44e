/*
 * Plays a script against a virtual screen and clock. WaitEvent() drives everything: it hands out
 * queued events, and only when none are left does it move the clock through a script wait or run
 * the next line, which may queue more. Present() copies frames into screen_, which snapshots are
 * written from. The end of the script or an error sets terminationCode_, and WaitEvent() then
 * answers with Terminate events.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <ostream>

#include "platform/headless/PngWriter.h"

namespace platform {
namespace {

constexpr std::uint64_t msPerDay = 24ULL * 60 * 60 * 1000;

// Noon, 12:00:00.00, gives 12 * 60 * 60 * 1000 = 43,200,000.
std::uint64_t MsAfterMidnight(const TimeOfDay& t)
{
    return ((static_cast<std::uint64_t>(t.hours) * 60 + static_cast<std::uint64_t>(t.minutes)) * 60 +
            static_cast<std::uint64_t>(t.seconds)) *
               1000 +
           static_cast<std::uint64_t>(t.hundredths) * 10;
}

// Joins the call operators of several lambdas in one object, so std::visit picks the handler by
// the command's type and a type that no handler accepts does not compile.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Older compilers cannot deduce the handlers without this guide.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

InputEvent PointerEvent(InputEvent::Kind kind, Point position, MouseButton button = MouseButton::Left)
{
    InputEvent event;
    event.kind = kind;
    event.position = position;
    event.button = button;
    return event;
}

// Only the key-down event carries the character; key-up has 0.
InputEvent KeyEvent(InputEvent::Kind kind, const KeyStroke& stroke)
{
    InputEvent event;
    event.kind = kind;
    event.virtualKey = stroke.virtualKey;
    event.modifiers = stroke.modifiers;
    event.character = kind == InputEvent::Kind::KeyDown ? stroke.character : 0;
    return event;
}

// Blank means that the alpha byte of every pixel is 0; an image without pixels counts as blank
// too.
bool IsBlank(const CursorImage& image)
{
    return std::all_of(image.argb.begin(), image.argb.end(), [](std::uint32_t p) { return (p >> 24) == 0; });
}

}  // namespace

VirtualClock::VirtualClock(TimeOfDay start) : startMs_(MsAfterMidnight(start)) {}

void VirtualClock::AdvanceTo(std::uint64_t ms)
{
    if (ms > nowMs_) nowMs_ = ms;
}

// With a start of 23:59:59.50 and 1000 ms gone, 86,400,500 modulo a day leaves 500, which is
// 00:00:00.50.
TimeOfDay VirtualClock::LocalTime() const
{
    std::uint64_t ms = (startMs_ + nowMs_) % msPerDay;
    TimeOfDay t;
    t.hundredths = static_cast<int>(ms / 10 % 100);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.minutes = static_cast<int>(ms / 60000 % 60);
    t.hours = static_cast<int>(ms / 3600000);
    return t;
}

std::vector<Rect> HeadlessSetup::Displays() const
{
    if (!displays.empty()) return displays;
    return { Rect { 0, 0, width, height } };
}

Rect HeadlessSetup::Desktop() const
{
    Rect desktop;
    for (const Rect& display : Displays()) desktop = desktop.Union(display);
    return desktop;
}

// Tests each display rather than Desktop(), whose rectangle can also cover gaps between displays.
bool HeadlessSetup::OnSomeDisplay(Point p) const
{
    for (const Rect& display : Displays()) {
        if (display.Contains(p)) return true;
    }
    return false;
}

HeadlessBackend::HeadlessBackend(const HeadlessSetup& setup, std::istream& script, std::ostream& out, std::ostream& err)
    : setup_(setup), script_(script, setup.Displays()), out_(out), err_(err), clock_(setup.clock),
      screen_(setup.width, setup.height), pointer_(setup.PointerStart()), scriptPointer_(pointer_)
{
    // A tick's pixels are copied one by one instead of in rectangles.
    PointLog::KeepPoints(true);
}

// The setting is shared by all logs, so it must not outlive the backend that wanted it.
HeadlessBackend::~HeadlessBackend()
{
    PointLog::KeepPoints(false);
}

DisplayInfo HeadlessBackend::Display() const
{
    DisplayInfo info;
    info.width = setup_.width;
    info.height = setup_.height;
    info.aspectX = setup_.aspectX;
    info.aspectY = setup_.aspectY;
    // Filled in only when displays were listed; otherwise the desktop keeps its default.
    if (!setup_.displays.empty()) info.desktop = setup_.Desktop();
    return info;
}

void HeadlessBackend::Present(const PresentFrame& frame)
{
    const PixelSource* shown = frame.screen;
    if (!shown) return;
    // The first frame, or one of a new size, is copied whole whatever its areas or points say, and
    // is left out of the tally.
    if (!presented_ || shown->Width() != screen_.Width() || shown->Height() != screen_.Height()) {
        screen_.Resize(shown->Width(), shown->Height());
        for (int y = 0; y < screen_.Height(); ++y) shown->ReadRow(y, 0, screen_.Width(), screen_.Row(y));
        presented_ = true;
        return;
    }
    ++tally_.presents;
    if (frame.points != nullptr) {
        PutPoints(*frame.points, *shown);
        return;
    }
    for (const Rect& area : frame.areas) {
        // Clipped because ReadRow() requires columns and rows within the pixels.
        Rect changed = area.Intersect(screen_.Bounds());
        ++tally_.areas;
        tally_.pixels += static_cast<long>(changed.Width()) * changed.Height();
        for (int y = changed.top; y < changed.bottom; ++y) {
            shown->ReadRow(y, changed.left, changed.right, screen_.Row(y) + changed.left);
        }
    }
}

// The points are all that changed; each takes the colour it has now, which
// in a log in order is its list's colour.
void HeadlessBackend::PutPoints(const PointLog& points, const PixelSource& shown)
{
    Pixel* to = screen_.Row(0);
    std::size_t width = static_cast<std::size_t>(screen_.Width());
    std::size_t height = static_cast<std::size_t>(screen_.Height());
    for (const PointLog::ColourList& list : points.Colours()) {
        tally_.points += static_cast<long>(list.count);
        const std::uint32_t* point = list.points.get();
        const std::uint32_t* end = point + list.count;
        // In order, later lists overwrite earlier ones, so a pixel set red and then blue ends blue
        // without being looked up.
        if (points.InOrder()) {
            for (const Pixel colour = list.colour; point != end; ++point) {
                std::size_t x = *point & 0xFFFF;
                std::size_t y = *point >> 16;
                if (x < width && y < height) to[y * width + x] = colour;
            }
            continue;
        }
        // Here a colour came back after another. For red, blue, red on one pixel the blue list
        // would be written last, so the present colours are read from the source instead.
        colours_.resize(list.count);
        shown.ReadPoints({ point, list.count }, colours_.data());
        for (const Pixel* colour = colours_.data(); point != end; ++point, ++colour) {
            std::size_t x = *point & 0xFFFF;
            std::size_t y = *point >> 16;
            if (x < width && y < height) to[y * width + x] = *colour;
        }
    }
}

// Never runs the script or moves the clock; only WaitEvent() does.
std::optional<InputEvent> HeadlessBackend::PollEvent()
{
    if (pending_.empty()) return std::nullopt;
    return TakePending();
}

std::optional<InputEvent> HeadlessBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    for (;;) {
        if (!pending_.empty()) return TakePending();
        // Checked after the queue, so events already queued are delivered before Terminate. The
        // code stays set, so later calls return Terminate again.
        if (terminationCode_) {
            InputEvent terminate;
            terminate.kind = InputEvent::Kind::Terminate;
            terminate.exitCode = *terminationCode_;
            return terminate;
        }
        // Checked before the script goes on, so the caller can act on a deadline that is due
        // before another line runs.
        if (deadlineMs && *deadlineMs <= clock_.NowMs()) return std::nullopt;
        if (waitEnd_) {
            AdvanceWait(deadlineMs);
            // Returns even without a deadline, so the caller sees the new time before the next
            // line runs.
            return std::nullopt;
        }
        RunNextLine();
    }
}

// The queue must not be empty. pointer_ moves here, as an event is handed out, not when it is
// queued.
InputEvent HeadlessBackend::TakePending()
{
    InputEvent event = pending_.front();
    pending_.pop_front();
    if (event.kind == InputEvent::Kind::PointerMove || event.kind == InputEvent::Kind::ButtonDown ||
        event.kind == InputEvent::Kind::ButtonUp) {
        pointer_ = event.position;
    }
    return event;
}

// Moves the clock toward the end of the wait, stopping at the deadline if it
// comes first; the rest of the wait is left for the next call.
void HeadlessBackend::AdvanceWait(std::optional<std::uint64_t> deadlineMs)
{
    // With a wait to 100 and a deadline of 30 the clock stops at 30 and the wait stays. A next
    // deadline of 200 takes it to 100, which ends the wait.
    std::uint64_t target = deadlineMs ? std::min(*deadlineMs, *waitEnd_) : *waitEnd_;
    clock_.AdvanceTo(target);
    if (clock_.NowMs() >= *waitEnd_) waitEnd_.reset();
}

void HeadlessBackend::RunNextLine()
{
    ScriptStep step = script_.Next();
    switch (step.kind) {
    case ScriptStep::Kind::Command: Run(step.command, step.line); break;
    case ScriptStep::Kind::Error: Fail(step.line, step.error); break;
    case ScriptStep::Kind::End: terminationCode_ = 3; break;
    }
}

// Commands only queue events or set waitEnd_, apart from snap and state, which act at once. A wait
// does not move the clock here; AdvanceWait() does that from WaitEvent().
void HeadlessBackend::Run(const ScriptCommand& command, int line)
{
    std::visit(Overloaded {
                   [this](const WaitCommand& wait) { waitEnd_ = clock_.NowMs() + wait.milliseconds; },
                   [this](const MoveCommand& move) { QueuePointerMove(move.position); },
                   [this](const ClickCommand& click) { QueueClick(click); },
                   [this](const KeyCommand& key) { QueueKey(key.stroke); },
                   [this](const TypeCommand& type) {
                       for (const KeyStroke& stroke : type.strokes) QueueKey(stroke);
                   },
                   [this, line](const SnapCommand& snap) { Snap(snap, line); },
                   [this](const StateCommand&) { ReportState(); },
               },
               command);
}

void HeadlessBackend::Fail(int line, const std::string& message)
{
    err_ << "script:" << line << ": " << message << std::endl;
    // WaitEvent() tests this before it runs another line, so a failed script goes no further.
    terminationCode_ = 2;
}

void HeadlessBackend::QueuePointerMove(Point position)
{
    pending_.push_back(PointerEvent(InputEvent::Kind::PointerMove, position));
    scriptPointer_ = position;
}

void HeadlessBackend::QueueClick(const ClickCommand& click)
{
    // A click elsewhere is preceded by a move, so the program sees the pointer arrive before the
    // button goes down.
    if (click.position != scriptPointer_) QueuePointerMove(click.position);
    pending_.push_back(PointerEvent(InputEvent::Kind::ButtonDown, click.position, click.button));
    pending_.push_back(PointerEvent(InputEvent::Kind::ButtonUp, click.position, click.button));
}

void HeadlessBackend::QueueKey(const KeyStroke& stroke)
{
    pending_.push_back(KeyEvent(InputEvent::Kind::KeyDown, stroke));
    pending_.push_back(KeyEvent(InputEvent::Kind::KeyUp, stroke));
}

// Writes the screen as last presented, without the pointer, whose image is kept apart from the
// pixels. A failed write ends the script like any script error.
void HeadlessBackend::Snap(const SnapCommand& snap, int line)
{
    std::string error = WritePng(snap.file, screen_);
    if (!error.empty()) Fail(line, "snap: cannot write '" + snap.file + "': " + error);
}

// A line runs only when the queue is empty, so pointer_ already reflects the events of all earlier
// lines.
void HeadlessBackend::ReportState()
{
    out_ << "state at " << clock_.NowMs() << " ms\n";
    if (stateReporter_) stateReporter_(out_);
    out_ << "pointer " << pointer_.x << ',' << pointer_.y << (pointerVisible_ ? " visible" : " hidden");
    if (!pointerImage_) {
        out_ << " image none";
    } else {
        out_ << " image " << pointerImage_->width << 'x' << pointerImage_->height;
        if (IsBlank(*pointerImage_)) out_ << " blank";
    }
    out_ << std::endl;
}

}  // namespace platform
