#pragma once
// What changed on a surface since it was last presented, kept as marks on
// 16-pixel columns of each row and the exact bounding box of the marked
// pixels. A figure's outline or a cloud of dots touches a small part of its
// bounding box; presenting the marked parts copies that part only.
//
// Take() hands the changes out as rectangles over tiles of 16 x 4 pixels:
// the changed tiles of one tile row in runs (a gap of a few tiles joins two
// runs, as one copy costs less than two there), and a run over the same
// columns as one on the row above extends that rectangle downward. Each
// rectangle then starts at the first row and ends at the last row that
// changed in its columns, since a present costs about one memory access per
// row of each rectangle: a dot costs one row, not four. The rectangles end
// at the bounding box of the marked pixels.
//
// Pixels set one at a time can also be logged as points (see PointLog), for
// a display that draws them itself: Add() of an area is a change the log
// does not hold. A logged pixel is not marked (only the bounding box grows,
// with Include()); Take() marks the log's pixels when it makes rectangles,
// and a copy of the region marks them in the copy, whose log is empty.

#include <cstdint>
#include <vector>

#include "platform/gfx/PointLog.h"
#include "platform/gfx/Rect.h"

namespace platform {

class ChangeRegion {
public:
    // A column, and a tile, is one cache line wide (16 pixels); a tile is a few rows high.
    static constexpr int columnShift = 4;
    static constexpr int rowShift = 2;
    static constexpr int tileWidth = 1 << columnShift;
    static constexpr int tileHeight = 1 << rowShift;
    // Runs of changed tiles this far apart (in tiles) are joined.
    static constexpr int joinGap = 3;

    ChangeRegion() = default;
    ChangeRegion(const ChangeRegion&) = delete;
    ChangeRegion& operator=(const ChangeRegion& other);
    ChangeRegion(ChangeRegion&&) = default;
    ChangeRegion& operator=(ChangeRegion&&) = default;

    // An empty region over a width x height surface.
    void Reset(int width, int height);

    // `area` must lie within the surface.
    void Add(const Rect& area);
    void AddPixel(int x, int y)
    {
        Include(x, y);
        int column = x >> columnShift;
        std::uint64_t& word = marks_[static_cast<std::size_t>(y * wordsPerRow_ + (column >> 6))];
        word |= std::uint64_t { 1 } << (column & 63);
    }

    // For drawing that marks as it goes: the columns of the pixels
    // [left, right] x [top, bottom] (inclusive, within the surface) without
    // the bounding box, which the caller grows with Include() to hold them.
    void AddColumns(int left, int top, int right, int bottom)
    {
        int firstColumn = left >> columnShift;
        int lastColumn = right >> columnShift;
        std::uint64_t* row = marks_.data() + static_cast<std::size_t>(top * wordsPerRow_);
        std::uint64_t* lastRow = marks_.data() + static_cast<std::size_t>(bottom * wordsPerRow_);
        if ((firstColumn >> 6) == (lastColumn >> 6)) {
            std::uint64_t bits = ColumnBits(firstColumn & 63, (lastColumn & 63) + 1);
            for (row += firstColumn >> 6; row <= lastRow; row += wordsPerRow_) *row |= bits;
            return;
        }
        for (; row <= lastRow; row += wordsPerRow_) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                row[column >> 6] |= std::uint64_t { 1 } << (column & 63);
            }
        }
    }
    void Include(const Rect& area) { bounds_ = bounds_.Union(area); }
    void Include(int x, int y) { bounds_ = bounds_.IsEmpty() ? Rect { x, y, x + 1, y + 1 } : Grown(x, y); }

    bool IsEmpty() const { return bounds_.IsEmpty(); }
    // The bounding box of every pixel marked.
    Rect Bounds() const { return bounds_; }

    PointLog& Points() { return points_; }

    // Empties the region and returns the bounding box. With `points` given
    // and the log complete, hands the log to `points`, and `areas` (when
    // given) gets the bounding box alone: the points say what changed.
    // Otherwise `areas` gets rectangles that together hold every changed
    // pixel, and `points` an incomplete log.
    Rect Take(std::vector<Rect>* areas, PointLog* points = nullptr);

private:
    // The bits of columns [first, end) of a word, 0 <= first < end <= 64.
    static std::uint64_t ColumnBits(int first, int end)
    {
        std::uint64_t upTo = end >= 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << end) - 1;
        return upTo & ~((std::uint64_t { 1 } << first) - 1);
    }
    Rect Grown(int x, int y) const
    {
        return { x < bounds_.left ? x : bounds_.left, y < bounds_.top ? y : bounds_.top,
                 x >= bounds_.right ? x + 1 : bounds_.right, y >= bounds_.bottom ? y + 1 : bounds_.bottom };
    }
    // Marks the pixels of `log`, which were logged instead of marked.
    void MarkPoints(const PointLog& log);
    // Hands out the runs of one tile row (clearing its marks) in column order.
    void TakeRow(int row, int firstWord, int endWord, std::vector<Rect>* areas);
    // `marked`: which of the tile row's pixel rows the run changed, bit k for row k.
    void AddRun(int row, int firstColumn, int endColumn, unsigned marked, std::vector<Rect>& areas);

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> marks_;  // one bit per column, rows of wordsPerRow_ words, one per pixel row
    Rect bounds_;
    PointLog points_;
    // While taking: the rectangles that took a run in the tile row above and
    // in the current one, in column order (indexes into the areas).
    std::vector<std::size_t> above_;
    std::vector<std::size_t> current_;
    std::size_t aboveNext_ = 0;  // the first of above_ not yet passed in the current row
};

}  // namespace platform
