// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/termination_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vocanto {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Written by the program before the handlers are installed, read by the handlers.
volatile sig_atomic_t writeDescriptor = -1;
volatile sig_atomic_t signalsTaken = 0;
struct sigaction previous[3];

// Only what is safe in a handler: a write to the pipe. A second signal while the first waits
// to be handled (the save under way) ends the program as the signal does by default.
void onSignal(int signal) {
  const int saved = errno;
  if (signalsTaken != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  }
  signalsTaken = 1;
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe holds signals enough already.
  if (writeDescriptor >= 0 && ::write(writeDescriptor, &byte, 1) < 0) {
  }
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(Calls calls) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  writeDescriptor = writeEnd_;
  signalsTaken = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // Restarted, the program goes on until its loop sees the byte.
  action.sa_flags = calls == Calls::restart ? SA_RESTART : 0;
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &previous[i]);
}

TerminationSignals::~TerminationSignals() {
  if (readEnd_ < 0) return;
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
  writeDescriptor = -1;
  ::close(readEnd_);
  ::close(writeEnd_);
}

int TerminationSignals::Take() {
  unsigned char byte = 0;
  if (readEnd_ < 0 || ::read(readEnd_, &byte, 1) != 1) return 0;
  return byte;
}

bool TerminationSignals::Pending() const {
  if (readEnd_ < 0) return false;
  pollfd watched{readEnd_, POLLIN, 0};
  return ::poll(&watched, 1, 0) == 1;
}

void TerminationSignals::EndAs(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);  // a signal whose default is not to end the program
}

}  // namespace vocanto
