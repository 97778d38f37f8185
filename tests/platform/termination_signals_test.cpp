// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vocanto {
namespace {

bool readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, 0) == 1;
}

TEST(TerminationSignals, EachSignalBecomesAByteOnThePipeAndTheHandlersComeBackAfterwards) {
  struct sigaction before {};
  ::sigaction(SIGHUP, nullptr, &before);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    TerminationSignals signals;
    ASSERT_TRUE(signals.installed());
    EXPECT_FALSE(readable(signals.descriptor()));
    EXPECT_FALSE(signals.Pending());
    EXPECT_EQ(signals.Take(), 0);
    ::raise(signal);  // handled: the test goes on
    EXPECT_TRUE(readable(signals.descriptor()));
    EXPECT_TRUE(signals.Pending());
    EXPECT_EQ(signals.Take(), signal);
    EXPECT_EQ(signals.Take(), 0);
  }
  struct sigaction after {};
  ::sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(TerminationSignals, ASecondSignalWhileTheFirstIsHandledEndsTheProgramAsTheSignalWould) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminationSignals signals;
    ::raise(SIGTERM);  // taken: the program would now save
    ::raise(SIGTERM);  // a second one: no waiting for the save
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(TerminationSignals, EndAsEndsTheProcessByTheSignal) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminationSignals signals;
    TerminationSignals::EndAs(SIGHUP);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
}

// A program waiting in a read is woken by the signal, so that it can save and end.
TEST(TerminationSignals, ASignalInterruptsAReadWhenAskedTo) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The child says it is ready with SIGUSR1, waited for here: blocked before it can come.
  sigset_t ready, before;
  sigemptyset(&ready);
  sigaddset(&ready, SIGUSR1);
  ::sigprocmask(SIG_BLOCK, &ready, &before);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminationSignals signals(TerminationSignals::Calls::interrupt);
    ::alarm(5);                    // never waits forever
    ::kill(::getppid(), SIGUSR1);  // ready
    char byte = 0;
    const ssize_t n = ::read(ends[0], &byte, 1);
    ::_exit(n < 0 && errno == EINTR && signals.Take() == SIGINT ? 0 : 1);
  }
  int signal = 0;
  ::sigwait(&ready, &signal);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::usleep(50000);  // the child is in its read
  ::kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace vocanto
