#pragma once
// The eight built-in polyhedra, numbered 1 to 8. Constant data compiled into
// the program. Faces, vertices and figures are all numbered from 1.

#include "geometry/Point4.h"

#include <array>
#include <cstdint>

// Bounds of every figure, and of every array that holds a copy of one.
constexpr int figureCount = 8;
constexpr int maxFaces = 20;
constexpr int maxVertices = 20;
constexpr int maxFaceEntries = 8;

// Ends a face's vertex list; fills every entry after it and every unused face slot.
constexpr std::int8_t emptyFaceEntry = -1;

struct CatalogueVertex {
    float x;
    float y;
    float z;
};

// The vertex numbers of one face in stored order, clockwise seen from outside.
using FaceEntries = std::array<std::int8_t, maxFaceEntries>;

// One figure as stored. Face slots after faceCount hold -1 in every entry,
// vertex slots after vertexCount hold -1.0 in every coordinate.
struct CatalogueFigure {
    std::int8_t faceCount;
    std::int8_t vertexCount;
    std::array<FaceEntries, maxFaces> faces;
    std::array<CatalogueVertex, maxVertices> vertices;
};

// Read access to the catalogue. Every number is 1-based; a number out of
// range is a programming error and aborts.
class FigureCatalogue {
public:
    static const CatalogueFigure& Figure(int figureNumber);
    static int FaceCount(int figureNumber);
    static int VertexCount(int figureNumber);

    // The eight entries of a face, -1 after its last vertex.
    static const FaceEntries& Face(int figureNumber, int faceNumber);

    static const CatalogueVertex& Vertex(int figureNumber, int vertexNumber);

    // The vertex as a model point, w = 1.
    static Point4 VertexPoint(int figureNumber, int vertexNumber);
};

// The size of a face held anywhere: entries before the first -1, or 8.
int FaceSizeOf(const FaceEntries& face);
