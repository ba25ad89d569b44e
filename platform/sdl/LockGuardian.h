#pragma once
// The guardian of a protected saver: a small parent process that owns
// nothing on the screen and watches the saver, run as a child process, so
// that killing or crashing the saver does not uncover the desktop.
//
// The child tells the guardian through a socket once it has locked the screen
// (holds the keyboard and the pointer). When it ends:
// - with status 0 (the right password, or the session's end): the guardian ends with 0;
// - with another status before it locked (it refused to lock, or could not
//   open the display): the guardian ends with that status;
// - with another status after it locked (its connection was killed, its
//   window destroyed), or by a signal other than SIGTERM and SIGINT (kill -9,
//   a crash): the guardian starts a new saver at once.
// SIGTERM and SIGINT sent to the guardian are passed on to the saver, which
// ends with 0; after them nothing is started again. A saver that dies by a
// signal before it locked, several times in a row, is not started again.

#include <functional>
#include <string>

namespace platform {

// `saver` runs in the child: given the socket's end to report on, it returns the
// child's exit status. Returns the guardian's exit status. Messages about a
// saver started again go to standard error, with `programName` in front.
int RunGuarded(const std::string& programName, const std::function<int(int lockedFd)>& saver);

// Called by the child once it holds the grabs (-1: no guardian to tell).
void ReportLocked(int lockedFd);

// In the child: whether the guardian started this saver again after an
// earlier one died.
bool StartedAgainByGuardian();

// One line on standard error, "NAME: TEXT", written in one piece, so that
// the lines of the guardian and of the saver it watches, which share the
// stream, never run into each other.
void WriteErrorLine(const std::string& programName, const std::string& text);

}  // namespace platform
