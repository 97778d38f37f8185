// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/installation.h"

#include <cstdint>

#include "platform/profile_file.h"

namespace vocanto {

namespace {

// Finds the raw "Files" and "Dicts" values in a list of candidate settings files, decodes them and
// decides whether they can be used. ReadInstallationValues walks the paths that InstallationFiles
// builds from the environment and passes what it found to DecodeQtSettingsValue. Decoding starts
// only after the search has ended, so a value that turns out to be unusable is not replaced by one
// from a later file.
constexpr std::string_view kSection = "General";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Qt's characters are 16 bits; a lone half of a surrogate pair cannot be stored as UTF-8.
void appendUtf8(std::string& out, std::uint32_t c) {
  // Callers mask c to 16 bits, so three bytes are enough. For example 0xE9 takes the two-byte
  // branch and becomes C3 A9.
  if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads the escape after a backslash at raw[i]; appends what it stands for. False when it
// stands for nothing.
bool unescape(std::string_view raw, std::size_t& i, std::string& out) {
  // The caller must make sure that i is inside raw. On return i stands after everything the escape
  // used, also when the result is false.
  const char e = raw[i++];
  switch (e) {
    case 'a':
      out += '\a';
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'v':
      out += '\v';
      return true;
    case '\\':
    case '"':
    case '\'':
    case '?':
      out += e;
      return true;
    case 'x': {
      std::uint32_t c = 0;
      bool any = false;
      // Takes every hex digit that follows and keeps the low 16 bits: \x12345 gives 0x2345.
      for (; i < raw.size() && hexDigit(raw[i]) >= 0; ++i, any = true)
        c = ((c << 4) | static_cast<std::uint32_t>(hexDigit(raw[i]))) & 0xFFFF;
      if (any) appendUtf8(out, c);
      return any;
    }
    default:
      // The first octal digit is already in e, so the loop adds only those after it: \101 goes 1,
      // 8, 65 and gives "A".
      if (e >= '0' && e <= '7') {
        std::uint32_t c = static_cast<std::uint32_t>(e - '0');
        for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '7'; ++i)
          c = ((c << 3) | static_cast<std::uint32_t>(raw[i] - '0')) & 0xFFFF;
        appendUtf8(out, c);
        return true;
      }
      return false;
  }
}

std::optional<std::filesystem::path> absoluteDirectory(std::string_view value) {
  if (value.empty() || value.front() != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::optional<std::filesystem::path> absoluteDirectory(const std::optional<std::string>& value) {
  return value ? absoluteDirectory(std::string_view(*value)) : std::nullopt;
}

bool present(const std::optional<std::string>& value) {
  // The strict comparison leaves room for the terminator: 143 bytes pass, 144 do not.
  return value && !value->empty() && value->size() < kInstallationValueBuffer;
}

}  // namespace

std::optional<std::string> DecodeQtSettingsValue(std::string_view raw) {
  std::string out;
  std::size_t kept = 0;  // out's length that the final trimming must not cut into
  bool quoted = false;
  bool skipBlanks = true;
  for (std::size_t i = 0; i < raw.size();) {
    const char c = raw[i];
    if (c == '\\') {
      // Besides ending the value, this check guarantees unescape a character to read.
      if (++i == raw.size()) break;  // a continued line; we have only this one
      if (unescape(raw, i, out)) {
        // An escaped blank, such as \x20 at the end, is thereby protected from the final trimming.
        // A dropped escape changes neither kept nor skipBlanks.
        kept = out.size();
        skipBlanks = false;
      }
      continue;
    }
    ++i;
    if (quoted) {
      if (c == '"') {
        quoted = false;
        skipBlanks = true;
      } else {
        out += c;
      }
      kept = out.size();
    } else if (c == '"') {
      quoted = true;
      kept = out.size();  // blanks before a quote belong to the text
    } else if (c == ';') {
      break;
    } else if (c == ',') {
      // Only a comma outside quotes gets here, since quoted text is handled above; one after ";"
      // is never reached.
      return std::nullopt;
    } else if (!(skipBlanks && isBlank(c))) {
      // Blanks inside unquoted text are added at once, as it is not yet known whether more text
      // follows; the trimming after the loop removes those at the end. So "a b  ; note" gives "a
      // b".
      out += c;
      if (!isBlank(c)) skipBlanks = false;
    }
  }
  while (out.size() > kept && isBlank(out.back())) out.pop_back();

  if (out.find('\0') != std::string::npos) return std::nullopt;
  // Tested before the typed form, so that "@@x(1)" becomes the text "@x(1)" instead of being
  // refused.
  if (out.starts_with("@@")) {
    out.erase(0, 1);
  } else if (out.starts_with('@') && out.ends_with(')') && out.find('(') != std::string::npos) {
    return std::nullopt;
  }
  return out;
}

std::vector<std::filesystem::path> InstallationFiles(const EnvironmentLookup& environment) {
  const auto lookUp = [&](const char* name) -> std::optional<std::string> {
    // Calling an empty std::function would throw, so without a lookup every variable counts as not
    // set.
    return environment ? environment(name) : std::nullopt;
  };
  const std::filesystem::path file = std::filesystem::path("Aldervane") / "Vocanto.conf";
  std::vector<std::filesystem::path> files;

  std::optional<std::filesystem::path> home = absoluteDirectory(lookUp("XDG_CONFIG_HOME"));
  if (!home) {
    if (const auto userHome = absoluteDirectory(lookUp("HOME"))) home = *userHome / ".config";
  }
  if (home) files.push_back(*home / file);

  std::optional<std::string> dirs = lookUp("XDG_CONFIG_DIRS");
  if (!dirs || dirs->empty()) dirs = "/etc/xdg";
  std::string_view rest = *dirs;
  while (true) {
    const std::size_t colon = rest.find(':');
    // Without a colon, substr takes all that is left. "/a::b:/c" yields /a and /c: the empty part
    // and the relative "b" are skipped.
    const std::string_view dir = rest.substr(0, colon);
    if (const auto absolute = absoluteDirectory(dir)) files.push_back(*absolute / file);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return files;
}

InstallationValues ReadInstallationValues(const EnvironmentLookup& environment,
                                          FileSystem& fileSystem) {
  constexpr std::string_view kKeys[2] = {"Files", "Dicts"};
  std::optional<std::string> raw[2];
  std::filesystem::path source[2];
  std::string text;
  for (const std::filesystem::path& file : InstallationFiles(environment)) {
    if (raw[0] && raw[1]) break;
    // A file that cannot be loaded is passed over, and the search goes on with the next.
    if (!LoadProfileFile(file, text, fileSystem).ok()) continue;
    for (int k = 0; k < 2; ++k) {
      // The first file that has a key settles it, even with an empty value. The two keys may come
      // from different files.
      if (raw[k]) continue;
      if (const auto value = FindProfileValue(text, kSection, kKeys[k])) {
        // The text buffer is reused for the next file, so the value is kept as a string of its
        // own.
        raw[k] = std::string(*value);
        source[k] = file;
      }
    }
  }
  InstallationValues values;
  const std::optional<std::string> files = raw[0] ? DecodeQtSettingsValue(*raw[0]) : std::nullopt;
  const std::optional<std::string> dicts = raw[1] ? DecodeQtSettingsValue(*raw[1]) : std::nullopt;
  if (present(files)) values.files = *files;
  if (present(dicts)) values.dicts = *dicts;
  values.complete = present(files) && present(dicts);
  // A relative data directory would depend on where the program was started from, so that the
  // learner's cards would be looked for (and a new user created) in some other directory.
  if (values.complete && !absoluteDirectory(std::string_view(values.files))) {
    // The values stay filled in here, so callers must go by complete and not by whether files is
    // empty.
    values.complete = false;
    values.problem = "The installation file " + source[0].string() +
                     " names the data directory \"" + values.files +
                     "\", which is not an absolute directory (Files= must start with \"/\").";
  }
  return values;
}

}  // namespace vocanto
