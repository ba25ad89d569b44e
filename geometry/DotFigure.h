#pragma once
// A figure drawn as 250 dots along its edges. Dot k of one figure morphs into
// dot k of another, so the numbering is fixed: edge by edge in edge-list
// order, and along each edge from its first vertex to its second.

#include "geometry/DotLayout.h"
#include "geometry/FigureCatalogue.h"
#include "geometry/Point4.h"

#include <array>

// Dot k, for k from 1 to 250, is held at index k - 1. Every dot has w = 1.
using DotFigure = std::array<Point4, dotsPerFigure>;

// Fills all 250 dots from catalogue figure 1 to 8. The same number always
// gives the same dots.
void BuildDotFigure(int figureNumber, DotFigure& dots);

// The same for any figure in catalogue form. Returns false and leaves the dots
// untouched when the figure is outside the limits that LayOutDots checks.
bool BuildDotFigureFrom(const CatalogueFigure& figure, DotFigure& dots);
