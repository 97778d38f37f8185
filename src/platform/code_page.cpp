// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/code_page.h"

#include <iconv.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <cerrno>
#include <cstdio>

namespace vocanto {

// Maps font character sets to iconv code page names and converts texts between those pages and
// other charsets. One-shot conversions, and the batch that shares one converter, go through
// convertWith, which writes "?" and carries on after a failure. CodePageConverter instead keeps a
// converter open and stops at the first failure; its Convert and FirstCharacterNotHeld build on
// that stop. All of these step over bad input by characterLength, so one unconvertible UTF-8
// character costs one "?" and not one per byte. When iconv has no converter for a pair, the bytes
// come back unchanged.
const char* CodePageOfCharSet(std::uint8_t charSet) {
  // Each result is a string literal, so a caller may keep the pointer and must not free it.
  switch (charSet) {
    case 128:
      return "CP932";
    case 129:
      return "CP949";
    case 134:
      return "CP936";
    case 136:
      return "CP950";
    case 161:
      return "CP1253";
    case 162:
      return "CP1254";
    case 163:
      return "CP1258";
    case 177:
      return "CP1255";
    case 178:
      return "CP1256";
    case 186:
      return "CP1257";
    case 204:
      return "CP1251";
    case 222:
      return "CP874";
    case 238:
      return "CP1250";
    case 255:
      return "CP437";
    default:
      return "CP1252";
  }
}

namespace {

// Compares without regard to ASCII case, hyphens or underscores, so "utf-8" and "UTF8" both match.
bool isUtf8(const char* charset) {
  std::string name;
  for (const char* c = charset; *c != '\0'; ++c)
    if (*c != '-' && *c != '_') name += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 32 : *c);
  return name == "UTF8";
}

// How many bytes the character at `at` takes: a whole UTF-8 sequence when it is one, else 1.
std::size_t characterLength(const char* at, std::size_t left, bool utf8) {
  // In any other charset a failure is stepped over byte by byte, even where the page has two-byte
  // characters, as CP932 does.
  if (!utf8) return 1;
  const auto lead = static_cast<unsigned char>(at[0]);
  // 0x80 to 0xC1 can't start a valid sequence and count as one byte. 0xD1 gives 2.
  const std::size_t n = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  // Lead bytes from 0xF5 up came out as 3 above and are put right here; a sequence cut off by the
  // end of the text counts as one byte too, so the caller never skips past the end.
  if (n > left || lead >= 0xF5) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(at[i]) & 0xC0) != 0x80) return 1;
  return n;
}

// Converts with an open converter, writing "?" for each character that cannot be converted (or
// byte that is not a character); leaves the converter in its initial state.
std::string convertWith(iconv_t cd, std::string_view in, bool utf8) {
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[4096];
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    // iconv moves src, srcLeft, dst and dstLeft itself, also when it fails, so what was converted
    // before a failure is in the buffer and is appended before the result is looked at.
    const std::size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (done != static_cast<std::size_t>(-1)) break;
    // Only the buffer was full: it has been emptied into out, and the next round goes on from src.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: one character that cannot be converted.
    out += '?';
    // src now stands at the character that failed. The skip is at least 1, so the loop ends.
    const std::size_t skip = characterLength(src, srcLeft, utf8);
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  // A null input makes iconv write the bytes that end a shift state and return to the initial
  // state. DecodeCodePageTexts relies on this when it gives the same converter the next text.
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  return out;
}

// The same with a converter of its own. Without a converter the bytes pass through unchanged.
std::string convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure as -1 cast to iconv_t, not as null.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out = convertWith(cd, in, isUtf8(from));
  iconv_close(cd);
  return out;
}

}  // namespace

// The code page is the source here, so undefined bytes are replaced one by one.
std::string DecodeCodePage(std::string_view bytes, const char* codePage, const char* toCharset) {
  return convert(bytes, toCharset, codePage);
}

// The text's charset is the source here: the two UTF-8 bytes D1 81, which CP1252 can't hold,
// become a single "?".
std::string EncodeCodePage(std::string_view text, const char* codePage, const char* fromCharset) {
  return convert(text, codePage, fromCharset);
}

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative and pass as ASCII.
bool isAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// Turns iconv's -1 into null, the one mark for "no converter" that the other methods test. The
// source charset is remembered because Convert needs it to measure a skip.
CodePageConverter::CodePageConverter(const char* to, const char* from) : fromUtf8_(isUtf8(from)) {
  iconv_t cd = iconv_open(to, from);
  cd_ = cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
}

CodePageConverter::~CodePageConverter() {
  if (cd_ != nullptr) iconv_close(static_cast<iconv_t>(cd_));
}

// On failure `out` holds what came before the failing character, which Convert uses; on success
// `failedAt` is left untouched. `out` is cleared before `in` is read, so `in` must not be a view
// into it.
bool CodePageConverter::ConvertExactly(std::string_view in, std::string& out,
                                       std::size_t& failedAt) {
  out.clear();
  if (cd_ == nullptr || isAscii(in)) {
    out.assign(in);
    return true;
  }
  auto cd = static_cast<iconv_t>(cd_);
  // The converter is shared by successive texts, so each one starts from the initial state.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[1024];
  for (;;) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t done = srcLeft > 0 ? iconv(cd, &src, &srcLeft, &dst, &dstLeft)
                                         : iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (done != static_cast<std::size_t>(-1)) {
      if (srcLeft == 0) {
        // Flush the shift state (stateful code pages only).
        dst = buffer;
        dstLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return true;
      }
      continue;
    }
    // The full buffer is already in out; the next round has an empty one.
    if (errno == E2BIG) continue;
    failedAt = static_cast<std::size_t>(src - in.data());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return false;
  }
}

// Joins the pieces between failures. From UTF-8 to CP1252, "a", D1 81, "b" first gives the piece
// "a" with failedAt 1; "?" is added, 1 + 2 bytes are dropped, and "b" converts as the last piece:
// "a?b".
std::string CodePageConverter::Convert(std::string_view in) {
  std::string out;
  std::string piece;
  std::size_t failedAt = 0;
  while (!ConvertExactly(in, piece, failedAt)) {
    out += piece;
    out += '?';
    const std::size_t skip = characterLength(in.data() + failedAt, in.size() - failedAt, fromUtf8_);
    in.remove_prefix(failedAt + skip);
  }
  out += piece;
  return out;
}

}  // namespace vocanto

namespace vocanto {

std::vector<std::string> DecodeCodePageTexts(const std::vector<std::string_view>& texts,
                                             const char* codePage, const char* toCharset) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  // Opened once for the whole batch; result i belongs to text i, also when no converter exists.
  iconv_t cd = iconv_open(toCharset, codePage);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (std::string_view text : texts) out.emplace_back(text);
    return out;
  }
  const bool utf8 = isUtf8(codePage);
  for (std::string_view text : texts) out.push_back(convertWith(cd, text, utf8));
  iconv_close(cd);
  return out;
}

}  // namespace vocanto

namespace vocanto {

namespace {

// The code point of the UTF-8 sequence `bytes` (as characterLength measured it).
char32_t codePointOf(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // A lone byte from 0x80 up is no character by itself, so it becomes the replacement character.
  if (bytes.size() == 1) return lead < 0x80 ? lead : 0xFFFD;
  // The mask strips the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. D1 81 gives 0x11, then 0x11 << 6 | 0x01 = 0x441.
  char32_t value = lead & (0xFF >> (bytes.size() + 1));
  for (std::size_t i = 1; i < bytes.size(); ++i)
    value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  return value;
}

std::string scriptOf(char32_t codePoint) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode code = uscript_getScript(static_cast<UChar32>(codePoint), &error);
  if (U_FAILURE(error) || code == USCRIPT_COMMON || code == USCRIPT_INHERITED ||
      code == USCRIPT_UNKNOWN)
    return {};
  const char* name = uscript_getName(code);
  return name != nullptr ? std::string(name) : std::string();
}

// "CYRILLIC SMALL LETTER ES" as "Cyrillic small letter es".
std::string nameOf(char32_t codePoint) {
  char buffer[256];
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = u_charName(static_cast<UChar32>(codePoint), U_UNICODE_CHAR_NAME, buffer,
                                    sizeof buffer, &error);
  if (U_FAILURE(error) || length <= 0) return {};
  std::string name(buffer, static_cast<std::size_t>(length));
  // Starts at 1 to leave the first letter a capital.
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  return name;
}

}  // namespace

// Lets ConvertExactly find the failure, then describes the character at that offset. A malformed
// byte measures as length 1 and is reported by itself with U+FFFD.
std::optional<CharacterNotHeld> FirstCharacterNotHeld(std::string_view utf8, const char* codePage) {
  CodePageConverter converter(codePage, "UTF-8");
  std::string out;
  std::size_t failedAt = 0;
  if (converter.ConvertExactly(utf8, out, failedAt)) return std::nullopt;
  CharacterNotHeld found;
  found.offset = failedAt;
  const std::size_t length = characterLength(utf8.data() + failedAt, utf8.size() - failedAt, true);
  found.character = std::string(utf8.substr(failedAt, length));
  found.codePoint = codePointOf(found.character);
  found.script = scriptOf(found.codePoint);
  found.name = nameOf(found.codePoint);
  return found;
}

std::string CodePointName(char32_t codePoint) {
  char name[16];
  // At least four digits, more when needed: 0x441 gives "U+0441", 0x1F600 gives "U+1F600".
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

}  // namespace vocanto
