#include "exchange/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vocanto {

namespace {

constexpr std::size_t kBlock = 1 << 16;

std::string reason(int error) {
  return error != 0 ? std::strerror(error) : "unknown error";
}

}  // namespace

std::ptrdiff_t TextBytes::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size() - at_);
  std::memcpy(buffer, bytes_.data() + at_, n);
  at_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

std::unique_ptr<TextFileSource> TextFileSource::Open(const std::filesystem::path& file,
                                                     std::string& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = reason(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::unique_ptr<TextFileSource>(
      new TextFileSource(fd, static_cast<std::uint64_t>(info.st_size)));
}

TextFileSource::~TextFileSource() {
  ::close(fd_);
}

std::ptrdiff_t TextFileSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

bool TextFileSource::Rewind() {
  return ::lseek(fd_, 0, SEEK_SET) == 0;
}

std::unique_ptr<TextFileSink> TextFileSink::Open(const std::filesystem::path& file,
                                                 std::string& error) {
  // Not blocking on the open: a pipe without a reader is refused rather than waited on.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    error = reason(errno);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::unique_ptr<TextFileSink>(new TextFileSink(fd));
}

TextFileSink::~TextFileSink() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextFileSink::Write(std::string_view bytes) {
  if (failed_) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBlock || flush();
}

bool TextFileSink::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = reason(n < 0 ? errno : ENOSPC);
      failed_ = true;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool TextFileSink::Finish() {
  if (fd_ < 0) return !failed_;
  bool ok = !failed_ && flush();
  const int fd = fd_;
  fd_ = -1;
  // On some file systems a full disk shows only here. Devices that cannot be flushed say EINVAL.
  if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    error_ = reason(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error_ = reason(errno);
    ok = false;
  }
  failed_ = !ok;
  return ok;
}

}  // namespace vocanto
