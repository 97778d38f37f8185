// Opening a file that is read whole or streamed: only a regular file is read.
#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "platform/status.h"

namespace vocanto {

// Opens `file` for reading and fills `info`. The open does not block, so that a pipe or a
// device under the name is refused rather than waited on; the descriptor blocks again once it
// is known to be a regular file. On failure `fd` is -1 and nothing is left open.
Status OpenRegularFile(const std::filesystem::path& file, int& fd, struct stat& info);

}  // namespace vocanto
