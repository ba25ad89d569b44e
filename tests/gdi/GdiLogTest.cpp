// The GDI log: one line per drawing call, exactly as docs/gdi-log.md says.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DrawingFixture.h"
#include "platform/gdi/GdiLog.h"

namespace gditest {

namespace {

// Collects what the log writes into a string.
class LogCapture {
public:
    // Opened in the constructor's body, after the member initialisers have run, so they can't
    // overwrite what open_memstream stores in data_ and size_.
    LogCapture() { sink_ = open_memstream(&data_, &size_); }
    ~LogCapture()
    {
        // The log is switched off before its stream closes, so no later GDI call can write to it.
        // The buffer is freed last because fclose still flushes into it and leaves freeing it to
        // the caller.
        Stop();
        std::fclose(sink_);
        std::free(data_);
    }
    void Start() { platform::SetGdiLog(sink_); }
    void Stop() { platform::SetGdiLog(nullptr); }
    std::string Text()
    {
        // data_ and size_ are brought up to date by a flush or a close; without this the string
        // could miss the latest lines.
        std::fflush(sink_);
        return std::string(data_, size_);
    }

private:
    std::FILE* sink_ = nullptr;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

class GdiLogLines : public DrawingFixture {
protected:
    // Being a member, it outlives TearDown, so the stream is still open if a failed test left the
    // log on when GDI is reset.
    LogCapture log;
};

TEST_F(GdiLogLines, AKnownDrawingGivesTheseLines)
{
    // Started after SetUp, so making the fixture's context is not in the text, yet that context is
    // already dc#1. Pens and brushes are counted separately, and a deleted pen's number is not
    // used again: the second pen is pen#2.
    log.Start();
    platform::GdiLogLine("WM_TIMER");
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    // Points are logged as passed, -3 included, with the pen's colour in place of a context or pen
    // name.
    POINT face[4] = { { 1, 2 }, { 9, 2 }, { -3, 7 }, { 1, 2 } };
    Polyline(dc, face, 4);
    // The pen is still selected, so this delete fails and logs "-> FALSE". Once the old pen is
    // back, the same call succeeds and its line has no result.
    DeleteObject(pen);
    SelectObject(dc, old);
    DeleteObject(pen);
    SetPixel(dc, 3, 4, RGB(0, 128, 255));
    // Off the surface, so no pixel is set, but the call is still logged.
    SetPixel(dc, -1, 40, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
    RECT item = { 0, 16, 100, 32 };
    FillRect(dc, &item, brush);
    DeleteObject(brush);
    InflateRect(&item, -2, -2);
    DrawFocusRect(dc, &item);
    FrameRect(dc, &item, GetStockObject(GRAY_BRUSH));
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, TRANSPARENT);
    // A mode with no name is logged as its number.
    SetBkMode(dc, 7);
    CreatePen(PS_DOT, 3, RGB(0xAB, 0xCD, 0xEF));
    SelectObject(dc, GetStockObject(NULL_PEN));
    // A null pen has no colour, so the line says "none".
    Polyline(dc, face, 2);
    ReleaseDC(nullptr, dc);
    // The context is already released, so this second call logs its 0, where the first, successful
    // one logged no result.
    ReleaseDC(nullptr, dc);
    // Drawing on the released context still writes a line, again with "none" for the colour.
    Polyline(dc, face, 2);
    log.Stop();

    EXPECT_EQ(log.Text(), "WM_TIMER\n"
                          "CreatePen PS_SOLID 1 #ff0000 -> pen#1\n"
                          "SelectObject dc#1 pen#1 -> stock:BLACK_PEN\n"
                          "Polyline #ff0000 1,2 9,2 -3,7 1,2\n"
                          "DeleteObject pen#1 -> FALSE\n"
                          "SelectObject dc#1 stock:BLACK_PEN -> pen#1\n"
                          "DeleteObject pen#1\n"
                          "SetPixel 3 4 #0080ff\n"
                          "SetPixel -1 40 #000000\n"
                          "CreateSolidBrush #102030 -> brush#1\n"
                          "FillRect dc#1 0,16,100,32 brush#1\n"
                          "DeleteObject brush#1\n"
                          "DrawFocusRect dc#1 2,18,98,30\n"
                          "FrameRect dc#1 2,18,98,30 stock:GRAY_BRUSH\n"
                          "SetTextColor dc#1 #010203\n"
                          "SetBkMode dc#1 TRANSPARENT\n"
                          "SetBkMode dc#1 7\n"
                          "CreatePen PS_DOT 3 #abcdef -> pen#2\n"
                          "SelectObject dc#1 stock:NULL_PEN -> stock:BLACK_PEN\n"
                          "Polyline none 1,2 9,2\n"
                          "ReleaseDC null dc#1\n"
                          "ReleaseDC null dc#1 -> 0\n"
                          "Polyline none 1,2 9,2\n");
}

TEST_F(GdiLogLines, NothingIsWrittenWhileTheLogIsOff)
{
    SetPixel(dc, 1, 1, red);
    // Of the three pixels, the one set between Start and Stop is the one that may appear;
    // GdiLogLine obeys the same switch.
    log.Start();
    SetPixel(dc, 2, 2, red);
    log.Stop();
    SetPixel(dc, 3, 3, red);
    platform::GdiLogLine("WM_TIMER");
    EXPECT_EQ(log.Text(), "SetPixel 2 2 #ff0000\n");
}

TEST_F(GdiLogLines, ALongPolylineStaysOneLine)
{
    std::vector<POINT> points;
    std::string expected = "Polyline #000000";
    // The expected line is 16 characters plus about 14 for each point, some 1400 in all, so a
    // short fixed buffer would cut or split it. Its colour is that of the black stock pen a new
    // context starts with.
    for (int i = 0; i < 100; ++i) {
        points.push_back({ -100000 + i, 200000 - i });
        expected.append(" ").append(std::to_string(-100000 + i)).append(",").append(std::to_string(200000 - i));
    }
    log.Start();
    Polyline(dc, points.data(), static_cast<int>(points.size()));
    log.Stop();
    EXPECT_EQ(log.Text(), expected + "\n");
}

TEST_F(GdiLogLines, HandlesThatNameNothingArePrintedAsTheyAre)
{
    log.Start();
    // Neither number is a live handle, so both are printed in hex and the failed call's result as
    // null. A window handle is printed in decimal instead, as hwnd#77 below.
    SelectObject(reinterpret_cast<HDC>(std::uintptr_t { 0x30 }), reinterpret_cast<HGDIOBJ>(std::uintptr_t { 0xabc6 }));
    ReleaseDC(reinterpret_cast<HWND>(std::uintptr_t { 77 }), nullptr);
    log.Stop();
    EXPECT_EQ(log.Text(), "SelectObject 0x30 0xabc6 -> null\n"
                          "ReleaseDC hwnd#77 null -> 0\n");
}

}  // namespace

}  // namespace gditest
