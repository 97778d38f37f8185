// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The outcome of every core call that can fail: what kind of failure, what it concerns (a file
// or a setting), and the message for the learner, with the system's reason where there is one.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vocanto {

class Status {
 public:
  enum class Kind {
    ok,
    notFound,          // the file is not there
    ioError,           // the system refused a read or a write
    notAFile,          // the name stands for something that is not a regular file
    invalidArgument,   // a name or value the call cannot take
    unregisteredType,  // a stream named a class the program does not know
    notInstalled,      // the installation values are missing
    incomplete,        // a file was read but did not come back whole: what came back is kept
                       // beside the status, the message says why
    locked,            // another program holds the lock
    tooLarge,          // the file is larger than its reader takes
  };

  Status() = default;  // success
  static Status error(Kind kind, std::string subject, std::string message,
                      std::string reason = {}) {
    return Status(kind, std::move(subject), std::move(message), std::move(reason));
  }
  // A system call that failed with `error` (an errno value): the message reads
  // `what "subject": <the system's reason>`.
  static Status fromErrno(std::string_view what, std::string subject, int error);

  bool ok() const { return kind_ == Kind::ok; }
  explicit operator bool() const { return ok(); }
  Kind kind() const { return kind_; }
  // The file or setting the failure concerns; may be empty.
  const std::string& subject() const { return subject_; }
  // What the learner is told.
  const std::string& message() const { return message_; }
  // The system's own words for the failure (strerror), empty when the system gave none.
  const std::string& reason() const { return reason_; }

  bool operator==(const Status&) const = default;

 private:
  Status(Kind kind, std::string subject, std::string message, std::string reason)
      : kind_(kind),
        subject_(std::move(subject)),
        message_(std::move(message)),
        reason_(std::move(reason)) {}

  Kind kind_ = Kind::ok;
  std::string subject_;
  std::string message_;
  std::string reason_;
};

}  // namespace vocanto
