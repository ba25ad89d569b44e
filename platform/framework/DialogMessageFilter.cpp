/*
 * Keeps a single dialog message filter, nullptr until one is set; each new one replaces the last.
 */
#include "platform/framework/DialogMessageFilter.h"

namespace fw {

namespace {

DialogMessageFilter installedFilter = nullptr;

}  // namespace

void SetDialogMessageFilter(DialogMessageFilter filter)
{
    installedFilter = filter;
}

DialogMessageFilter CurrentDialogMessageFilter()
{
    return installedFilter;
}

}  // namespace fw
