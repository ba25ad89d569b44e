/*
 * Collects what changed on a surface and hands it out as rectangles. Areas set column bits in
 * marks_ at once, while logged points become marks only in Take or in a copy. Take walks the tile
 * rows inside bounds_: TakeRow joins marked tiles into runs, and AddRun makes each run a new
 * rectangle or extends one from the row above. Reset has to come before any marking, since it
 * sizes marks_.
 */
#include "platform/gfx/ChangeRegion.h"

#include <algorithm>
#include <bit>

namespace platform {

void ChangeRegion::Reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    int columns = (width_ + tileWidth - 1) >> columnShift;
    // Rounded up, because TakeRow reads four pixel rows for each tile row: height 10 gives 3 tile
    // rows and 12 rows of marks.
    int rows = (height_ + tileHeight - 1) >> rowShift;
    // One bit per column: width 1100 gives 69 columns and so 2 words.
    wordsPerRow_ = (columns + 63) / 64;
    // Whole tile rows: the rows past the surface's last stay unmarked.
    marks_.assign(static_cast<std::size_t>(rows << rowShift) * static_cast<std::size_t>(wordsPerRow_), 0);
    bounds_ = {};
    points_.Miss();
}

void ChangeRegion::Add(const Rect& area)
{
    if (area.IsEmpty()) return;
    points_.Miss();
    Include(area);
    AddColumns(area.left, area.top, area.right - 1, area.bottom - 1);
}

ChangeRegion& ChangeRegion::operator=(const ChangeRegion& other)
{
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    wordsPerRow_ = other.wordsPerRow_;
    marks_ = other.marks_;
    bounds_ = other.bounds_;
    points_ = other.points_;
    // Has to follow the copying of marks_ and wordsPerRow_, which AddPixel uses to place each bit.
    MarkPoints(other.points_);
    return *this;
}

void ChangeRegion::MarkPoints(const PointLog& log)
{
    for (const PointLog::ColourList& list : log.Colours()) {
        for (std::size_t i = 0; i < list.count; ++i) {
            // x is in the low 16 bits and y in the high ones: 0x00030012 is x 18, y 3.
            std::uint32_t point = list.points[i];
            AddPixel(static_cast<int>(point & 0xFFFF), static_cast<int>(point >> 16));
        }
    }
}

Rect ChangeRegion::Take(std::vector<Rect>* areas, PointLog* points)
{
    // A complete log means that nothing was marked since the last take.
    if (points != nullptr && points_.IsComplete()) {
        points_.Take(points, width_, height_);
        Rect taken = bounds_;
        if (areas != nullptr && !taken.IsEmpty()) areas->push_back(taken);
        bounds_ = {};
        return taken;
    }
    // The logged pixels must become marks before the log is given up, or the rectangles would lack
    // them.
    MarkPoints(points_);
    points_.Miss();
    points_.Take(points, width_, height_);
    Rect taken = bounds_;
    if (taken.IsEmpty()) return taken;
    // Only words under the box are read and cleared, so a mark outside bounds_ would be left
    // behind. With right at 1100 the last column is 68, in word 1, and endWord is 2.
    int firstWord = (taken.left >> columnShift) >> 6;
    int endWord = (((taken.right - 1) >> columnShift) >> 6) + 1;
    above_.clear();
    // The caller's list may already hold rectangles, which must not be cut to this box.
    std::size_t firstTaken = areas != nullptr ? areas->size() : 0;
    for (int row = taken.top >> rowShift; row <= (taken.bottom - 1) >> rowShift; ++row) {
        TakeRow(row, firstWord, endWord, areas);
    }
    // Tiles at the edges of the box hold pixels outside it, which did not change.
    if (areas != nullptr) {
        // Left until all rows are done, since AddRun matches runs by their uncut tile edges.
        for (std::size_t i = firstTaken; i < areas->size(); ++i) (*areas)[i] = (*areas)[i].Intersect(taken);
    }
    bounds_ = {};
    return taken;
}

void ChangeRegion::TakeRow(int row, int firstWord, int endWord, std::vector<Rect>* areas)
{
    std::uint64_t* marks = marks_.data() + static_cast<std::size_t>((row << rowShift) * wordsPerRow_);
    current_.clear();
    aboveNext_ = 0;
    int runFirst = -1;  // the open run's columns, [runFirst, runEnd), and its rows marked
    int runEnd = -1;
    unsigned runRows = 0;
    for (int word = firstWord; word < endWord; ++word) {
        std::uint64_t rowBits[tileHeight];
        std::uint64_t bits = 0;
        // Clears the marks as it reads them, also when areas is null and no rectangles are made.
        for (int k = 0; k < tileHeight; ++k) {
            std::uint64_t& marked = marks[k * wordsPerRow_ + word];
            rowBits[k] = marked;
            bits |= marked;
            marked = 0;
        }
        while (bits != 0 && areas != nullptr) {
            int first = std::countr_zero(bits);
            // Filling the bits below the run lets countr_one find its end: 0b1011000 has first 3,
            // becomes 0b1011111 and gives end 5.
            std::uint64_t fromFirst = bits | ((std::uint64_t { 1 } << first) - 1);
            int end = std::countr_one(fromFirst);  // one past the run within this word
            std::uint64_t run = ColumnBits(first, end);
            bits &= ~run;
            static_assert(tileHeight == 4);
            unsigned rows = static_cast<unsigned>((rowBits[0] & run) != 0) |
                            static_cast<unsigned>((rowBits[1] & run) != 0) << 1 |
                            static_cast<unsigned>((rowBits[2] & run) != 0) << 2 |
                            static_cast<unsigned>((rowBits[3] & run) != 0) << 3;
            // Columns count across words, so a run going on from bit 63 to the next word's bit 0
            // has gap 0 and stays whole. A run ending at 5 also joins one starting at 8.
            if (runFirst >= 0 && word * 64 + first - runEnd <= joinGap) {
                runEnd = word * 64 + end;
                runRows |= rows;
                continue;
            }
            if (runFirst >= 0) AddRun(row, runFirst, runEnd, runRows, *areas);
            runFirst = word * 64 + first;
            runEnd = word * 64 + end;
            runRows = rows;
        }
    }
    if (runFirst >= 0) AddRun(row, runFirst, runEnd, runRows, *areas);
    // A row without runs leaves above_ empty, so no rectangle reaches across it.
    above_.swap(current_);
}

// A run over the same columns as a rectangle that reaches down to this row
// extends it; otherwise it starts a rectangle of its own.
void ChangeRegion::AddRun(int row, int firstColumn, int endColumn, unsigned marked, std::vector<Rect>& areas)
{
    int left = firstColumn << columnShift;
    int right = std::min(endColumn << columnShift, width_);
    // For tile row 2 and marked 0b0110, the bottom is 8 + 3 = 11 and a new rectangle's top is 8 +
    // 1 = 9.
    int bottom = (row << rowShift) + (std::bit_width(marked));  // one past the last row marked
    while (aboveNext_ < above_.size() && areas[above_[aboveNext_]].left < left) ++aboveNext_;
    // Runs come in column order, so aboveNext_ only moves forward within a row.
    if (aboveNext_ < above_.size()) {
        Rect& above = areas[above_[aboveNext_]];
        if (above.left == left && above.right == right) {
            // Unmarked pixel rows between the two runs become part of the rectangle.
            above.bottom = bottom;
            current_.push_back(above_[aboveNext_++]);
            return;
        }
    }
    current_.push_back(areas.size());
    areas.push_back({ left, (row << rowShift) + std::countr_zero(marked), right, bottom });
}

}  // namespace platform
