// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/cycles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/regular_file.h"
#include "state/data_files.h"
#include "state/global.h"

namespace vocanto {

namespace {

constexpr std::size_t kLineLength = 39;

// Takes the days-off file one line (or piece of a long line) at a time.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

  bool next(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && pos_ - start < kLineLength && !isLineEnd(bytes_[pos_])) ++pos_;
    line = bytes_.substr(start, pos_ - start);
    // The line end goes with the piece before it, even with a piece of the full length: a line
    // of 39 characters is one line, not one and an empty one.
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    return true;
  }

 private:
  static bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Blanks, an optional sign, digits; the first other character ends the number. Large numbers
// stop growing at the limits of 32 bits, which no calendar date comes near.
int readNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && isBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t value = 0;
  for (; i < field.size() && isDigit(field[i]); ++i)
    value = std::min(kLimit, value * 10 + (field[i] - '0'));
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min(value, kLimit - 1));
}

// The three numbers of a date line; nothing when the line has fewer than three fields.
std::optional<std::array<int, 3>> dateFields(std::string_view line) {
  std::array<int, 3> numbers{};
  std::size_t count = 0;
  std::size_t i = 0;
  while (count < numbers.size()) {
    while (i < line.size() && line[i] == ':') ++i;
    if (i == line.size()) return std::nullopt;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ':') ++i;
    numbers[count++] = readNumber(line.substr(start, i - start));
  }
  return numbers;
}

// The walk over the days from today, in jumps: between two listed days every day is free, so a
// run of free days is crossed in one step per cycle settled in it.
class Walk {
 public:
  Walk(std::array<std::int32_t, 6>& cycles, DayNumber today) : cycles_(cycles), day_(today) {}

  bool settled() const { return k_ > 4; }
  std::int64_t nextDay() const { return day_; }

  // Walks up to and including the listed day `offDay`, which is not before nextDay().
  void walkTo(std::int64_t offDay) {
    freeDays(offDay - day_);
    if (settled()) return;
    ++off_;
    ++day_;
    if (free_ >= cycles_[k_]) settle();
  }

  // No day after this is listed.
  void walkOn() {
    while (!settled()) freeDays(neededFreeDays());
  }

 private:
  // A cycle settles at the end of a day, once enough free days are counted, and never on the
  // day the cycle before it settled.
  std::int64_t neededFreeDays() const { return std::max<std::int64_t>(1, cycles_[k_] - free_); }

  void freeDays(std::int64_t n) {
    while (!settled() && n >= neededFreeDays()) {
      const std::int64_t steps = neededFreeDays();
      free_ += steps;
      day_ += steps;
      n -= steps;
      settle();
    }
    free_ += n;
    day_ += n;
  }

  void settle() {
    // Kept safe: today plus a cycle always stays a day number.
    cycles_[k_] = static_cast<std::int32_t>(std::min<std::int64_t>(free_ + off_, kLongestCycle));
    ++k_;
  }

  std::array<std::int32_t, 6>& cycles_;
  std::int64_t day_;
  std::int64_t free_ = 0;
  std::int64_t off_ = 0;
  std::size_t k_ = 1;
};

}  // namespace

void AdjustCyclesForDaysOff(std::array<std::int32_t, 6>& cycles, DayNumber today,
                            std::string_view fileBytes) {
  LineReader lines(fileBytes);
  std::string_view line;
  Walk walk(cycles, today);
  if (lines.next(line)) {  // the first line is the file's title
    while (!walk.settled() && lines.next(line)) {
      if (!line.empty() && line.front() == '*') continue;
      const std::optional<std::array<int, 3>> fields = dateFields(line);
      if (!fields) continue;
      auto [year, month, day] = *fields;
      if (year >= 0 && year <= 99) year += 1900;
      if (!IsValidDate(year, month, day)) break;  // the list of days off ends here
      const std::int64_t offDay = JulianDay(year, month, day);
      if (offDay >= walk.nextDay()) walk.walkTo(offDay);
    }
  }
  walk.walkOn();
}

void AdjustCyclesForDaysOff(Global& global) {
  if (global.dataDirectory.empty()) return;
  std::string bytes;
  const std::filesystem::path file = DataFile(global, kDaysOffFileName);
  if (!ReadWholeFile(file, bytes, global.files)) return;
  AdjustCyclesForDaysOff(global.cycles, global.today, bytes);
}

}  // namespace vocanto
