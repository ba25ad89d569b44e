#pragma once
// Registers the standard control classes that dialog templates name:
// "STATIC", "EDIT", "BUTTON" and "COMBOBOX", and "ComboLBox", the popup of
// an open combo box. The window manager forgets every class when the
// platform stops, so this runs after each StartPlatform, before the first
// control is made; classes already registered are left as they are.

namespace platform {

void RegisterStandardControls();

}  // namespace platform
