// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/profile_file.h"

#include "platform/regular_file.h"
#include "platform/safe_save.h"

namespace vocanto {

namespace {

// Finds, replaces, adds and removes "key=value" settings in profile text, and applies this to
// files. Lookups and edits share one walk: findKey cuts the text into lines with lineAt, stays
// within the first matching section and reports where the key is or where a new one belongs. Edits
// work by byte offsets and build a new text from pieces of the old one, so unrelated lines are
// copied as they stand. The file functions load the whole text, run the text functions on it and,
// for a write, replace the file only when the text has changed.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  return TrimProfileBlanks(s);
}

// Leaves bytes outside A to Z alone, so names that differ only in the case of an accented letter
// stay different names.
char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

enum class LineKind { other, blank, comment, header, key };

// One line of the text, by offsets, so that edits can copy everything else untouched.
struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;  // before the line end (LF or CRLF)
  std::size_t end = 0;         // after the line end
  LineKind kind = LineKind::other;
  // A view into the parsed text, which must outlive the line.
  std::string_view name;   // header: the section; key line: the key
  std::size_t equals = 0;  // key line: offset of the "="
};

// Parses the line that starts at `begin`, which must be a line's first byte. In "a=1\r\nb=2" the
// first line has contentEnd 3 and end 5, and the next starts at 5.
Line lineAt(std::string_view text, std::size_t begin) {
  Line line;
  line.begin = begin;
  const std::size_t lf = text.find('\n', begin);
  if (lf == std::string_view::npos) {
    // Here end equals contentEnd, which findKey takes as the sign that the line has no line end.
    line.end = line.contentEnd = text.size();  // a lone CR at the end is no line end
  } else {
    line.end = lf + 1;
    line.contentEnd = (lf > begin && text[lf - 1] == '\r') ? lf - 1 : lf;
  }

  const std::string_view content = text.substr(begin, line.contentEnd - begin);
  const std::string_view trimmed = trim(content);
  // The order of the tests matters: ";a=1" is a comment and "[a=b]" a header, although both
  // contain "=".
  if (trimmed.empty()) {
    line.kind = LineKind::blank;
  } else if (trimmed.front() == ';') {
    line.kind = LineKind::comment;
  } else if (trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
    line.kind = LineKind::header;
    // The first "]" closes the name and the rest of the line is ignored: "[ Main ] x" names the
    // section "Main".
    line.name = trim(trimmed.substr(1, trimmed.find(']') - 1));
  } else if (const std::size_t eq = content.find('='); eq != std::string_view::npos) {
    line.kind = LineKind::key;
    line.name = trim(content.substr(0, eq));
    // Counted from the start of the whole text, not of the line, so that edits can cut there
    // directly.
    line.equals = begin + eq;
  }
  return line;
}

// Where a key stands in its section, as far as an edit needs to know.
struct KeyPlace {
  bool sectionFound = false;
  Line firstKey;  // valid when keyFound
  bool keyFound = false;
  std::size_t insertAt = 0;  // after the section's last line that is not blank or comment
  // True when the line before insertAt is the text's last and lacks a line end; the new key would
  // otherwise run on from it.
  bool insertNeedsLineEnd = false;
};

// Walks the first section named `section`; calls onKey for every line of `key` in it.
template <typename OnKey>
KeyPlace findKey(std::string_view text, std::string_view section, std::string_view key,
                 OnKey onKey) {
  // onKey returns true to go on to further lines of the key and false to stop. After a stop
  // insertAt may lie before the section's real end, so it is meant for the case where the key was
  // not found.
  KeyPlace place;
  bool inSection = false;
  for (std::size_t at = 0; at < text.size();) {
    const Line line = lineAt(text, at);
    at = line.end;
    if (line.kind == LineKind::header) {
      // The next header ends the walk whatever its name, so a second section of the same name is
      // not reached.
      if (inSection) break;
      if (!place.sectionFound && sameName(line.name, section)) {
        place.sectionFound = inSection = true;
        place.insertAt = line.end;
        place.insertNeedsLineEnd = line.end == line.contentEnd;
      }
      continue;
    }
    if (!inSection) continue;
    if (line.kind != LineKind::blank && line.kind != LineKind::comment) {
      // Moves on with each line of content, known or not, so a new key lands before trailing blank
      // lines: in "[A]\nx=1\n\n[B]\n" the place for section A is offset 8.
      place.insertAt = line.end;
      place.insertNeedsLineEnd = line.end == line.contentEnd;
    }
    if (line.kind == LineKind::key && sameName(line.name, key)) {
      if (!place.keyFound) {
        place.keyFound = true;
        place.firstKey = line;
      }
      if (!onKey(line)) break;
    }
  }
  return place;
}

std::string_view valueOf(std::string_view text, const Line& line) {
  return trim(text.substr(line.equals + 1, line.contentEnd - line.equals - 1));
}

std::string_view lineEndOf(std::string_view text) {
  const std::size_t lf = text.find('\n');
  return (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
}

// A lone CR counts too: at the end of a value it would join the LF written after it and be read
// back as part of the line end.
bool hasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// Names are trimmed when read, so one with blanks around it could be written but would not be
// found again. Blanks inside a name are fine.
bool storableName(std::string_view name) {
  return !name.empty() && !hasLineBreak(name) && trim(name).size() == name.size();
}

}  // namespace

std::string_view TrimProfileBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  const KeyPlace place = findKey(text, section, key, [](const Line&) { return false; });
  if (!place.keyFound) return std::nullopt;
  // A key with nothing after its "=" is found with an empty value, which is not the same as
  // nullopt.
  return valueOf(text, place.firstKey);
}

std::string ReadProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t size) {
  // Without this, size - 1 would wrap around and the value would not be cut at all.
  if (size == 0) return std::string();
  // The default stands in only for a missing key; "x=" yields the empty text. With size 5,
  // "abcdef" is cut to "abcd".
  const std::string_view value = FindProfileValue(text, section, key).value_or(defaultValue);
  return std::string(value.substr(0, size - 1));
}

std::optional<std::string> EditProfileText(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value) {
  if (!storableName(section) || section.find(']') != std::string_view::npos) return std::nullopt;
  // front() needs a key that is not empty, which storableName has checked by then.
  if (!storableName(key) || key.find('=') != std::string_view::npos || key.front() == '[' ||
      key.front() == ';')
    return std::nullopt;
  if (hasLineBreak(value)) return std::nullopt;

  std::string edited;
  if (value.empty()) {
    // Every line of the key goes, so that no later duplicate comes to light.
    std::size_t copied = 0;
    // Copies the text between the removed lines. Removing x from "[A]\nx=1\ny=2\nX=3\n" leaves
    // "[A]\ny=2\n"; with no match the whole text is copied unchanged below.
    findKey(text, section, key, [&](const Line& line) {
      edited.append(text.substr(copied, line.begin - copied));
      copied = line.end;
      return true;
    });
    edited.append(text.substr(copied));
    return edited;
  }

  const std::string_view lineEnd = lineEndOf(text);
  const KeyPlace place = findKey(text, section, key, [](const Line&) { return false; });
  edited.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  if (place.keyFound) {
    // Keeps the blanks after the "=": writing 25 over "x =  1" gives "x =  25". Blanks behind the
    // old value go with it, while the line end stays.
    std::size_t valueBegin = place.firstKey.equals + 1;
    while (valueBegin < place.firstKey.contentEnd &&
           (text[valueBegin] == ' ' || text[valueBegin] == '\t'))
      ++valueBegin;
    edited.append(text.substr(0, valueBegin));
    edited.append(value);
    edited.append(text.substr(place.firstKey.contentEnd));
  } else if (place.sectionFound) {
    edited.append(text.substr(0, place.insertAt));
    if (place.insertNeedsLineEnd) edited.append(lineEnd);
    edited.append(key).append("=").append(value).append(lineEnd);
    edited.append(text.substr(place.insertAt));
  } else {
    edited.append(text);
    // The header must start a line of its own, or it would be read as part of the last line.
    if (!text.empty() && text.back() != '\n') edited.append(lineEnd);
    edited.append("[").append(section).append("]").append(lineEnd);
    edited.append(key).append("=").append(value).append(lineEnd);
  }
  return edited;
}

Status LoadProfileFile(const std::filesystem::path& file, std::string& text, FileSystem& files) {
  text.clear();
  // Read only when it is a regular file: a pipe or a device under the name would otherwise
  // hold start-up forever.
  const Status read = ReadWholeFile(file, text, files, kMaxProfileFileSize);
  // Both become ioError, so a caller tells a missing file, which may be created, from one that
  // must be left alone.
  if (read.kind() == Status::Kind::notAFile || read.kind() == Status::Kind::tooLarge) {
    return Status::error(Status::Kind::ioError, file.string(),
                         "Cannot read \"" + file.string() + "\": not a settings file");
  }
  return read;
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue, std::size_t size,
                              FileSystem& files) {
  std::string text;
  // The status can be ignored because the text stays empty on failure, and an empty text yields
  // the default.
  LoadProfileFile(file, text, files);
  return ReadProfileValue(text, section, key, defaultValue, size);
}

Status WriteProfileString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view value, FileSystem& files) {
  std::string text;
  const Status loaded = LoadProfileFile(file, text, files);
  const bool missing = loaded.kind() == Status::Kind::notFound;
  // Only a missing file may be treated as empty. Going on after another failure would replace the
  // user's settings with a file holding just this key.
  if (!loaded.ok() && !missing) return loaded;
  const std::optional<std::string> edited = EditProfileText(text, section, key, value);
  if (!edited) {
    return Status::error(Status::Kind::invalidArgument,
                         std::string(section) + "/" + std::string(key),
                         "The setting " + std::string(key) + " of [" + std::string(section) +
                             "] cannot be written as given.");
  }
  // Skips the replacement when the value is already there or the key to remove is absent.
  if (!missing && *edited == text) return Status();
  if (missing && edited->empty()) return Status();  // removal from nothing
  return ReplaceFile(file, *edited, nullptr, files);
}

}  // namespace vocanto
