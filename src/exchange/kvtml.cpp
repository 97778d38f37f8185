// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/kvtml.h"

// The library is built with DTD support; its header declares the entity-expansion limits only
// where this is defined.
#define XML_DTD
#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/fill_in.h"
#include "platform/translation.h"

namespace vocanto {

namespace {

// The elements the reader acts on. Every other name becomes `other`, which is still pushed on the
// stack of open elements, so that an unknown element keeps its children out of the known places.
enum class Tag {
  other,
  kvtml,
  information,
  title,
  identifiers,
  identifier,
  name,
  locale,
  entries,
  entry,
  translation,
  text,
  comment,
  grade,
  currentgrade,
  date,
  lessons,
  container,
};

// Called for every element of a file: a switch on the length, then one comparison.
Tag tagOf(const char* name) {
  const std::string_view n(name);
  const auto is = [&](std::string_view word, Tag tag) { return n == word ? tag : Tag::other; };
  // A new element name has to be added under the case of its own length; under another length it
  // would never match and would be read as `other`.
  switch (n.size()) {
    case 4:
      if (n == "text") return Tag::text;
      if (n == "date") return Tag::date;
      return is("name", Tag::name);
    case 5:
      if (n == "kvtml") return Tag::kvtml;
      if (n == "title") return Tag::title;
      if (n == "entry") return Tag::entry;
      return is("grade", Tag::grade);
    case 6:
      return is("locale", Tag::locale);
    case 7:
      if (n == "entries") return Tag::entries;
      if (n == "comment") return Tag::comment;
      return is("lessons", Tag::lessons);
    case 9:
      return is("container", Tag::container);
    case 10:
      return is("identifier", Tag::identifier);
    case 11:
      if (n == "translation") return Tag::translation;
      if (n == "information") return Tag::information;
      return is("identifiers", Tag::identifiers);
    case 12:
      return is("currentgrade", Tag::currentgrade);
    default:
      return Tag::other;
  }
}

// The parser passes names and values alternately, ended by a null pointer. The value returned
// belongs to the parser and lasts only for the handler's call, so callers copy what they keep.
const char* attribute(const char** attributes, const char* name) {
  for (; attributes[0] != nullptr; attributes += 2)
    if (std::strcmp(attributes[0], name) == 0) return attributes[1];
  return nullptr;
}

// Feeding the file in pieces of 1 MiB keeps each length within the int that XML_Parse takes and
// gives the progress its steps.
constexpr std::size_t kChunk = 1 << 20;

// A name from the file as a message shows it: at most 40 bytes, so that a hostile file cannot
// make the message as long as itself (UTF-8 is cut before a character, never inside one).
std::string shown(const char* name) {
  std::string_view text(name);
  if (text.size() <= 40) return std::string(text);
  // text[cut] is the first byte left out. While it continues a character, the cut moves back to
  // that character's start: a two-byte character in bytes 39 and 40 is dropped whole and 39 bytes
  // stay.
  std::size_t cut = 40;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

// Turns the parser's callbacks into a KvtmlDocument in one pass. start() records the open elements
// and points `capture_` at the string that the element's text belongs to, characters() appends
// there, and end() closes the element and converts a grade's fields. Lessons are collected by
// entry id on the side and resolved after the last byte. One Reader serves one Parse, as nothing
// resets its state.
class Reader {
 public:
  explicit Reader(KvtmlDocument& document) : document_(document) {}

  Status Parse(std::string_view bytes, const std::function<void(int)>& progress) {
    // Owned by the unique_ptr, so that the parser is freed on every return below. `parser_` only
    // borrows it for the handlers and for failure(), which run while Parse does.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                        &XML_ParserFree);
    if (!parser) return refuse(Tr("There was not enough memory to read the file."));
    XML_Parser p = parser.get();
    parser_ = p;
    XML_SetUserData(p, this);
    // Kept safe: nothing outside the file is ever read, and no entity can be declared, so
    // neither an external entity nor an expansion that multiplies the text gets in. The
    // library's own limit on expansion stays on as a second guard.
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(p, 10.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(p, 1 << 20);
    XML_SetEntityDeclHandler(
        p, [](void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
              const XML_Char*, const XML_Char*, const XML_Char*) {
          static_cast<Reader*>(self)->stop(
              Tr("The file declares entities, which Vocanto does not read."));
        });
    // A document type with an external DTD, such as the one AppendKvtmlHead writes, makes an
    // undefined entity no error for the parser, which would just skip it. Without this handler the
    // reference would vanish from the word without a trace.
    XML_SetSkippedEntityHandler(p, [](void* self, const XML_Char* name, int) {
      static_cast<Reader*>(self)->stop(
          FillIn(Tr("The file refers to the entity \"{name}\", which it does not define."),
                 {{"name", shown(name)}}));
    });
    XML_SetElementHandler(
        p,
        [](void* self, const XML_Char* name, const XML_Char** attributes) {
          static_cast<Reader*>(self)->start(name, attributes);
        },
        [](void* self, const XML_Char*) { static_cast<Reader*>(self)->end(); });
    XML_SetCharacterDataHandler(p, [](void* self, const XML_Char* s, int length) {
      static_cast<Reader*>(self)->characters(std::string_view(s, static_cast<std::size_t>(length)));
    });
    int lastPercent = -1;
    std::size_t at = 0;
    // The body runs at least once, so that an empty file also reaches the parser with the final
    // flag and is refused there as having no elements.
    do {
      const std::size_t n = std::min(kChunk, bytes.size() - at);
      const bool last = at + n == bytes.size();
      if (XML_Parse(p, bytes.data() + at, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) !=
          XML_STATUS_OK)
        return failure();
      at += n;
      // A file of 3 MiB reports 33, 66 and 100. Steps that leave the percentage as it was are not
      // reported.
      const int percent = bytes.empty() ? 100 : static_cast<int>(at * 100 / bytes.size());
      if (progress && percent != lastPercent) progress(percent);
      lastPercent = percent;
    } while (at < bytes.size());
    if (!sawRoot_) return refuse(Tr("The file holds no XML element."));
    // Only now are all entries known: a file may give its lessons before its entries.
    resolveLessons();
    return Status();
  }

 private:
  static Status refuse(std::string message) {
    return Status::error(Status::Kind::invalidArgument, "", std::move(message));
  }

  // The first reason is kept, because handlers can still be called after the stop. XML_FALSE makes
  // the stop final: XML_Parse then returns an error, and failure() turns the reason into the
  // status.
  void stop(std::string reason) {
    if (reason_.empty()) reason_ = std::move(reason);
    XML_StopParser(parser_, XML_FALSE);
  }

  Status failure() {
    // The handlers' own reason comes first; for a stopped parser the error code would say only
    // that parsing was aborted.
    if (!reason_.empty()) return refuse(reason_);
    const XML_Error code = XML_GetErrorCode(parser_);
    const unsigned long line = XML_GetCurrentLineNumber(parser_);
    // The parser reports "no elements" also when the input ends inside open elements, so it stands
    // here with the unclosed tokens as a sign of a file cut short.
    if (code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
        code == XML_ERROR_UNCLOSED_CDATA_SECTION)
      return refuse(FillIn(Tr("The file ends before its elements are closed (line {line})."),
                           {{"line", std::to_string(line)}}));
    if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
      return refuse(Tr("The file's entities would expand it beyond what Vocanto reads."));
    // The parser's own words for the fault, in English: they name XML's terms.
    return refuse(FillIn(Tr("The file is not well-formed XML: {fault} (line {line})."),
                         {{"fault", XML_ErrorString(code)}, {"line", std::to_string(line)}}));
  }

  // Whether the open elements are exactly `path`, from the root: an element counts only in its
  // place, so that one out of place (an entry inside a translation) can never reach the
  // entry, translation or grade being read.
  bool at(std::initializer_list<Tag> path) const {
    // The sizes are compared first, so that std::equal cannot run past the end of a shorter stack.
    return stack_.size() == path.size() && std::equal(path.begin(), path.end(), stack_.begin());
  }
  // Inside the lessons: kvtml, lessons, then containers only.
  bool inContainers() const {
    if (stack_.size() < 3 || stack_[0] != Tag::kvtml || stack_[1] != Tag::lessons) return false;
    return std::all_of(stack_.begin() + 2, stack_.end(), [](Tag t) { return t == Tag::container; });
  }

  // Until the push at the end, `stack_` holds only the ancestors of the new element. The paths
  // tested below therefore end with its parent: a title counts when the stack is exactly kvtml,
  // information.
  void start(const char* name, const char** attributes) {
    // The parser may still call back once stopped (the end of an empty element that stopped
    // it): nothing more is read then.
    if (!reason_.empty()) return;
    // Checked before the push, so the stack never grows beyond the limit, however deeply the file
    // nests.
    if (stack_.size() >= kKvtmlDepthLimit) {
      stop(Tr("The file's elements are nested more deeply than Vocanto reads."));
      return;
    }
    const Tag tag = tagOf(name);
    if (stack_.empty()) {
      sawRoot_ = true;
      if (tag != Tag::kvtml) {
        stop(FillIn(Tr("The file is no KVTML file: its first element is \"{name}\"."),
                    {{"name", shown(name)}}));
        return;
      }
      const char* version = attribute(attributes, "version");
      // Only the first character counts, so "2.0" passes. A root without the attribute is reported
      // as version 1.
      if (version == nullptr || version[0] != '2') {
        stop(FillIn(Tr("The file is a KVTML file of version {version}; Vocanto reads version 2.0."),
                    {{"version", version != nullptr ? shown(version) : std::string("1")}}));
        return;
      }
    }
    // Cleared at every start, before any vector below can grow: `capture_` may point into the last
    // element of one, and a push_back could move that string away. It also means that text
    // following a nested element is no longer collected.
    capture_ = nullptr;
    const char* id = tag == Tag::identifier || tag == Tag::entry || tag == Tag::translation
                         ? attribute(attributes, "id")
                         : nullptr;
    constexpr Tag k = Tag::kvtml, entries = Tag::entries, entry = Tag::entry,
                  translation = Tag::translation;
    switch (tag) {
      case Tag::title:
        if (at({k, Tag::information})) capture_ = &document_.title;
        break;
      case Tag::identifier:
        if (at({k, Tag::identifiers})) document_.identifiers.push_back({id ? id : "", "", ""});
        break;
      case Tag::name:
        // The path proves that an identifier element is open, and the last one pushed is that one.
        // The entries, translations and grades below rely on back() in the same way.
        if (at({k, Tag::identifiers, Tag::identifier}))
          capture_ = &document_.identifiers.back().name;
        else if (inContainers())
          capture_ = &lessonNames_[lessonStack_.back()];
        break;
      case Tag::locale:
        if (at({k, Tag::identifiers, Tag::identifier}))
          capture_ = &document_.identifiers.back().locale;
        break;
      case Tag::entry:
        if (at({k, entries})) {
          document_.entries.push_back({id ? id : "", {}});
          document_.entries.back().translations.reserve(2);  // the usual two languages
        } else if (inContainers() && id != nullptr)
          lessonEntries_[lessonStack_.back()].emplace_back(id);
        break;
      case Tag::translation:
        if (at({k, entries, entry}))
          document_.entries.back().translations.push_back({id ? id : "", "", "", {}});
        break;
      case Tag::text:
        if (at({k, entries, entry, translation}))
          capture_ = &document_.entries.back().translations.back().text;
        break;
      case Tag::comment:
        if (at({k, entries, entry, translation}))
          capture_ = &document_.entries.back().translations.back().comment;
        break;
      case Tag::grade:
        if (at({k, entries, entry, translation})) {
          KvtmlGrade grade;
          // Without the attribute `fromId` stays empty, which GradeFrom() takes as a grade for any
          // language asked from.
          if (const char* from = attribute(attributes, "fromid")) grade.fromId = from;
          document_.entries.back().translations.back().grades.push_back(grade);
        }
        break;
      case Tag::currentgrade:
      case Tag::date:
        if (at({k, entries, entry, translation, Tag::grade})) {
          // Both elements share `field_`; end() tells them apart by their tag and converts the
          // text once it is complete.
          field_.clear();
          capture_ = &field_;
        }
        break;
      case Tag::container:
        if (at({k, Tag::lessons}) || inContainers()) {
          // The size before the two lines below grow the lists is the index of the new lesson.
          // Lessons are thus numbered in the order they open: A holding B, followed by C, gives 0,
          // 1 and 2.
          lessonStack_.push_back(lessonNames_.size());
          lessonNames_.emplace_back();
          lessonEntries_.emplace_back();
        }
        break;
      default:
        break;
    }
    // A repeated element replaces the earlier one's text instead of adding to it.
    if (capture_ != nullptr) capture_->clear();
    // Pushed for unknown and misplaced elements too, since end() pops one tag for each element
    // closed.
    stack_.push_back(tag);
  }

  void end() {
    if (!reason_.empty() || stack_.empty()) return;
    const bool grade = capture_ == &field_;  // only a grade's field captures into it
    const Tag tag = stack_.back();
    // Tested before the pop, while the container is still on the stack. This is true for just
    // those containers that start() gave a lesson, so that pushes and pops of `lessonStack_` stay
    // paired.
    if (tag == Tag::container && inContainers()) lessonStack_.pop_back();
    stack_.pop_back();
    capture_ = nullptr;
    if (!grade) return;
    // `capture_` pointed at `field_`, which start() sets only inside a grade in its place, so all
    // three back() calls have an element.
    KvtmlGrade& read = document_.entries.back().translations.back().grades.back();
    if (tag == Tag::currentgrade) {
      int value = 0;
      for (const char c : field_) {
        if (c < '0' || c > '9') continue;
        // The cap keeps a long run of digits from overflowing the int: "99999" ends as 1000, which
        // ProgressOfGrade() treats as 5. A field without digits gives 0.
        value = std::min(value * 10 + (c - '0'), 1000);
      }
      read.grade = value;
    } else {
      read.practised = ParseKvtmlDate(field_);
    }
  }

  void characters(std::string_view s) {
    if (capture_ == nullptr || !reason_.empty()) return;
    // The parser may deliver one text in several calls, so the room is worked out from what is
    // already collected. Text beyond the limit is dropped and reading goes on; the inner min keeps
    // the subtraction from wrapping below zero.
    const std::size_t room = kKvtmlTextLimit - std::min(capture_->size(), kKvtmlTextLimit);
    capture_->append(s.substr(0, room));
  }

  // Lessons name their entries by id; an entry belongs to the first lesson that names it.
  void resolveLessons() {
    if (lessonNames_.empty()) return;
    // The keys are views into the ids in `document_.entries`, which must not change while the
    // index is in use. emplace keeps the first of several entries with the same id.
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(document_.entries.size());
    for (std::size_t i = 0; i < document_.entries.size(); ++i)
      index.emplace(document_.entries[i].id, i);
    std::vector<bool> placed(document_.entries.size());
    // Lessons go in the order they opened, so an outer container takes an entry before the
    // containers inside it, even if it names the entry after them.
    for (std::size_t l = 0; l < lessonNames_.size(); ++l) {
      KvtmlLesson lesson{std::move(lessonNames_[l]), {}};
      for (const std::string& id : lessonEntries_[l]) {
        const auto found = index.find(id);
        // Skips ids that match no entry and entries already placed, which also covers an id named
        // twice in one lesson.
        if (found == index.end() || placed[found->second]) continue;
        placed[found->second] = true;
        lesson.entries.push_back(found->second);
      }
      // A lesson left without entries is dropped, for example a container that only groups others.
      if (!lesson.entries.empty()) document_.lessons.push_back(std::move(lesson));
    }
  }

  KvtmlDocument& document_;
  XML_Parser parser_ = nullptr;
  // Once set, the element and text handlers do nothing more.
  std::string reason_;
  std::vector<Tag> stack_;
  // Where the current text goes, or null when it is not wanted. It is not owned.
  std::string* capture_ = nullptr;
  std::string field_;
  bool sawRoot_ = false;
  // The indices of the open containers, innermost last. They point into the two lists below, which
  // always grow together.
  std::vector<std::size_t> lessonStack_;
  std::vector<std::string> lessonNames_;
  std::vector<std::vector<std::string>> lessonEntries_;
};

void appendDate(std::string& out, DayNumber day) {
  const Date date = DateOf(day);
  char text[32];
  // The padding puts month and day at the fixed positions that ParseKvtmlDate() reads, for years
  // up to 9999.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  out += text;
}

}  // namespace

std::optional<KvtmlGrade> KvtmlTranslation::GradeFrom(std::string_view from) const {
  const KvtmlGrade* without = nullptr;
  for (const KvtmlGrade& grade : grades) {
    // An exact match wins wherever it stands. With grade 2 without `fromId` and grade 4 from "1",
    // asking from "1" gives 4 and from "0" gives 2.
    if (grade.fromId && *grade.fromId == from) return grade;
    if (!grade.fromId && without == nullptr) without = &grade;
  }
  if (without != nullptr) return *without;
  return std::nullopt;
}

const KvtmlTranslation* KvtmlEntry::Translation(std::string_view wanted) const {
  // The first translation with the id wins. The pointer is good only as long as the entry's
  // translations are neither changed nor moved.
  for (const KvtmlTranslation& t : translations)
    if (t.id == wanted) return &t;
  return nullptr;
}

Status ParseKvtml(std::string_view bytes, KvtmlDocument& document,
                  const std::function<void(int)>& progress) {
  // Whatever the document held is discarded first. When the file is refused, the document keeps
  // what was read up to then, without lessons, so the status has to be checked before it is used.
  document = {};
  Reader reader(document);
  return reader.Parse(bytes, progress);
}

std::optional<DayNumber> ParseKvtmlDate(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
    text.remove_prefix(1);
  const auto digits = [&](std::size_t from, std::size_t count, int& value) {
    // With this check a short text is refused instead of being read past its end.
    if (text.size() < from + count) return false;
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0;
  // Only the first ten characters are looked at, so a time after the date is ignored:
  // "2024-03-05T10:00:00" is 5 March 2024. The length is tested before the separators are indexed.
  if (digits(0, 4, year) && text.size() >= 10 && text[4] == '-' && digits(5, 2, month) &&
      text[7] == '-' && digits(8, 2, day)) {
    // A text shaped like a date but impossible, such as "2024-13-01", ends here; otherwise its
    // leading digits could be tried as seconds.
    if (!IsValidDate(year, month, day)) return std::nullopt;
    return DayNumberOf(Date{year, month, day});
  }
  // Seconds since 1970, as the first files of version 2 wrote them.
  std::int64_t seconds = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 12; ++i)
    seconds = seconds * 10 + (text[i] - '0');
  // No digit at all, or something other than blanks right after the digits, is no date. A
  // thirteenth digit is refused here too, so the day computed below stays small enough for the
  // cast.
  if (i == 0 || (i < text.size() && text[i] > ' ')) return std::nullopt;
  constexpr std::int64_t kFirstOf1970 = 2440588;
  // Whole days only, the time of day being dropped: "172800" gives 2440590, 3 January 1970.
  return static_cast<DayNumber>(kFirstOf1970 + seconds / 86400);
}

// `changed` is only ever set to true, never reset, so one flag can gather the result of many
// calls; the caller starts it at false.
void AppendXmlEscaped(std::string& out, std::string_view text, bool& changed) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        // A parser turns a written CR LF into LF: kept as a reference, the line break comes
        // back as typed.
        out += "&#13;";
        break;
      default:
        // XML 1.0 allows no other control characters, not even as references, so a blank takes
        // their place to keep the file readable. The cast matters: where char is signed, the bytes
        // of UTF-8 letters are negative and would all become blanks.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
          out += ' ';
          changed = true;
        } else {
          out += c;
        }
    }
  }
}

void AppendKvtmlHead(std::string& out, std::string_view title,
                     const std::vector<KvtmlIdentifier>& identifiers, Date today) {
  // The head ends with <entries> left open. The entries have to follow, and then AppendKvtmlEnd(),
  // which closes it and the root.
  bool changed = false;
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
      "<kvtml version=\"2.0\">\n"
      " <information>\n"
      "  <generator>Vocanto</generator>\n"
      "  <title>";
  AppendXmlEscaped(out, title, changed);
  out += "</title>\n  <date>";
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
  out += date;
  out += "</date>\n </information>\n <identifiers>\n";
  for (const KvtmlIdentifier& identifier : identifiers) {
    out += "  <identifier id=\"";
    AppendXmlEscaped(out, identifier.id, changed);
    out += "\">\n   <name>";
    AppendXmlEscaped(out, identifier.name, changed);
    out += "</name>\n";
    // An unknown locale is left out rather than written as an empty element.
    if (!identifier.locale.empty()) {
      out += "   <locale>";
      AppendXmlEscaped(out, identifier.locale, changed);
      out += "</locale>\n";
    }
    out += "  </identifier>\n";
  }
  out += " </identifiers>\n <entries>\n";
}

// An entry takes one line: a file of many entries stays a few times the size of the same
// cards as a text file, and reads as fast.
void AppendKvtmlEntry(std::string& out, std::size_t id,
                      const std::vector<KvtmlWrittenTranslation>& translations,
                      const std::vector<KvtmlIdentifier>& identifiers) {
  bool changed = false;
  out += "  <entry id=\"";
  // AppendKvtmlEnd() refers to the entries as 0, 1, 2 and so on, so callers have to number them
  // from 0 without gaps.
  out += std::to_string(id);
  out += "\">";
  // Translations and identifiers are paired by position; whichever list is longer has its surplus
  // ignored.
  for (std::size_t i = 0; i < translations.size() && i < identifiers.size(); ++i) {
    const KvtmlWrittenTranslation& t = translations[i];
    out += "<translation id=\"";
    AppendXmlEscaped(out, identifiers[i].id, changed);
    out += "\"><text>";
    AppendXmlEscaped(out, t.text, changed);
    out += "</text>";
    if (!t.comment.empty()) {
      out += "<comment>";
      AppendXmlEscaped(out, t.comment, changed);
      out += "</comment>";
    }
    // Read back, such a grade is found through GradeFrom()'s fallback for grades without `fromId`.
    if (t.grade) {
      // As KDE's library writes a grade: that of being asked this translation, without the
      // "fromid" of older files.
      out += "<grade><currentgrade>";
      out += std::to_string(t.grade->grade);
      out += "</currentgrade><date>";
      appendDate(out, t.grade->practised);
      out += "</date></grade>";
    }
    out += "</translation>";
  }
  out += "</entry>\n";
}

void AppendKvtmlEnd(std::string& out, std::string_view lessonName, std::size_t entries) {
  bool changed = false;
  out += " </entries>\n <lessons>\n  <container>\n   <name>";
  AppendXmlEscaped(out, lessonName, changed);
  out += "</name>\n   <inpractice>true</inpractice>\n   ";
  // One lesson names every entry by number alone, so `entries` must be the count of entries
  // actually written.
  for (std::size_t i = 0; i < entries; ++i) {
    out += "<entry id=\"";
    out += std::to_string(i);
    out += "\"/>";
    // A line break after ids 9, 19 and so on keeps the lines short. Reader ignores it, as no text
    // is captured between the entries.
    if (i % 10 == 9) out += '\n';
  }
  out += "\n  </container>\n </lessons>\n</kvtml>\n";
}

}  // namespace vocanto
