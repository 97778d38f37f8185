// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_EQ(signals.Take(), 0);
    ::raise(signal);  // handled: the test goes on
    EXPECT_TRUE(readable(signals.descriptor()));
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

}  // namespace
}  // namespace vocanto
