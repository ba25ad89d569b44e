#include "platform/window/WindowClassRegistry.h"

#include <cctype>

namespace platform {
namespace {

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

WNDCLASS WindowClass::Describe() const
{
    WNDCLASS description {};
    description.style = style;
    description.lpfnWndProc = procedure;
    description.cbClsExtra = classExtra;
    description.cbWndExtra = windowExtra;
    description.hInstance = instance;
    description.hIcon = icon;
    description.hCursor = cursor;
    description.hbrBackground = background;
    description.lpszMenuName = menuName.empty() ? nullptr : menuName.c_str();
    description.lpszClassName = name.c_str();
    return description;
}

bool WindowClassRegistry::Register(const WNDCLASS& description)
{
    if (description.lpszClassName == nullptr || IS_INTRESOURCE(description.lpszClassName)) return false;
    if (description.lpfnWndProc == nullptr) return false;
    std::string_view name = description.lpszClassName;
    if (name.empty() || Find(name) != nullptr) return false;

    WindowClass& added = classes_.emplace_back();
    added.name = name;
    added.style = description.style;
    added.procedure = description.lpfnWndProc;
    added.classExtra = description.cbClsExtra;
    added.windowExtra = description.cbWndExtra;
    added.instance = description.hInstance;
    added.icon = description.hIcon;
    added.cursor = description.hCursor;
    added.background = description.hbrBackground;
    if (description.lpszMenuName != nullptr && !IS_INTRESOURCE(description.lpszMenuName)) {
        added.menuName = description.lpszMenuName;
    }
    return true;
}

const WindowClass* WindowClassRegistry::Find(std::string_view name) const
{
    for (const WindowClass& windowClass : classes_) {
        if (SameName(windowClass.name, name)) return &windowClass;
    }
    return nullptr;
}

}  // namespace platform
