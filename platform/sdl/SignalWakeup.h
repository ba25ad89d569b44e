#pragma once
// Wakes a sleeping poll(2) when SIGTERM or SIGINT comes. SDL's own handlers
// only note the signal for its next event pump, so a signal that comes
// between that pump and the sleep would otherwise go unseen until the sleep
// ends: for ever, in a dialog with no timer. SignalWakeup puts a handler of
// its own in front of SDL's that also writes to a pipe, which the sleep
// watches, and puts SDL's back when it goes. The SDL backend makes it as
// soon as SDL runs, before anything can wait; while one is in place, a
// second one shares its pipe and changes no handler.

namespace platform {

class SignalWakeup {
public:
    // Call after SDL has put its handlers in place.
    SignalWakeup();
    ~SignalWakeup();
    SignalWakeup(const SignalWakeup&) = delete;
    SignalWakeup& operator=(const SignalWakeup&) = delete;

    // The pipe's end to poll for reading; -1 when it could not be made.
    int Fd() const;
    // Empties the pipe after the poll saw it readable.
    void Drain() const;

private:
    bool installed_ = false;  // this one put the handlers in place
};

}  // namespace platform
