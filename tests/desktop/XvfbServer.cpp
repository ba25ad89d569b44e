/*
 * Starts an X server as a child process and learns from it which display it took. Both public
 * starts only build a command line; Launch adds the shared options, passes the server the write
 * end of a pipe and reads the display number from the other end. A connection through Xlib then
 * proves that the display answers before Start reports success with an empty text.
 */
#include "tests/desktop/XvfbServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

namespace desktop {
namespace {

constexpr int startLimitMs = 10000;

// The display number that Xvfb writes once it listens; empty on failure.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(startLimitMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready { fd, POLLIN, 0 };
        // Waiting in slices of 100 ms lets the loop look at its deadline even when the server
        // writes nothing.
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        // The end of the pipe before a newline counts as failure, even after some digits: "12" and
        // a newline gives "12", "12" alone gives an empty text.
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

bool Answers(const std::string& display)
{
    // Up to 100 tries with 50 ms between them: about 5 seconds of pauses before giving up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::Display* connection = XOpenDisplay(display.c_str())) {
            XCloseDisplay(connection);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

XvfbServer::~XvfbServer()
{
    server_.Signal(SIGTERM);
    server_.WaitForExit(std::chrono::milliseconds(5000));
}

std::string XvfbServer::Start(int width, int height, const std::vector<std::string>& moreScreens)
{
    std::vector<std::string> arguments = { "Xvfb", "-screen", "0",
                                           std::to_string(width) + "x" + std::to_string(height) + "x24" };
    for (std::size_t i = 0; i < moreScreens.size(); ++i) {
        // The main screen is number 0, so the first extra one, at index 0, becomes screen 1.
        arguments.insert(arguments.end(), { "-screen", std::to_string(i + 1), moreScreens[i] + "x24" });
    }
    return Launch(std::move(arguments), "Xvfb");
}

std::string XvfbServer::StartResizable(int width, int height)
{
    return Launch({ "Xtigervnc", "-geometry", std::to_string(width) + "x" + std::to_string(height), "-depth", "24",
                    "-SecurityTypes", "None", "-rfbport", "-1" },
                  "Xtigervnc");
}

std::string XvfbServer::Launch(std::vector<std::string> arguments, const std::string& name)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return "cannot make a pipe";
    // pipe2 marked both ends to close on exec; only the write end must survive into the server.
    fcntl(fds[1], F_SETFD, 0);  // the server writes its display number here

    ChildOptions options;
    options.arguments = std::move(arguments);
    for (const char* more : { "-displayfd", "", "-nolisten", "tcp", "-noreset" }) options.arguments.emplace_back(more);
    // Five arguments were just added, so the fourth from the end is the empty one after
    // -displayfd; it takes the descriptor's number.
    options.arguments[options.arguments.size() - 4] = std::to_string(fds[1]);
    std::string error = server_.Start(options);
    // With this process's copy closed, a server that dies leaves no writer, and the read ends at
    // once instead of waiting for the time limit.
    close(fds[1]);
    if (error.empty()) {
        std::string number = ReadDisplayNumber(fds[0]);
        if (number.empty()) error = name + " did not report a display";
        display_ = ":" + number;
    }
    close(fds[0]);
    if (error.empty() && !Answers(display_)) error = name + " on " + display_ + " does not answer";
    return error;
}

}  // namespace desktop
