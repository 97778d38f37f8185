#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vocanto {

Status OpenRegularFile(const std::filesystem::path& file, int& fd, struct stat& info) {
  fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Status::FromErrno("Cannot open", file.string(), errno);
  Status status;
  if (::fstat(fd, &info) != 0) {
    status = Status::FromErrno("Cannot open", file.string(), errno);
  } else if (!S_ISREG(info.st_mode)) {
    status = Status::Error(Status::Kind::notAFile, file.string(),
                           "Cannot open \"" + file.string() + "\": not a regular file");
  }
  if (!status.ok()) {
    ::close(fd);
    fd = -1;
    return status;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return status;
}

}  // namespace vocanto
