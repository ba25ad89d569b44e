#pragma once
// What changed on a surface since it was last presented, kept as a map of
// 16 x 4 pixel tiles and the exact bounding box of the marked pixels. A
// figure's outline or a cloud of dots touches a small part of its bounding
// box; presenting the changed tiles copies that part only. A present costs
// about one memory access per row of each rectangle copied, so tiles are
// low: a dot marks 4 rows, not 16.
//
// Take() hands the changed tiles out as rectangles: the changed tiles of one
// tile row in runs (a gap of a few tiles joins two runs, as one copy costs
// less than two there), and a run over the same columns as one on the row
// above extends that rectangle downward. The rectangles end at the bounding
// box of the marked pixels.

#include <cstdint>
#include <vector>

#include "platform/gfx/Rect.h"

namespace platform {

class ChangeRegion {
public:
    // A tile is one cache line wide (16 pixels) and a few rows high.
    static constexpr int columnShift = 4;
    static constexpr int rowShift = 2;
    static constexpr int tileWidth = 1 << columnShift;
    static constexpr int tileHeight = 1 << rowShift;
    // Runs of changed tiles this far apart (in tiles) are joined.
    static constexpr int joinGap = 3;

    // An empty region over a width x height surface.
    void Reset(int width, int height);

    // `area` must lie within the surface.
    void Add(const Rect& area);
    void AddPixel(int x, int y)
    {
        bounds_ = bounds_.IsEmpty() ? Rect { x, y, x + 1, y + 1 } : Grown(x, y);
        int column = x >> columnShift;
        std::uint64_t& word = tiles_[static_cast<std::size_t>((y >> rowShift) * wordsPerRow_ + (column >> 6))];
        word |= std::uint64_t { 1 } << (column & 63);
    }

    // For drawing that marks as it goes: the tiles of the pixels
    // [left, right] x [top, bottom] (inclusive, within the surface) without
    // the bounding box, which the caller grows with Include() to hold them.
    void AddTiles(int left, int top, int right, int bottom)
    {
        int firstColumn = left >> columnShift;
        int lastColumn = right >> columnShift;
        std::uint64_t* row = tiles_.data() + static_cast<std::size_t>((top >> rowShift) * wordsPerRow_);
        std::uint64_t* lastRow = tiles_.data() + static_cast<std::size_t>((bottom >> rowShift) * wordsPerRow_);
        for (; row <= lastRow; row += wordsPerRow_) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                row[column >> 6] |= std::uint64_t { 1 } << (column & 63);
            }
        }
    }
    void Include(const Rect& area) { bounds_ = bounds_.Union(area); }

    bool IsEmpty() const { return bounds_.IsEmpty(); }
    // The bounding box of every pixel marked.
    Rect Bounds() const { return bounds_; }

    // Appends rectangles that together hold every changed pixel (none when
    // `areas` is null) and empties the region. Returns the bounding box.
    Rect Take(std::vector<Rect>* areas);

private:
    Rect Grown(int x, int y) const
    {
        return { x < bounds_.left ? x : bounds_.left, y < bounds_.top ? y : bounds_.top,
                 x >= bounds_.right ? x + 1 : bounds_.right, y >= bounds_.bottom ? y + 1 : bounds_.bottom };
    }
    // Hands out the runs of one tile row (clearing its bits) in column order.
    void TakeRow(int row, int firstWord, int endWord, std::vector<Rect>* areas);
    void AddRun(int row, int firstColumn, int endColumn, std::vector<Rect>& areas);

    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> tiles_;  // one bit per tile, rows of wordsPerRow_ words
    Rect bounds_;
    // While taking: the rectangles that reach the bottom of the row above
    // and of the current row, in column order (indexes into the areas).
    std::vector<std::size_t> above_;
    std::vector<std::size_t> current_;
    std::size_t aboveNext_ = 0;  // the first of above_ not yet passed in the current row
};

}  // namespace platform
