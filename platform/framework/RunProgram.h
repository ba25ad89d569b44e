#pragma once
// The program entry: task start-up, then the one application object, made in
// static storage, started, run and destroyed. Every orderly end gives 0.
//
//   int PolydraMain() { return fw::RunProgram<SaverApp>(); }
//
// The platform must be started, and the program's start-up data recorded
// (platform::SetProgramStartup), before the call. The storage is reused by
// every run, so a process (a test) may run the program several times; each
// run starts from zero-filled storage, as a fresh global does.

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/framework/Application.h"
#include "platform/win/WinApi.h"

namespace fw {

template <class App, class... Args>
int RunProgram(Args&&... constructionArgs)
{
    static_assert(std::is_base_of_v<Application, App>, "the program's application derives from fw::Application");
    alignas(App) static unsigned char storage[sizeof(App)];

    InitTask();
    std::memset(storage, 0, sizeof storage);
    App* application = ::new (static_cast<void*>(storage)) App(std::forward<Args>(constructionArgs)...);
    application->Start();
    application->Run();
    application->~App();
    return 0;
}

}  // namespace fw
