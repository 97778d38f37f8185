// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/status.h"

#include <cerrno>
#include <cstring>

namespace vocanto {

Status Status::fromErrno(std::string_view what, std::string subject, int error) {
  const Kind kind = error == ENOENT ? Kind::notFound : Kind::ioError;
  std::string reason = std::strerror(error);
  std::string message = std::string(what) + " \"" + subject + "\": " + reason;
  return Status(kind, std::move(subject), std::move(message), std::move(reason));
}

}  // namespace vocanto
