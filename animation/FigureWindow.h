#pragma once
// FigureWindow: the saver-mode main window. It shows one of the eight catalogue
// figures turning in perspective on the black full-screen window, as the
// outlines of its visible faces (style Lines) or as 250 dots that now and then
// morph into another figure (style Dots). Everything the animation uses lives
// in the object, so a tick allocates nothing.

#include <array>
#include <cstdint>

#include "geometry/DotFigure.h"
#include "geometry/FigureCatalogue.h"
#include "geometry/Point4.h"
#include "geometry/ScreenPoint.h"
#include "geometry/ViewTransform.h"
#include "shell/SaverWindow.h"

class FigureWindow : public SaverWindow {
public:
    static constexpr UINT timerId = 1;
    static constexpr UINT tickMs = 50;

    // Reads the settings, seeds the generator from the clock and makes every
    // random choice; builds both styles' figures. Creates no window.
    FigureWindow(fw::WindowObject* parent, const char* title);
    // Kills the animation timer while the window still exists.
    ~FigureWindow() override;
    // The saver window's step (cover the desktop, note the pointer), then timer 1.
    void AfterCreate() override;
    // The animation runs on its timer alone.
    void Idle() override;

    // WM_TIMER: turns the figure one step and redraws it.
    void AnimationTick(fw::MessageRecord& message);

    float turnAngle = 0;
    float tiltAngle = 0;
    float turnStep = 0;
    float tiltStep = 0;
    float viewDistance = 0;
    float viewAngle = 0;
    ViewTransform viewTransform {};
    // [0] is the figure drawn in the style Dots; [1] to [8] the catalogue figures' dots.
    std::array<DotFigure, 9> dotFigures {};
    // Numbered from 1 like the dots and vertices; [0] is unused.
    std::array<ScreenPoint, dotsPerFigure + 1> lastPoints {};
    std::int16_t faceCount = 0;
    std::int16_t vertexCount = 0;
    // Faces and their flags are numbered from 1; [0] is unused. Entries hold
    // vertex numbers from 1, -1 where a face has no further vertex.
    std::array<std::array<std::int16_t, maxFaceEntries>, maxFaces + 1> faces {};
    std::array<Point4, maxVertices + 1> vertices {};
    std::array<bool, maxFaces + 1> faceVisible {};
    std::array<bool, maxFaces + 1> faceWasVisible {};
    std::array<std::int16_t, maxFaces + 1> faceSize {};
    std::int16_t morphStep = -1;
    std::int16_t morphSource = 0;
    std::int16_t dotFigure = 0;
    COLORREF drawColour = 0;
    bool randomColour = false;
    bool lineStyle = false;
    std::int16_t screenWidth = 0;
    std::int16_t screenHeight = 0;
    std::int16_t centreX = 0;
    std::int16_t centreY = 0;
    float scaleX = 0;
    float scaleY = 0;

    FW_DECLARE_RESPONSES(FigureWindow);

private:
    void ReadSettings();
    void ChooseColour();
    void MeasureScreen();
    void ChooseMotion();
    void CopyLineFigure(int figure);
    void BuildDotFigures();

    void AdvanceAngles();
    void LineTick();
    void DotTick();
    void RunMorph();
    void DrawOutlines(HDC dc, COLORREF colour, const std::array<bool, maxFaces + 1>& shown, const ScreenPoint* points);
};

// A random integer from low to high, one generator step.
int RandomBetween(int low, int high);
