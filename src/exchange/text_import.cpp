// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_import.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "cards/completeness.h"
#include "cards/new_card.h"
#include "exchange/text_files.h"
#include "exchange/utf8_text.h"
#include "platform/code_page.h"
#include "platform/fill_in.h"
#include "platform/messages.h"
#include "platform/translation.h"
#include "state/global.h"

namespace vocanto {

namespace {

// Turns tab-separated text into cards in two passes over one source: the first settles the
// encoding and rewinds, the second cuts the bytes into fields and makes a card or a rejection as
// each line ends. ImportTextFile opens the file and talks to the learner, ImportCardsFromText runs
// both passes, Importer splits and converts, and LineFields holds the line in progress across
// block boundaries. Rejections go out through the callbacks while the import runs; a failed read
// is reported in the status of the returned count, and cards added before it stay.
constexpr std::size_t kBlock = 1 << 16;
// A UTF-8 character takes at most four bytes.
constexpr std::size_t kMaxFieldBytes = 4 * kMaxTextFieldLength;

// Why a read or a rewind of `source` failed.
Status readFailure(const TextSource& source) {
  // The source's own status comes first; a source that failed without setting one still yields an
  // ioError, so the caller gets a status that is not ok either way.
  if (!source.GetStatus().ok()) return source.GetStatus();
  return Status::error(Status::Kind::ioError, "", Tr("The file could not be read to its end."));
}

// Collects the three fields of the line being read, each cut at the field limit.
class LineFields {
 public:
  explicit LineFields(bool utf8) : utf8_(utf8) {
    for (std::string& f : fields_) f.reserve(64);
  }

  void Add(char c) {
    if (field_ >= 3) return;
    // In UTF-8 a character is its lead byte and the continuation bytes after it.
    if (!utf8_ || (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // Decided once, at the first byte of a character, so that a character is kept or dropped
      // whole. With 255 characters held, the C3 of a following C3 A9 turns keeping_ off, and A9 is
      // dropped with it.
      keeping_ = length_[field_] < kMaxTextFieldLength;
      if (keeping_) ++length_[field_];
    }
    // Bytes that belong to no character (a file marked as UTF-8 that is not) are bounded as
    // well: no field holds more than its characters can take.
    if (keeping_ && fields_[field_].size() < kMaxFieldBytes) fields_[field_] += c;
  }
  // The same as Add for each byte of `bytes`, which holds no tab, carriage return or line feed;
  // at once when all of them are kept.
  void AddSpan(const char* bytes, std::size_t n) {
    // After a dropped character the span may begin with its continuation bytes, which only Add can
    // judge, so the shortcut needs keeping_.
    if (field_ < 3 && keeping_) {
      std::size_t starts = n;
      if (utf8_) {
        starts = 0;
        for (std::size_t i = 0; i < n; ++i)
          starts += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80 ? 1 : 0;
      }
      // Either limit sends the whole span to the byte loop: with 250 characters held, 10 more
      // single-byte ones would make 260, so Add keeps five and drops five.
      if (length_[field_] + starts <= kMaxTextFieldLength &&
          fields_[field_].size() + n <= kMaxFieldBytes) {
        length_[field_] += starts;
        fields_[field_].append(bytes, n);
        return;
      }
    }
    for (std::size_t i = 0; i < n; ++i) Add(bytes[i]);
  }
  void NextField() {
    // Stops at 3, the value that Add and AddSpan take to mean that the text lies beyond the note
    // and is ignored.
    if (field_ < 3) ++field_;
    keeping_ = true;
  }
  const std::string& Field(std::size_t i) const { return fields_[i]; }
  void Clear() {
    for (std::string& f : fields_) f.clear();
    length_ = {};
    field_ = 0;
    keeping_ = true;
  }

 private:
  bool utf8_;
  std::array<std::string, 3> fields_;
  // Characters started in each field when reading UTF-8, plain bytes otherwise.
  std::array<std::size_t, 3> length_{};
  std::size_t field_ = 0;
  // Whether the character begun last is being kept. A cut field leaves it false, so both NextField
  // and Clear must set it again.
  bool keeping_ = true;
};

// Serves a single import: the counts, the line number and the last percent carry on from call to
// call. The source and the callbacks are held by reference and must outlive it.
class Importer {
 public:
  Importer(Global& g, TextSource& source, const TextImportCallbacks& callbacks,
           TextEncoding encoding)
      : g_(g),
        source_(source),
        callbacks_(callbacks),
        fields_(encoding == TextEncoding::utf8),
        today_(g.clock.TodayNumber()) {
    count_.encoding = encoding;
    if (encoding == TextEncoding::utf8) {
      // These converters exist only for UTF-8 input; endLine takes their absence to mean that the
      // bytes go into the card unchanged.
      motherPage_ = std::make_unique<CodePageConverter>(
          CodePageOfCharSet(g.header.motherFont.CharSet()), "UTF-8");
      foreignPage_ = std::make_unique<CodePageConverter>(
          CodePageOfCharSet(g.header.foreignFont.CharSet()), "UTF-8");
    }
  }

  TextImportCount Run(std::size_t skip) {
    const std::uint64_t size = source_.Size();
    report(0);
    std::vector<char> block(kBlock);
    std::uint64_t position = 0;
    bool open = false;  // bytes read since the last line feed
    // A carriage return is held back until the next byte shows whether it ends the line, even when
    // that byte is in the next block. "a\r\n" gives "a", "a\rb" keeps it, and "a\r\r\n" keeps the
    // first and drops the second.
    bool carriageReturn = false;
    for (;;) {
      const std::ptrdiff_t n = source_.Read(block.data(), block.size());
      if (n < 0) count_.status = readFailure(source_);
      if (n <= 0) break;
      std::size_t i = 0;
      // Passes over the byte order mark. Its bytes still count in position, so the percentages
      // refer to the whole file.
      for (; skip > 0 && i < static_cast<std::size_t>(n); ++i) --skip;
      const auto end = static_cast<std::size_t>(n);
      while (i < end) {
        const char c = block[i];
        if (c == '\n') {
          carriageReturn = false;
          open = false;
          // A source of size 0 gives no percentage here, which also avoids dividing by zero. In a
          // file of 200 bytes, a line feed at offset 49 gives 50 * 100 / 200 = 25; the cap holds
          // if more bytes arrive than Size promised.
          if (size > 0)
            report(static_cast<int>(std::min<std::uint64_t>((position + i + 1) * 100 / size, 100)));
          endLine();
          ++i;
          continue;
        }
        open = true;
        // The held carriage return was text after all. It is added before a tab is handled, so
        // that it lands in the field to the left of that tab.
        if (carriageReturn) {
          carriageReturn = false;
          fields_.Add('\r');
        }
        if (c == '\r' || c == '\t') {
          if (c == '\r')
            carriageReturn = true;
          else
            fields_.NextField();
          ++i;
          continue;
        }
        // The bytes up to the next tab, carriage return or line feed go into the field at once.
        std::size_t to = i + 1;
        while (to < end && block[to] != '\n' && block[to] != '\r' && block[to] != '\t') ++to;
        fields_.AddSpan(block.data() + i, to - i);
        i = to;
      }
      position += static_cast<std::uint64_t>(n);
    }
    // Text after the last line feed is a line too, while a file that ends in a line feed gets no
    // extra empty one.
    if (open) {
      // The last line has no line feed; a carriage return at its end is part of its text.
      if (carriageReturn) fields_.Add('\r');
      report(100);
      endLine();
    }
    return count_;
  }

 private:
  void report(int percent) {
    // Starting from -1, the first report(0) gets through; after that, lines within the same
    // percent cause no call.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    if (callbacks_.progress) callbacks_.progress(percent);
  }

  // Relies on endLine having raised line_ already, so that the number passed on counts from 1.
  void reject(RejectedLine::Reason reason, char32_t character = 0) {
    ++count_.rejected;
    if (callbacks_.rejected) callbacks_.rejected(RejectedLine{line_, reason, character});
  }

  // Converts one field to the code page; false (the line rejected) when it cannot be held.
  bool convert(CodePageConverter& page, const std::string& from, std::string& to) {
    std::size_t failedAt = 0;
    if (page.ConvertExactly(from, to, failedAt)) return true;
    // failedAt is a byte offset into the UTF-8 text. A whole character found there means that the
    // code page lacks it; otherwise the bytes themselves are at fault.
    const std::optional<char32_t> c = Utf8CharacterAt(from, failedAt);
    if (c)
      reject(RejectedLine::Reason::notInCodePage, *c);
    else
      reject(RejectedLine::Reason::notUtf8);
    return false;
  }

  // Runs for empty lines as well: they are counted as read and then rejected as incomplete.
  void endLine() {
    ++line_;
    ++count_.read;
    const std::string* mother = &fields_.Field(0);
    const std::string* foreign = &fields_.Field(1);
    const std::string* note = &fields_.Field(2);
    if (motherPage_) {
      // Stops at the first field that fails, so a line is rejected once at most, and before its
      // completeness is looked at.
      if (!convert(*motherPage_, *mother, converted_[0]) ||
          !convert(*foreignPage_, *foreign, converted_[1]) ||
          !convert(*motherPage_, *note, converted_[2])) {
        // A rejected line must be cleared too, or the next line's text would be appended to it.
        fields_.Clear();
        return;
      }
      mother = &converted_[0];
      foreign = &converted_[1];
      note = &converted_[2];
    }
    if (IsCompleteCard(*foreign, *mother))
      AddNewCard(g_, *foreign, *mother, *note, today_);
    else
      reject(RejectedLine::Reason::incomplete);
    fields_.Clear();
  }

  Global& g_;
  TextSource& source_;
  const TextImportCallbacks& callbacks_;
  LineFields fields_;
  DayNumber today_;
  std::unique_ptr<CodePageConverter> motherPage_;
  std::unique_ptr<CodePageConverter> foreignPage_;
  std::array<std::string, 3> converted_;
  TextImportCount count_;
  std::int64_t line_ = 0;
  int lastPercent_ = -1;
};

std::string hexCode(char32_t c) {
  char text[16];
  // At least four digits, more when needed: U+0041, U+20AC, U+1F600.
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

DetectedEncoding DetectTextEncoding(TextSource& source) {
  DetectedEncoding detected;
  std::vector<char> block(kBlock);
  Utf8Validator utf8;
  bool first = true;
  for (;;) {
    const std::ptrdiff_t n = source.Read(block.data(), block.size());
    if (n < 0) detected.status = readFailure(source);
    if (n <= 0) break;
    std::string_view bytes(block.data(), static_cast<std::size_t>(n));
    if (first && bytes.starts_with(kUtf8ByteOrderMark)) {
      detected.encoding = TextEncoding::utf8;
      detected.skip = kUtf8ByteOrderMark.size();
      break;
    }
    first = false;
    utf8.Feed(bytes);
    if (utf8.Broken()) break;  // not UTF-8: the rest cannot change that
  }
  // Pure ASCII stays cardBytes, as does a file that ends in the middle of a character, because
  // Valid also asks that none is left unfinished.
  if (detected.skip == 0 && utf8.Valid() && utf8.SawNonAscii())
    detected.encoding = TextEncoding::utf8;
  // Run reads from the current place, so without this the second pass would miss what detection
  // has read.
  if (!source.Rewind()) detected.status = readFailure(source);
  return detected;
}

TextImportCount ImportCardsFromText(Global& g, TextSource& source,
                                    const TextImportCallbacks& callbacks) {
  const DetectedEncoding detected = DetectTextEncoding(source);
  Importer importer(g, source, callbacks, detected.encoding);
  TextImportCount count = importer.Run(detected.skip);
  // A failure in the first pass replaces the status of the second, so that a second pass ending
  // well cannot hide it.
  if (!detected.status.ok()) count.status = detected.status;
  return count;
}

std::string RejectedLineMessage(const RejectedLine& line) {
  // Entries use the named {number} placeholders, lines the numbered %1 ones; each message must be
  // filled in with the matching form.
  if (line.place == RejectedLine::Place::entry) {
    const std::string number = std::to_string(line.line);
    switch (line.reason) {
      case RejectedLine::Reason::incomplete:
        return FillIn(Tr("Entry {number} has no mother-tongue or no foreign-language text."),
                      {{"number", number}});
      case RejectedLine::Reason::notInCodePage:
        return FillIn(
            Tr("Entry {number}: the character {character} cannot be held in the character set of "
               "its field."),
            {{"number", number}, {"character", hexCode(line.character)}});
      case RejectedLine::Reason::notUtf8:
        return FillIn(Tr("Entry {number} holds bytes that are not UTF-8."), {{"number", number}});
    }
  }
  switch (line.reason) {
    case RejectedLine::Reason::incomplete:
      return Tr(kIncompleteCardEntry.data());
    case RejectedLine::Reason::notInCodePage:
      return FillIn(
          Tr("Line %1: the character %2 cannot be held in the character set of its field"),
          {std::to_string(line.line), hexCode(line.character)});
    case RejectedLine::Reason::notUtf8:
      return FillIn(Tr("Line %1: bytes that are not UTF-8"), {std::to_string(line.line)});
  }
  // Reached only when reason holds none of the listed values.
  return Tr(kIncompleteCardEntry.data());
}

std::string ImportSummary(const TextImportCount& count) {
  std::string summary = FillIn(Tr("Number of cards read %1"), {std::to_string(count.read)});
  if (count.rejected > 0)
    summary += "\n" + FillIn(Tr("Cards rejected %1"), {std::to_string(count.rejected)});
  return summary;
}

void RejectedLineMessages::operator()(const RejectedLine& line) {
  // Silences the messages only; the lines are still rejected and counted by the importer.
  if (skipping_) return;
  const int answer = messages_.Show(RejectedLineMessage(line), kApplicationName,
                                    MessageIcon::exclamation, MessageButtons::okSkipTheRest);
  if (answer == kAnswerSkipTheRest) skipping_ = true;
}

std::optional<TextImportCount> ImportTextFile(Global& g, const std::filesystem::path& file,
                                              Messages& messages,
                                              const std::function<void(int)>& progress) {
  std::unique_ptr<TextFileSource> source;
  if (!TextFileSource::Open(file, source, g.files).ok()) {
    messages.Show(kFileOpenError, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return std::nullopt;
  }
  RejectedLineMessages tell(messages);
  // std::ref makes the callback work on tell itself, not on a copy. The temporary callbacks live
  // until the call returns, which is as long as the importer needs them.
  const TextImportCount count =
      ImportCardsFromText(g, *source, TextImportCallbacks{progress, std::ref(tell)});
  std::string summary = ImportSummary(count);
  // A file that could not be read to its end is not passed off as read whole.
  if (!count.status.ok()) summary += "\n" + Tr("The file could not be read to its end.");
  messages.Show(summary, kApplicationName, MessageIcon::information, MessageButtons::ok);
  return count;
}

}  // namespace vocanto
