/*
 * Keeps points in one list per colour until a point or colour finds no room. Miss() then stops the
 * log, and Take() hands the lists over and decides afresh whether to keep any.
 */
#include "platform/gfx/PointLog.h"

#include <utility>

namespace platform {
namespace {

bool keepPoints = false;

}  // namespace

void PointLog::KeepPoints(bool keep)
{
    keepPoints = keep;
}

std::uint32_t* PointLog::Next(std::uint32_t colour, std::size_t count)
{
    if (!complete_) return nullptr;
    ColourList* list = open_ != nullptr && open_->colour == colour ? open_ : Open(colour);
    // Written as a subtraction, which cannot wrap because a list holds at most maxPoints.
    if (list == nullptr || count > maxPoints - list->count) {
        Miss();
        return nullptr;
    }
    return list->points.get() + list->count;
}

PointLog::ColourList* PointLog::OpenNew(std::uint32_t colour)
{
    if (used_ == maxColours) {
        Miss();
        return nullptr;
    }
    ColourList* list = &lists_[used_++];
    list->colour = colour;
    list->count = 0;
    if (!list->points) list->points = std::make_unique_for_overwrite<std::uint32_t[]>(maxPoints);
    return open_ = list;
}

void PointLog::Take(PointLog* taken, int width, int height)
{
    if (taken != nullptr) {
        // Trading arrays lets OpenNew() reuse the point buffers `taken` already has. Open pointers
        // are cleared on both sides, since they point into arrays that changed hands.
        std::swap(lists_, taken->lists_);
        std::swap(used_, taken->used_);
        taken->complete_ = complete_;
        taken->inOrder_ = inOrder_;
        taken->open_ = nullptr;
    }
    Clear();
    complete_ = keepPoints && width <= maxCoordinate + 1 && height <= maxCoordinate + 1;
    if (complete_ && !lists_) lists_ = std::make_unique<ColourList[]>(maxColours);
}

void PointLog::Clear()
{
    used_ = 0;
    inOrder_ = true;
    open_ = nullptr;
}

}  // namespace platform
