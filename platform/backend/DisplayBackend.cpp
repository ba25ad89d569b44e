/*
 * Holds one process-wide pointer to the current backend, without owning or locking it.
 */
#include "platform/backend/DisplayBackend.h"

namespace platform {
namespace {

DisplayBackend* active = nullptr;

}  // namespace

DisplayBackend* ActiveBackend()
{
    return active;
}

void SetActiveBackend(DisplayBackend* backend)
{
    active = backend;
}

}  // namespace platform
