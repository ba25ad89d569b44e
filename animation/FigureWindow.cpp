/*
 * Sets up a figure for the timer animation, both as faces with vertices and as dots, and starts
 * the timer once the window exists. The constructor's order matters: the settings decide whether a
 * random colour is chosen, and the generator is seeded before the first random choice. Screen
 * measures, angles and steps stay in members for the tick to use. Both forms are built whichever
 * style is set, and lineStyle picks between them at each tick.
 */
#include "animation/FigureWindow.h"

#include "geometry/FigureCatalogue.h"
#include "platform/win/Random.h"
#include "platform/win/WinApi.h"
#include "settings/ColourTable.h"
#include "settings/ProfileNumber.h"
#include "settings/SettingsKeys.h"

namespace {

constexpr double degreesPerRadian = 57.29577952;
constexpr double figureShare = 0.85;  // of the screen's half height
constexpr float viewDistanceUnits = 4.0F;
constexpr double viewAngleRadians = 0.3054326190621309;  // 17.5 degrees
constexpr int lineFigureCount = 7;                       // figure 8 is shown as dots only

}  // namespace

// Both ends can come up: for 1 to 8 the count is 8, and low shifts the result. The count passes
// through 16 bits, so high - low must stay below 65535, or it wraps.
int RandomBetween(int low, int high)
{
    return low + RandomBelow(static_cast<std::uint16_t>(high - low + 1));
}

FW_RESPONSES(FigureWindow, SaverWindow) {
    OnMessage(WM_TIMER, &FigureWindow::AnimationTick),
};

FigureWindow::FigureWindow(fw::WindowObject* owner, const char* windowTitle)
    : SaverWindow(owner, windowTitle, BLACK_BRUSH)
{
    ReadSettings();
    SeedRandomFromClock();
    ChooseColour();
    MeasureScreen();
    ChooseMotion();
    viewDistance = viewDistanceUnits;
    viewAngle = static_cast<float>(viewAngleRadians);
    for (auto& face : faces) face.fill(-1);
    faceWasVisible.fill(false);
    CopyLineFigure(RandomBetween(1, lineFigureCount));
    BuildDotFigures();
    dotFigure = static_cast<std::int16_t>(RandomBetween(1, figureCount));
    // Slot 0 is a working copy: a morph overwrites it while slots 1 to 8 stay intact as sources
    // and targets. It is filled here because dots are drawn from it before any morph.
    dotFigures[0] = dotFigures[static_cast<std::size_t>(dotFigure)];
    morphStep = -1;
}

FigureWindow::~FigureWindow()
{
    KillTimer(window, timerId);
}

void FigureWindow::ReadSettings()
{
    drawColour = static_cast<COLORREF>(
        ReadProfileNumber(settingsSection, drawingColorKey, drawingColorDefault, settingsFileName));
    randomColour = GetPrivateProfileInt(settingsSection, randomColorKey, randomColorDefault, settingsFileName) == 1;
    lineStyle = GetPrivateProfileInt(settingsSection, styleKey, styleDefault, settingsFileName) == 1;
    passwordProtected = GetPrivateProfileInt(settingsSection, pwProtectedKey, pwProtectedDefault, settingsFileName) ==
                        1;
    GetPrivateProfileString(settingsSection, passwordKey, passwordDefault, scrambledPassword, passwordBufferSize,
                            settingsFileName);
}

// With a random colour, any table colour but black, each equally likely.
void FigureWindow::ChooseColour()
{
    if (!randomColour) return;
    // Black is drawn again because the tick erases in black, so a black figure would not show. The
    // loop needs a table with some other colour to end.
    do {
        drawColour = ColourTable::Entry(RandomBetween(1, ColourTable::entryCount));
    } while (drawColour == 0);
}

// Both scales rest on the screen's height; the aspect keeps the proportions
// on a screen whose pixels are not square.
void FigureWindow::MeasureScreen()
{
    HDC screen = GetWindowDC(nullptr);
    screenWidth = static_cast<std::int16_t>(GetDeviceCaps(screen, HORZRES));
    screenHeight = static_cast<std::int16_t>(GetDeviceCaps(screen, VERTRES));
    ReleaseDC(nullptr, screen);
    centreX = static_cast<std::int16_t>(screenWidth / 2);
    centreY = static_cast<std::int16_t>(screenHeight / 2);
    // On a screen 480 pixels high, centreY is 240 and the scale is 240 * 0.85 = 204.
    scaleX = static_cast<float>(centreY * figureShare);

    screen = GetDC(nullptr);
    // Square pixels give 1, hence equal scales.
    auto aspect = static_cast<float>(static_cast<double>(GetDeviceCaps(screen, ASPECTX)) /
                                     static_cast<double>(GetDeviceCaps(screen, ASPECTY)));
    ReleaseDC(nullptr, screen);
    scaleY = static_cast<float>((figureShare * aspect) * centreY);
}

// Start angles: whole degrees below 90. Steps: 0.5 to just under 5.5 degrees a tick.
void FigureWindow::ChooseMotion()
{
    turnAngle = static_cast<float>(RandomBetween(0, 89) / degreesPerRadian);
    tiltAngle = static_cast<float>(RandomBetween(0, 89) / degreesPerRadian);
    turnStep = static_cast<float>((5.0 * RandomBetween(0, 32766) / 32767 + 0.5) / degreesPerRadian);
    tiltStep = static_cast<float>((5.0 * RandomBetween(0, 32766) / 32767 + 0.5) / degreesPerRadian);
}

void FigureWindow::CopyLineFigure(int figure)
{
    faceCount = static_cast<std::int16_t>(FigureCatalogue::FaceCount(figure));
    for (int f = 1; f <= faceCount; ++f) {
        const FaceEntries& entries = FigureCatalogue::Face(figure, f);
        for (int e = 0; e < maxFaceEntries; ++e) faces[f][e] = entries[e];
    }
    vertexCount = static_cast<std::int16_t>(FigureCatalogue::VertexCount(figure));
    for (int v = 1; v <= vertexCount; ++v) vertices[v] = FigureCatalogue::VertexPoint(figure, v);

    faceSize.fill(0);
    for (int f = 1; f <= faceCount; ++f) {
        // The size is the index of the first -1, so 4, 7, 2, -1 gives 3, and a face without -1
        // gets maxFaceEntries. Testing the bound first keeps the read inside the array.
        std::int16_t size = 0;
        while (size < maxFaceEntries && faces[f][size] != -1) ++size;
        faceSize[f] = size;
    }
}

void FigureWindow::BuildDotFigures()
{
    for (int k = 1; k <= figureCount; ++k) BuildDotFigure(k, dotFigures[static_cast<std::size_t>(k)]);
}

void FigureWindow::AfterCreate()
{
    SaverWindow::AfterCreate();
    // With no callback given, the timer arrives as WM_TIMER at this window, and the response table
    // routes it to AnimationTick.
    SetTimer(window, timerId, tickMs, nullptr);
}

void FigureWindow::Idle() {}
