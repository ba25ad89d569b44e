// A host window for the tests under Wine, in a process of its own, as the
// system's display settings are.
//
//   host-window.exe SCR p MS  starts "SCR /p HWND" for a black window of 320 x
//                             240, keeps the window for MS milliseconds,
//                             destroys it and waits for the preview to end
//   host-window.exe SCR c     starts "SCR /c:HWND", waits for the setup dialog,
//                             checks that HWND owns it and cancels it
//
// Exit status 0 when all went so, 1 when not (one line on standard error), 2
// for a bad command line or a failed start.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void PumpFor(DWORD milliseconds)
{
    DWORD until = GetTickCount() + milliseconds;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

HWND MakeHost()
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "HostWindow";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "HostWindow", "Polydra Preview Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 320,
                           240, nullptr, nullptr, windowClass.hInstance, nullptr);
}

bool Start(const std::string& scr, const std::string& arguments, PROCESS_INFORMATION& process)
{
    std::string commandLine = "\"" + scr + "\" " + arguments;
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process) != FALSE;
}

bool Ended(const PROCESS_INFORMATION& process)
{
    bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    return ended;
}

int Preview(const std::string& scr, HWND host, DWORD milliseconds)
{
    PROCESS_INFORMATION preview {};
    if (!Start(scr, "/p " + std::to_string(reinterpret_cast<std::uintptr_t>(host)), preview)) return 2;
    PumpFor(milliseconds);
    DestroyWindow(host);
    if (Ended(preview)) return 0;
    std::fputs("host-window: the preview did not end with its window\n", stderr);
    return 1;
}

int Setup(const std::string& scr, HWND host)
{
    PROCESS_INFORMATION setup {};
    if (!Start(scr, "/c:" + std::to_string(reinterpret_cast<std::uintptr_t>(host)), setup)) return 2;
    HWND dialog = nullptr;
    for (int i = 0; i < 400 && (dialog == nullptr || !IsWindowVisible(dialog)); ++i) {
        PumpFor(50);
        dialog = FindWindowA(nullptr, "Polydra Setup");
    }
    PumpFor(1000);  // the dialog settles before it is cancelled
    HWND owner = dialog != nullptr ? GetWindow(dialog, GW_OWNER) : nullptr;
    if (dialog != nullptr) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    bool ended = Ended(setup);
    if (dialog == nullptr || owner != host || !ended) {
        std::fprintf(stderr, "host-window: setup dialog %s, owned by the host: %s, ended: %s\n",
                     dialog != nullptr ? "shown" : "not shown", owner == host ? "yes" : "no", ended ? "yes" : "no");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    bool preview = argc == 4 && std::string(argv[2]) == "p";
    bool setup = argc == 3 && std::string(argv[2]) == "c";
    if (!preview && !setup) {
        std::fputs("usage: host-window.exe SCR p MS | host-window.exe SCR c\n", stderr);
        return 2;
    }
    HWND host = MakeHost();
    if (host == nullptr) return 2;
    return preview ? Preview(argv[1], host, static_cast<DWORD>(std::atoi(argv[3]))) : Setup(argv[1], host);
}
