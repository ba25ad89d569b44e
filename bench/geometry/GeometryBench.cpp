// The geometry's hot paths: building the dot figures once at start-up, and
// one tick's worth of transform, projection and back-face tests per style.
#include "geometry/DotFigure.h"
#include "geometry/FigureCatalogue.h"
#include "geometry/ViewTransform.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

constexpr float viewDistance = 4.0f;
constexpr float viewAngle = 0.30543262f;
constexpr std::int16_t centreX = 320;
constexpr std::int16_t centreY = 240;
// This equals 0.85 * 240, the scale FigureWindow works out for a screen 480 pixels high with
// square pixels.
constexpr float scale = 204.0f;

// Angles that change from frame to frame, as the tick's do.
struct Angles {
    float turn = 0.3f;
    float tilt = 0.1f;
    void Advance()
    {
        // An angle past 6.0 restarts at 0 instead of losing a full turn. The different steps make
        // the two angles restart at different frames, turn after about 285 and tilt after about
        // 394 at first, so the views vary over a long run.
        turn = turn > 6.0f ? 0.0f : turn + 0.02f;
        tilt = tilt > 6.0f ? 0.0f : tilt + 0.015f;
    }
};

void BM_BuildAllDotFigures(benchmark::State& state)
{
    std::array<DotFigure, figureCount> figures {};
    for (auto _ : state) {
        // Figures are numbered from 1 but stored here from 0, hence n - 1. FigureWindow keeps them
        // at their own numbers because its slot 0 holds the drawn figure.
        for (int n = 1; n <= figureCount; ++n) BuildDotFigure(n, figures[static_cast<std::size_t>(n - 1)]);
        benchmark::DoNotOptimize(figures.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildAllDotFigures);

void BM_DotsFrame(benchmark::State& state)
{
    DotFigure dots;
    // Built once before the loop, so only the work of a frame is timed.
    BuildDotFigure(2, dots);
    std::array<ScreenPoint, dotsPerFigure> screen {};
    Angles angles;
    for (auto _ : state) {
        angles.Advance();
        ViewTransform t = BuildViewTransform(angles.turn, angles.tilt, viewDistance, viewAngle);
        for (std::size_t k = 0; k < dots.size(); ++k)
            screen[k] = ProjectPoint(TransformPoint(t, dots[k]), centreX, centreY, scale, scale);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    // Counting dots rather than frames makes the report give a rate per dot, with 250 dots to a
    // frame.
    state.SetItemsProcessed(state.iterations() * dotsPerFigure);
}
BENCHMARK(BM_DotsFrame);

// The largest line-style frame the arrays allow: 20 vertices and 20 faces
// (the dodecahedron's 20 vertices, its faces tested in turn).
void BM_LinesFrame(benchmark::State& state)
{
    // The loop below asks for vertices 1 to maxVertices, so the figure chosen here must have that
    // many.
    constexpr int figure = 2;
    std::array<Point4, maxVertices> vertices {};
    for (int v = 1; v <= maxVertices; ++v)
        vertices[static_cast<std::size_t>(v - 1)] = FigureCatalogue::VertexPoint(figure, v);
    const int faceCount = FigureCatalogue::FaceCount(figure);
    std::array<Point4, maxVertices> transformed {};
    std::array<ScreenPoint, maxVertices> screen {};
    std::array<bool, maxFaces> visible {};
    Angles angles;
    for (auto _ : state) {
        angles.Advance();
        ViewTransform t = BuildViewTransform(angles.turn, angles.tilt, viewDistance, viewAngle);
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            transformed[v] = TransformPoint(t, vertices[v]);
            screen[v] = ProjectPoint(transformed[v], centreX, centreY, scale, scale);
        }
        for (int f = 0; f < maxFaces; ++f) {
            // The remainder goes round the figure's faces until maxFaces tests are done: with 12
            // faces, f = 11 tests face 12, f = 12 starts again at face 1 and f = 19 tests face 8.
            const FaceEntries& face = FigureCatalogue::Face(figure, f % faceCount + 1);
            // The test takes the transformed points, not the screen ones, so the vertex loop must
            // finish first. Face entries count vertices from 1 and these arrays from 0, hence the
            // - 1.
            visible[static_cast<std::size_t>(f)] = IsFaceVisible(transformed[static_cast<std::size_t>(face[0] - 1)],
                                                                 transformed[static_cast<std::size_t>(face[1] - 1)],
                                                                 transformed[static_cast<std::size_t>(face[2] - 1)]);
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::DoNotOptimize(visible.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LinesFrame);

}  // namespace
