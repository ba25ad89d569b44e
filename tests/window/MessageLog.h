#pragma once
// A window procedure that records every message it gets, lets the running
// test answer some of them, and leaves the rest to DefWindowProc.

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/win/WinApi.h"

namespace windowtest {

struct Logged {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageLog {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    static MessageLog& Current();

    void Clear();
    // The test's own answers; nullopt hands the message to DefWindowProc.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    const std::vector<Logged>& Entries() const { return entries_; }
    // The messages of one window (nullptr: of all) that are among `wanted`, in order.
    std::vector<UINT> Messages(HWND window, std::initializer_list<UINT> wanted) const;
    std::vector<Logged> Of(HWND window, UINT message) const;
    int Count(HWND window, UINT message) const { return static_cast<int>(Of(window, message).size()); }

    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::vector<Logged> entries_;
    Handler handler_;
};

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace windowtest
