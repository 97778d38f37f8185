// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A preloaded library (LD_PRELOAD) that makes one kind of file-system call fail, so that a test
// can watch a program meet every failure a disk can give. It counts the calls of each kind the
// program makes and fails one of them with EIO:
//   VOCANTO_FAULT_OP    open, read, write, fsync, rename, link, unlink or lstat
//   VOCANTO_FAULT_AT    which call of that kind fails first (1 = the first)
//   VOCANTO_FAULT_MODE  "once" (only that call) or "always" (that call and every later one)
//   VOCANTO_FAULT_COUNTS  a file to write "KIND COUNT" lines into when the program ends
// Without VOCANTO_FAULT_OP nothing fails and the calls are only counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum Kind { kOpen, kRead, kWrite, kFsync, kRename, kLink, kUnlink, kLstat, kKinds };
constexpr const char* kNames[kKinds] = {"open",   "read", "write",  "fsync",
                                        "rename", "link", "unlink", "lstat"};

std::atomic<long> counts[kKinds];

struct Plan {
  int kind = -1;
  long at = 0;
  bool always = false;
};

const Plan& plan() {
  static const Plan p = [] {
    Plan made;
    const char* op = std::getenv("VOCANTO_FAULT_OP");
    const char* at = std::getenv("VOCANTO_FAULT_AT");
    const char* mode = std::getenv("VOCANTO_FAULT_MODE");
    if (op == nullptr || at == nullptr) return made;
    for (int k = 0; k < kKinds; ++k)
      if (std::strcmp(op, kNames[k]) == 0) made.kind = k;
    made.at = std::atol(at);
    made.always = mode != nullptr && std::strcmp(mode, "always") == 0;
    return made;
  }();
  return p;
}

// Counts the call; true when it is to fail (errno is then EIO).
bool fails(Kind kind) {
  const long n = ++counts[kind];
  const Plan& p = plan();
  if (p.kind != kind) return false;
  if (n == p.at || (p.always && n > p.at)) {
    errno = EIO;
    return true;
  }
  return false;
}

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

struct Report {
  ~Report() {
    const char* file = std::getenv("VOCANTO_FAULT_COUNTS");
    if (file == nullptr) return;
    using OpenF = int (*)(const char*, int, ...);
    using WriteF = ssize_t (*)(int, const void*, size_t);
    const int fd = real<OpenF>("open")(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    char line[64];
    for (int k = 0; k < kKinds; ++k) {
      const int n = std::snprintf(line, sizeof line, "%s %ld\n", kNames[k], counts[k].load());
      if (n > 0) real<WriteF>("write")(fd, line, static_cast<size_t>(n));
    }
    ::close(fd);
  }
} report;

mode_t modeArgument(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
             ? static_cast<mode_t>(va_arg(args, int))
             : 0;
}

}  // namespace

extern "C" {

#define VOCANTO_OPEN(name)                                                 \
  int name(const char* path, int flags, ...) {                             \
    va_list args;                                                          \
    va_start(args, flags);                                                 \
    const mode_t mode = modeArgument(flags, args);                         \
    va_end(args);                                                          \
    if (fails(kOpen)) return -1;                                           \
    return real<int (*)(const char*, int, ...)>(#name)(path, flags, mode); \
  }
VOCANTO_OPEN(open)
VOCANTO_OPEN(open64)

#define VOCANTO_OPENAT(name)                                                         \
  int name(int dir, const char* path, int flags, ...) {                              \
    va_list args;                                                                    \
    va_start(args, flags);                                                           \
    const mode_t mode = modeArgument(flags, args);                                   \
    va_end(args);                                                                    \
    if (fails(kOpen)) return -1;                                                     \
    return real<int (*)(int, const char*, int, ...)>(#name)(dir, path, flags, mode); \
  }
VOCANTO_OPENAT(openat)
VOCANTO_OPENAT(openat64)

ssize_t read(int fd, void* buffer, size_t n) {
  if (fails(kRead)) return -1;
  return real<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, n);
}

ssize_t write(int fd, const void* buffer, size_t n) {
  if (fails(kWrite)) return -1;
  return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, n);
}

int fsync(int fd) {
  if (fails(kFsync)) return -1;
  return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  if (fails(kFsync)) return -1;
  return real<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
  if (fails(kRename)) return -1;
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (fails(kRename)) return -1;
  return real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int link(const char* from, const char* to) {
  if (fails(kLink)) return -1;
  return real<int (*)(const char*, const char*)>("link")(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (fails(kLink)) return -1;
  return real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to,
                                                                          flags);
}

int unlink(const char* path) {
  if (fails(kUnlink)) return -1;
  return real<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dir, const char* path, int flags) {
  if (fails(kUnlink)) return -1;
  return real<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int lstat(const char* path, struct stat* info) {
  if (fails(kLstat)) return -1;
  return real<int (*)(const char*, struct stat*)>("lstat")(path, info);
}

int lstat64(const char* path, struct stat64* info) {
  if (fails(kLstat)) return -1;
  return real<int (*)(const char*, struct stat64*)>("lstat64")(path, info);
}

}  // extern "C"
