// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The signals that ask a program to end (SIGTERM, SIGHUP, SIGINT), turned into bytes on a pipe
// that the program's event loop watches: the handler only writes the signal's number, so the
// program saves and ends in its own time, outside the handler. A second such signal while the
// first is still being handled ends the program at once, as the signal would have.
#pragma once

namespace vocanto {

class TerminationSignals {
 public:
  // What a system call under way when a signal comes does.
  enum class Calls {
    restart,    // goes on (an event loop sees the signal on the pipe)
    interrupt,  // fails with EINTR (a program that reads its input waits in a read)
  };
  // Installs the handlers of the three signals; the previous ones come back when this ends.
  // One at a time per process.
  explicit TerminationSignals(Calls calls = Calls::restart);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // False when the pipe could not be made: the signals then keep what they did before.
  bool installed() const { return readEnd_ >= 0; }
  // Readable once a signal came.
  int descriptor() const { return readEnd_; }
  // The signal that came (one is taken off the pipe), 0 when none is waiting.
  int Take();
  // Whether one came and waits to be taken.
  bool Pending() const;

  // Ends the process as `signal` would have ended it had it not been handled (its default
  // action, raised again), so that whoever sent it sees the program ended by it.
  [[noreturn]] static void EndAs(int signal);

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

}  // namespace vocanto
