#pragma once
// SIGTERM and SIGINT, the end of the session, as a pipe that a poll(2)
// watches: the lock's backend then stops the program, which unlocks the
// session, instead of dying and leaving it locked with nobody to unlock it.
// One at a time; the handlers before it are put back when it goes.

namespace platform {

class SessionEndSignals {
public:
    SessionEndSignals();
    ~SessionEndSignals();
    SessionEndSignals(const SessionEndSignals&) = delete;
    SessionEndSignals& operator=(const SessionEndSignals&) = delete;

    // The pipe's end to poll for reading; -1 when it could not be made.
    int Fd() const;
    // Whether a signal came since the last call; empties the pipe.
    bool Take() const;
};

}  // namespace platform
