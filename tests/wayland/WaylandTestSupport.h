#pragma once
// What the Wayland tests share: a private folder (XDG_RUNTIME_DIR and the
// profile at once), the saver's settings, the saver started on a
// compositor's socket, and waits by condition.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"

namespace waylandtest {

using namespace std::chrono_literals;

// The deadlines only catch a hang: on a loaded machine what takes
// milliseconds on a quiet one can take seconds.
constexpr std::chrono::seconds showLimit { 20 };
constexpr std::chrono::seconds endLimit { 20 };

// A new folder, mode 0700 as XDG_RUNTIME_DIR must be; empty when it cannot be made.
std::filesystem::path MakePrivateFolder();

// CONTROL.INI in `folder`: the saver drawing in magenta, with the password
// "secret" when protected.
void WriteSaverSettings(const std::filesystem::path& folder, bool passwordProtected);

// Where the saver's standard error goes.
std::string ErrorFile(const std::filesystem::path& folder);

// polydra in saver mode on the compositor at `socket` in `folder`, with the
// profile there and no X display, and `environment` and `arguments` besides.
std::unique_ptr<desktop::ChildProcess> StartSaver(const std::filesystem::path& folder, const std::string& socket,
                                                  const std::map<std::string, std::string>& environment = {},
                                                  const std::vector<std::string>& arguments = {});

// Asks `done` every 20 ms until it answers true or `limit` passes.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = showLimit);

// The process ids of a process's children.
std::vector<pid_t> ChildrenOf(pid_t parent);

}  // namespace waylandtest
