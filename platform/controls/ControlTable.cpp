/*
 * Finds or makes the object of a window and lets it handle the message. The table is shared by all
 * control windows, and its running count spans nested calls across them. Destroying a window only
 * moves its object from live to retired; the outermost Dispatch frees it once the count is back at
 * zero.
 */
#include "platform/controls/ControlTable.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/WinApi.h"

namespace platform {
namespace {

struct Table {
    std::unordered_map<HWND, std::unique_ptr<ControlWindow>> live;
    std::vector<std::unique_ptr<ControlWindow>> retired;  // released when no handler runs
    int running = 0;                                      // handlers on the stack
};

Table& TheTable()
{
    static Table table;
    return table;
}

void Retire(Table& table, HWND window)
{
    auto found = table.live.find(window);
    if (found == table.live.end()) return;
    // Moving the unique_ptr leaves the object at its address, so handlers still running on it keep
    // a valid this pointer.
    table.retired.push_back(std::move(found->second));
    table.live.erase(found);
}

ControlWindow* ObjectFor(Table& table, HWND window, UINT message, ControlTable::Factory factory)
{
    // A handle of a platform run that has ended may come again: WM_CREATE
    // always starts with a fresh object.
    if (message == WM_CREATE) Retire(table, window);
    auto found = table.live.find(window);
    if (found != table.live.end()) return found->second.get();
    return table.live.emplace(window, factory(window)).first->second.get();
}

}  // namespace

LRESULT ControlTable::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Factory factory)
{
    Table& table = TheTable();
    // Without this check, the last message of a window that has no object would make one just to
    // retire it.
    if (message == WM_NCDESTROY && table.live.find(window) == table.live.end()) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    ControlWindow* control = ObjectFor(table, window, message, factory);
    ++table.running;
    LRESULT result = control->Receive(message, wParam, lParam);
    // Retiring comes after Receive, so Find still returns the control while it handles this
    // message.
    if (message == WM_NCDESTROY) Retire(table, window);
    if (--table.running == 0 && !table.retired.empty()) {
        std::vector<std::unique_ptr<ControlWindow>> released;
        // The swap empties the shared list before any destructor runs; the objects die with the
        // local vector, and a destructor that leads back into Dispatch meets a consistent table.
        released.swap(table.retired);
    }
    return result;
}

ControlWindow* ControlTable::Find(HWND window)
{
    Table& table = TheTable();
    auto found = table.live.find(window);
    return found != table.live.end() ? found->second.get() : nullptr;
}

}  // namespace platform
