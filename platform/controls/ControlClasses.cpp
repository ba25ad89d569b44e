/*
 * Ties each window class name to a ControlProcedure made for one control type, so that a window
 * created under that name gets its object from ControlTable with the matching factory.
 */
#include "platform/controls/ControlClasses.h"

#include "platform/controls/ButtonControl.h"
#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ComboDropList.h"
#include "platform/controls/ComboListWindow.h"
#include "platform/controls/ControlTable.h"
#include "platform/controls/EditControl.h"
#include "platform/controls/StaticControl.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

void RegisterControl(const char* name, WNDPROC procedure)
{
    WNDCLASS existing {};
    // RegisterClass fails for a name that is already taken, so a known class is skipped.
    if (GetClassInfo(nullptr, name, &existing)) return;
    WNDCLASS description {};
    // The fields left at zero give the class no background brush; the controls paint their own
    // background.
    description.lpfnWndProc = procedure;
    description.hCursor = LoadCursor(nullptr, IDC_ARROW);
    description.lpszClassName = name;
    RegisterClass(&description);
}

}  // namespace

void RegisterStandardControls()
{
    RegisterControl("STATIC", ControlProcedure<StaticControl>);
    RegisterControl("EDIT", ControlProcedure<EditControl>);
    RegisterControl("BUTTON", ControlProcedure<ButtonControl>);
    RegisterControl("COMBOBOX", ControlProcedure<ComboBoxControl>);
    RegisterControl(ComboDropList::kClassName, ControlProcedure<ComboListWindow>);
}

}  // namespace platform
