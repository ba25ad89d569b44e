#pragma once
// The system's built-in cursors and icons: the arrow cursor (IDC_ARROW) and
// the icons IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION and
// IDI_ASTERISK, 32 x 32 each, named by their numbers. Built on first use.

#include "platform/resource/ResourceSet.h"

namespace platform {

const ResourceSet& SystemResources();

}  // namespace platform
