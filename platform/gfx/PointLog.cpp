#include "platform/gfx/PointLog.h"

#include <utility>

namespace platform {
namespace {

bool keepPoints = false;

}  // namespace

void PointLog::KeepPoints(bool keep) { keepPoints = keep; }

std::uint32_t* PointLog::Next(std::uint32_t colour, std::size_t count)
{
    if (!complete_ || !keeping_) return nullptr;
    if (open_ == nullptr || open_->colour != colour) {
        ColourList* found = nullptr;
        for (std::size_t i = 0; i < used_ && found == nullptr; ++i) {
            if (lists_[i].colour == colour) found = &lists_[i];
        }
        // An earlier colour again: the last list is no longer the last set.
        if (found != nullptr) inOrder_ = false;
        if (found == nullptr) {
            if (used_ == maxColours) {
                Miss();
                return nullptr;
            }
            found = &lists_[used_++];
            found->colour = colour;
            found->count = 0;
            if (!found->points) found->points = std::make_unique_for_overwrite<std::uint32_t[]>(maxPoints);
        }
        open_ = found;
    }
    if (count > maxPoints - open_->count) {
        Miss();
        return nullptr;
    }
    return open_->points.get() + open_->count;
}

void PointLog::Take(PointLog* taken, int width, int height)
{
    if (taken != nullptr) {
        std::swap(lists_, taken->lists_);
        std::swap(used_, taken->used_);
        taken->complete_ = complete_;
        taken->inOrder_ = inOrder_;
        taken->keeping_ = keeping_;
        taken->open_ = nullptr;
    }
    Clear();
    keeping_ = keepPoints && width <= maxCoordinate + 1 && height <= maxCoordinate + 1;
    complete_ = keeping_;
    if (keeping_ && !lists_) lists_ = std::make_unique<ColourList[]>(maxColours);
}

void PointLog::Clear()
{
    used_ = 0;
    inOrder_ = true;
    open_ = nullptr;
}

}  // namespace platform
