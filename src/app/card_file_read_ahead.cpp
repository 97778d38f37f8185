// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/card_file_read_ahead.h"

#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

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

}  // namespace

CardFileReadAhead::CardFileReadAhead(std::filesystem::path file, const CardFileHeader& start,
                                     FileSystem& files)
    : file_(std::move(file)), files_(&files), start_(start) {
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
    FileBytes bytes;
    // Only a file read whole at the size it had when it was opened: otherwise the load reads
    // the file itself and tells what went wrong.
    if (!ReadFileBytes(file_, bytes, *files_, kAnyFileSize, &stamp_).ok() ||
        static_cast<std::int64_t>(bytes.view().size()) != stamp_.size)
      return;
    decoded_ = DecodeCardFile(bytes.view(), start_);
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
  if (!ReadFileStamp(file, now, *files_) || now != stamp_) return {};
  const std::string mark = notGiven();
  const auto unmark = [&](std::string& text, const std::string& given) {
    if (text == mark) text = given;
  };
  forEachText(decoded->header, start, unmark);
  unmark(decoded->spareLayoutName, start.motherLayoutName);
  return decoded;
}

}  // namespace vocanto
