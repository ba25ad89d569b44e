// The FigureWindow's timer tick: turn the figure a step, then erase what the
// previous tick drew (by drawing it again in black) and draw the new picture.
#include <array>

#include "animation/FigureWindow.h"
#include "platform/win/WinApi.h"

namespace {

constexpr double fullTurn = 6.283185307179586;
constexpr int morphTicks = 50;
constexpr int morphChance = 500;  // one tick in this many starts a morph

// Adds the step; past a full turn (strictly), one full turn comes off.
void Advance(float& angle, float step)
{
    angle = static_cast<float>(static_cast<double>(angle) + step);
    if (angle > fullTurn) angle = static_cast<float>(angle - fullTurn);
}

float Blend(float from, float to, int step)
{
    return static_cast<float>(((morphTicks - step) * static_cast<double>(from) + step * static_cast<double>(to)) /
                              morphTicks);
}

}  // namespace

void FigureWindow::AnimationTick(fw::MessageRecord& /*message*/)
{
    AdvanceAngles();
    viewTransform = BuildViewTransform(turnAngle, tiltAngle, viewDistance, viewAngle);
    if (lineStyle)
        LineTick();
    else
        DotTick();
}

void FigureWindow::AdvanceAngles()
{
    Advance(tiltAngle, tiltStep);
    Advance(turnAngle, turnStep);
}

void FigureWindow::LineTick()
{
    std::array<Point4, maxVertices + 1> q {};
    std::array<ScreenPoint, maxVertices + 1> p {};
    for (int v = 1; v <= vertexCount; ++v) {
        q[v] = TransformPoint(viewTransform, vertices[v]);
        p[v] = ProjectPoint(q[v], centreX, centreY, scaleX, scaleY);
    }
    for (int f = 1; f <= faceCount; ++f) {
        const auto& entries = faces[f];
        faceVisible[f] = IsFaceVisible(q[entries[0]], q[entries[1]], q[entries[2]]);
    }

    HDC dc = GetDC(window);
    DrawOutlines(dc, RGB(0, 0, 0), faceWasVisible, lastPoints.data());
    DrawOutlines(dc, drawColour, faceVisible, p.data());
    ReleaseDC(window, dc);

    for (int v = 1; v <= vertexCount; ++v) lastPoints[v] = p[v];
    for (int f = 1; f <= faceCount; ++f) faceWasVisible[f] = faceVisible[f];
}

// One pass over the faces marked shown: each outline closed on its first
// vertex, drawn with a pen of its own made and deleted within the pass.
void FigureWindow::DrawOutlines(HDC dc, COLORREF colour, const std::array<bool, maxFaces + 1>& shown,
                                const ScreenPoint* points)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ kept = SelectObject(dc, pen);
    std::array<POINT, maxFaceEntries + 1> outline {};
    for (int f = 1; f <= faceCount; ++f) {
        if (!shown[f]) continue;
        int n = faceSize[f];
        for (int e = 0; e < n; ++e) {
            const ScreenPoint& s = points[faces[f][e]];
            outline[e] = { s.x, s.y };
        }
        outline[n] = outline[0];
        Polyline(dc, outline.data(), n + 1);
    }
    SelectObject(dc, kept);
    DeleteObject(pen);
}

void FigureWindow::DotTick()
{
    RunMorph();

    std::array<ScreenPoint, dotsPerFigure + 1> p {};
    const DotFigure& shown = dotFigures[0];
    for (int i = 1; i <= dotsPerFigure; ++i)
        p[i] = ProjectPoint(TransformPoint(viewTransform, shown[i - 1]), centreX, centreY, scaleX, scaleY);

    HDC dc = GetDC(window);
    for (int i = 1; i <= dotsPerFigure; ++i) {
        SetPixel(dc, lastPoints[i].x, lastPoints[i].y, RGB(0, 0, 0));
        SetPixel(dc, p[i].x, p[i].y, drawColour);
    }
    ReleaseDC(window, dc);

    for (int i = 1; i <= dotsPerFigure; ++i) lastPoints[i] = p[i];
}

// Resting: one chance in 500 to start a morph toward another figure (that tick
// moves no dot). Morphing: one more fiftieth of the way from the pristine
// source dots to the pristine target dots.
void FigureWindow::RunMorph()
{
    if (morphStep < 0) {
        if (RandomBetween(0, morphChance - 1) != 0) return;
        morphStep = 0;
        morphSource = dotFigure;
        do {
            dotFigure = static_cast<std::int16_t>(RandomBetween(1, figureCount));
        } while (dotFigure == morphSource);
        return;
    }

    ++morphStep;
    const DotFigure& from = dotFigures[static_cast<std::size_t>(morphSource)];
    const DotFigure& to = dotFigures[static_cast<std::size_t>(dotFigure)];
    DotFigure& shown = dotFigures[0];
    for (int i = 0; i < dotsPerFigure; ++i) {
        shown[i].x = Blend(from[i].x, to[i].x, morphStep);
        shown[i].y = Blend(from[i].y, to[i].y, morphStep);
        shown[i].z = Blend(from[i].z, to[i].z, morphStep);
    }
    if (morphStep == morphTicks) morphStep = -1;
}
