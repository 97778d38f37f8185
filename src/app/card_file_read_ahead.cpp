#include "app/card_file_read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/large_block.h"

namespace vocanto {

namespace {

// The texts of a header, each with the one of another header in the same place. Every value
// of a header is either here or compared in sameButTexts.
template <typename F>
void forEachText(CardFileHeader& h, const CardFileHeader& other, F f) {
  f(h.banner, other.banner);
  f(h.userName, other.userName);
  f(h.motherLayoutName, other.motherLayoutName);
  f(h.foreignLayoutName, other.foreignLayoutName);
  f(h.barDefinition, other.barDefinition);
  for (std::size_t i = 0; i < h.reservedTexts.size(); ++i)
    f(h.reservedTexts[i], other.reservedTexts[i]);
}

bool sameButTexts(const CardFileHeader& a, const CardFileHeader& b) {
  return a.formatWord == b.formatWord && a.cardCount == b.cardCount &&
         a.motherFont == b.motherFont && a.foreignFont == b.foreignFont &&
         a.barOffsetX == b.barOffsetX && a.barOffsetY == b.barOffsetY &&
         a.stripFlag == b.stripFlag && a.barSwitchedOn == b.barSwitchedOn &&
         a.learningDelay == b.learningDelay && a.trainingLanguage == b.trainingLanguage &&
         a.lastTrainingKind == b.lastTrainingKind;
}

// A header text no file gives: the decoder cannot read a header string this long. A text that
// still holds it after the decoding was not read, and takes the start value given to Take.
std::string notGiven() {
  return std::string(kHeaderStringBuffer, '?');
}

// Reads `size` bytes at `offset`; false when fewer came or the reading failed.
bool readPart(int fd, char* at, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, at, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

// Parts of a file are read side by side from this size on: filling the memory is then shared.
constexpr std::size_t kSideBySide = std::size_t{16} << 20;

// The whole of a regular file, read in up to four parts side by side, as it was when it was
// opened (`stamp`). False for anything but a file read whole at the size it had then: the
// load itself reads the file again and tells what went wrong.
bool readWhole(const std::filesystem::path& file, LargeBlock<char>& bytes, std::size_t& size,
               FileStamp& stamp) {
  int fd = -1;
  struct stat info {};
  if (!OpenRegularFile(file, fd, info).ok()) return false;
  stamp = StampOf(info);
  size = static_cast<std::size_t>(info.st_size);
  bool whole = false;
  try {
    bytes = MakeLargeBlock<char>(size);
    const std::size_t parts = size >= kSideBySide ? 4 : 1;
    const std::size_t part = size / parts;
    std::vector<std::thread> helpers;
    std::vector<char> partRead(parts, 0);  // one flag a part: each thread writes its own
    const auto readAt = [&](std::size_t k) {
      const std::size_t from = k * part;
      const std::size_t to = k + 1 == parts ? size : from + part;
      const bool read = readPart(fd, bytes.get() + from, to - from, static_cast<off_t>(from));
      partRead[k] = read ? 1 : 0;
    };
    std::size_t k = 1;
    try {
      for (; k < parts; ++k) helpers.emplace_back(readAt, k);
    } catch (const std::system_error&) {
      // fewer helpers: the rest is read here
    }
    readAt(0);
    for (std::size_t rest = k; rest < parts; ++rest) readAt(rest);
    for (std::thread& helper : helpers) helper.join();
    char more = 0;
    whole = std::find(partRead.begin(), partRead.end(), 0) == partRead.end() &&
            ::pread(fd, &more, 1, static_cast<off_t>(size)) == 0;  // it has not grown since
  } catch (const std::bad_alloc&) {
    whole = false;
  }
  ::close(fd);
  return whole;
}

}  // namespace

CardFileReadAhead::CardFileReadAhead(std::filesystem::path file, const CardFileHeader& start)
    : file_(std::move(file)), start_(start) {
  if (file_.empty()) return;
  const std::string mark = notGiven();
  forEachText(start_, start, [&](std::string& text, const std::string&) { text = mark; });
  try {
    thread_ = std::thread([this] { read(); });
  } catch (const std::system_error&) {
    file_.clear();  // no thread: the load reads the file itself
  }
}

CardFileReadAhead::~CardFileReadAhead() {
  Wait();
}

void CardFileReadAhead::Wait() {
  if (thread_.joinable()) thread_.join();
}

void CardFileReadAhead::read() {
  try {
    LargeBlock<char> bytes;
    std::size_t size = 0;
    if (!readWhole(file_, bytes, size, stamp_)) return;
    decoded_ = DecodeCardFile(std::string_view(bytes.get(), size), start_);
    // The bytes are freed here, before the load goes on: it needs them no more.
  } catch (...) {
    decoded_.reset();  // the load tries again, and fails where it always did
  }
}

std::optional<DecodedCardFile> CardFileReadAhead::Take(const std::filesystem::path& file,
                                                       const CardFileHeader& start) {
  Wait();
  std::optional<DecodedCardFile> decoded = std::exchange(decoded_, std::nullopt);
  if (!decoded || file_.empty() || file != file_ || !sameButTexts(start, start_)) return {};
  // Kept safe: cards read before another program saved (or anything wrote) the file would
  // be the wrong ones, and a later save would put them over the newer cards.
  FileStamp now;
  if (!ReadFileStamp(file, now) || now != stamp_) return {};
  const std::string mark = notGiven();
  const auto unmark = [&](std::string& text, const std::string& given) {
    if (text == mark) text = given;
  };
  forEachText(decoded->header, start, unmark);
  unmark(decoded->spareLayoutName, start.motherLayoutName);
  return decoded;
}

}  // namespace vocanto
