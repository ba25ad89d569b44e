#pragma once
// The pixels of a surface set one at a time since its changes were last
// taken, by colour, for a display that draws points itself. A figure's
// outline sets a few thousand pixels a frame, spread over tens of thousands
// of pixels of changed rectangles; the dots set a few hundred.
//
// A point is (y << 16) | x: in the memory of a little-endian machine, x then
// y in 16 bits each. A pixel set twice is in the log twice, perhaps under two
// colours; its colour now is the surface's (see ColourList::points).
//
// A log is complete when every change since the last take is in it. Any
// other change (an area filled or copied, a pixel inverted), or more points
// or colours than a log keeps, makes it incomplete until the next take, and
// the changed rectangles are what a display must show. Logs keep nothing
// unless KeepPoints(true) was called before their last take.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class PointLog {
public:
    static constexpr std::size_t maxColours = 4;
    static constexpr std::size_t maxPoints = std::size_t { 1 } << 16;  // of each colour
    // Surfaces wider or higher than this keep no points.
    static constexpr int maxCoordinate = 0x7FFF;

    // The points set in one colour; some may have another colour now.
    struct ColourList {
        std::uint32_t colour = 0;
        std::size_t count = 0;
        std::unique_ptr<std::uint32_t[]> points;
    };

    static constexpr std::uint32_t PointAt(int x, int y)
    {
        return (static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint32_t>(x);
    }

    PointLog() = default;
    // A copy of a surface's changes holds no points: its log is incomplete.
    PointLog(const PointLog&) {}
    PointLog& operator=(const PointLog&)
    {
        Clear();
        complete_ = false;
        return *this;
    }
    PointLog(PointLog&&) = default;
    PointLog& operator=(PointLog&&) = default;

    // Whether logs that are taken from now on keep points.
    static void KeepPoints(bool keep);

    // Where the next points of `colour` go, with room for `count` of them;
    // nullptr when they cannot be kept, and the log is then incomplete.
    // Added() says how many were written.
    std::uint32_t* Next(std::uint32_t colour, std::size_t count);
    void Added(const std::uint32_t* end) { open_->count = static_cast<std::size_t>(end - open_->points.get()); }
    // Whether the point went into the log. Inline: the dots switch between
    // two colours at every point.
    bool Add(int x, int y, std::uint32_t colour)
    {
        if (!complete_) return false;
        ColourList* list = open_ != nullptr && open_->colour == colour ? open_ : Open(colour);
        if (list == nullptr || list->count == maxPoints) {
            Miss();
            return false;
        }
        list->points[list->count++] = PointAt(x, y);
        return true;
    }
    // A change the log does not hold.
    void Miss() { complete_ = false; }

    bool IsComplete() const { return complete_; }
    // Whether every point of each list was set after all those of the lists before it.
    bool InOrder() const { return inOrder_; }
    std::span<const ColourList> Colours() const { return { lists_.get(), used_ }; }

    // Hands the points to `taken` (none when it is null), empties this log and
    // makes it complete, keeping points if KeepPoints says so; with `width`
    // and `height` the surface's size.
    void Take(PointLog* taken, int width, int height);

private:
    // Makes the list of `colour` the open one; nullptr (the log incomplete)
    // when there is no room for another colour.
    ColourList* Open(std::uint32_t colour)
    {
        for (std::size_t i = 0; i < used_; ++i) {
            // An earlier colour again: the last list is no longer the last set.
            if (lists_[i].colour == colour) {
                inOrder_ = false;
                return open_ = &lists_[i];
            }
        }
        return OpenNew(colour);
    }
    ColourList* OpenNew(std::uint32_t colour);
    void Clear();

    bool complete_ = false;
    bool inOrder_ = true;
    std::size_t used_ = 0;
    std::unique_ptr<ColourList[]> lists_;  // maxColours of them, made when first kept
    ColourList* open_ = nullptr;           // the list that points last went into
};

}  // namespace platform
