// A host window for the preview test under Wine: it starts "SCR /p HWND" for a
// black window of its own, keeps the window for MS milliseconds, destroys it,
// and waits for the preview to end. Exit status 0 when it ended, 1 when it
// did not within 20 seconds, 2 for a bad command line or a failed start.
//
// usage: preview-host.exe SCR MS
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: preview-host.exe SCR MS\n", stderr);
        return 2;
    }
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "PreviewHost";
    RegisterClassA(&windowClass);
    HWND host = CreateWindowExA(0, "PreviewHost", "Polydra Preview Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 320, 240,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    std::string commandLine = "\"" + std::string(argv[1]) + "\" /p " +
                              std::to_string(reinterpret_cast<std::uintptr_t>(host));
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION preview {};
    if (host == nullptr ||
        !CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &preview)) {
        std::fputs("preview-host: cannot start the preview\n", stderr);
        return 2;
    }
    DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(argv[2]));
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    DestroyWindow(host);
    bool ended = WaitForSingleObject(preview.hProcess, 20000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(preview.hProcess, 1);
    std::printf("preview %s\n", ended ? "ended" : "did not end");
    return ended ? 0 : 1;
}
