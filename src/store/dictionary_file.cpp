// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/dictionary_file.h"

#include <algorithm>
#include <cstdint>

#include "store/card_file.h"
#include "store/object_stream.h"

namespace vocanto {

namespace {

// Kept safe: the title is outside input of any length: keep what a 200-character buffer shows (up
// to a zero byte, at most 199 characters) and skip the rest, so that the entries after it are read
// as entries.
std::string shownTitle(std::string_view title) {
  title = title.substr(0, title.find('\0'));
  return std::string(title.substr(0, kDictionaryTitleLength));
}

// A card record in the old layout, as dictionaries hold them.
class ShortCardRecord final : public TStreamableBase {
 public:
  explicit ShortCardRecord(const DictionaryEntry& entry) : entry_(entry) {}
  const char* StreamableName() const override { return TCards::kClassName; }
  void Write(opstream& out) const override {
    out.WriteBaseVersion();
    out.WriteString(entry_.foreign);
    out.WriteString(entry_.mother);
    out.WriteString(entry_.note);
    out.WriteWord(entry_.lesson);
    out.WriteWord(0);  // the extra value
    const unsigned char noDay[4] = {0, 0, 0, 0};
    out.WriteBytes(noDay, sizeof noDay);
  }
  void Read(ipstream&, std::int32_t) override {}

 private:
  const DictionaryEntry& entry_;
};

}  // namespace

DictionaryHeader DecodeDictionaryHeader(std::string_view bytes) {
  ipstream in(bytes);
  DictionaryHeader header;
  header.fileType = in.ReadWord();
  if (header.fileType != kDictionaryFileType) return header;
  header.entryCount = in.ReadWord();
  if (const std::optional<std::string_view> title = in.ReadStringView())
    header.title = shownTitle(*title);
  return header;
}

DecodedDictionary DecodeDictionary(std::string_view bytes) {
  DecodedDictionary decoded;
  decoded.header.fileType = DecodeDictionaryHeader(bytes).fileType;
  if (decoded.header.fileType != kDictionaryFileType) return decoded;
  // A card file of format word 2: the old card layout, no statistics. Its banner is the title,
  // read whole however long it is (see shownTitle).
  DecodedCardFile file = DecodeCardFile(bytes, CardFileHeader{}, SIZE_MAX);
  decoded.header.entryCount = file.header.cardCount;
  decoded.header.title = shownTitle(file.header.banner);
  // In file order, each entry with texts of its own (the decoded list's arena ends here).
  decoded.entries.reserve(file.cards.Size());
  for (std::size_t i = file.cards.Size(); i-- > 0;)
    decoded.entries.push_back(std::make_unique<TCards>(std::move(file.cards.At(i))));
  // A dictionary is only read, never saved over: what follows its announced entries is ignored.
  decoded.complete = file.status.ok() || file.onlyBytesLeftOver;
  return decoded;
}

std::string EncodeDictionary(std::string_view title, const std::vector<DictionaryEntry>& entries) {
  opstream out;
  out.Reserve(64 + entries.size() * 64);
  out.WriteWord(kDictionaryFileType);
  out.WriteWord(static_cast<std::int32_t>(entries.size()));
  out.WriteString(title.substr(0, kDictionaryTitleLength));
  for (const DictionaryEntry& entry : entries) {
    const ShortCardRecord record(entry);
    out.WriteUniqueObject(&record);
  }
  return out.Take();
}

}  // namespace vocanto
