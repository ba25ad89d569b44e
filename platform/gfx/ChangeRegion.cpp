#include "platform/gfx/ChangeRegion.h"

#include <algorithm>
#include <bit>

namespace platform {

void ChangeRegion::Reset(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    int columns = (width_ + tileWidth - 1) >> columnShift;
    int rows = (height_ + tileHeight - 1) >> rowShift;
    wordsPerRow_ = (columns + 63) / 64;
    tiles_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(wordsPerRow_), 0);
    bounds_ = {};
}

void ChangeRegion::Add(const Rect& area)
{
    if (area.IsEmpty()) return;
    Include(area);
    AddTiles(area.left, area.top, area.right - 1, area.bottom - 1);
}

Rect ChangeRegion::Take(std::vector<Rect>* areas)
{
    Rect taken = bounds_;
    if (taken.IsEmpty()) return taken;
    int firstWord = (taken.left >> columnShift) >> 6;
    int endWord = (((taken.right - 1) >> columnShift) >> 6) + 1;
    above_.clear();
    std::size_t firstTaken = areas != nullptr ? areas->size() : 0;
    for (int row = taken.top >> rowShift; row <= (taken.bottom - 1) >> rowShift; ++row) {
        TakeRow(row, firstWord, endWord, areas);
    }
    // Tiles at the edges of the box hold pixels outside it, which did not change.
    if (areas != nullptr) {
        for (std::size_t i = firstTaken; i < areas->size(); ++i) (*areas)[i] = (*areas)[i].Intersect(taken);
    }
    bounds_ = {};
    return taken;
}

void ChangeRegion::TakeRow(int row, int firstWord, int endWord, std::vector<Rect>* areas)
{
    std::uint64_t* words = tiles_.data() + static_cast<std::size_t>(row * wordsPerRow_);
    current_.clear();
    aboveNext_ = 0;
    int runFirst = -1;  // the open run's columns, [runFirst, runEnd)
    int runEnd = -1;
    for (int word = firstWord; word < endWord; ++word) {
        std::uint64_t bits = words[word];
        words[word] = 0;
        while (bits != 0 && areas != nullptr) {
            int first = word * 64 + std::countr_zero(bits);
            std::uint64_t fromFirst = bits | ((std::uint64_t { 1 } << (first - word * 64)) - 1);
            int end = word * 64 + std::countr_one(fromFirst);  // one past the run within this word
            bits &= end - word * 64 >= 64 ? 0 : ~((std::uint64_t { 1 } << (end - word * 64)) - 1);
            if (runFirst >= 0 && first - runEnd <= joinGap) {
                runEnd = end;
                continue;
            }
            if (runFirst >= 0) AddRun(row, runFirst, runEnd, *areas);
            runFirst = first;
            runEnd = end;
        }
    }
    if (runFirst >= 0) AddRun(row, runFirst, runEnd, *areas);
    above_.swap(current_);
}

// A run over the same columns as a rectangle that reaches down to this row
// extends it; otherwise it starts a rectangle of its own.
void ChangeRegion::AddRun(int row, int firstColumn, int endColumn, std::vector<Rect>& areas)
{
    int left = firstColumn << columnShift;
    int right = std::min(endColumn << columnShift, width_);
    int bottom = std::min((row + 1) << rowShift, height_);
    while (aboveNext_ < above_.size() && areas[above_[aboveNext_]].left < left) ++aboveNext_;
    if (aboveNext_ < above_.size()) {
        Rect& above = areas[above_[aboveNext_]];
        if (above.left == left && above.right == right) {
            above.bottom = bottom;
            current_.push_back(above_[aboveNext_++]);
            return;
        }
    }
    current_.push_back(areas.size());
    areas.push_back({ left, row << rowShift, right, bottom });
}

}  // namespace platform
