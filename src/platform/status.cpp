// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/status.h"

#include <cerrno>
#include <cstring>

#include "platform/translation.h"

namespace vocanto {

Status Status::fromErrno(std::string_view what, std::string subject, int error) {
  const Kind kind = error == ENOENT ? Kind::notFound : Kind::ioError;
  std::string reason = std::strerror(error);
  // The kind of operation is one of the program's texts (marked where it is named).
  std::string message = Tr(std::string(what).c_str()) + " \"" + subject + "\": " + reason;
  return Status(kind, std::move(subject), std::move(message), std::move(reason));
}

}  // namespace vocanto
