#include "store/dictionary_file.h"

#include <algorithm>

#include "store/object_stream.h"

namespace vocanto {

namespace {

// The smallest record an entry can take (marker, '[', a one-byte name length, "TCards", ']' in
// version 0), so that a count from the file never reserves more than the file can hold.
constexpr std::size_t kSmallestEntryRecord = 10;

void readHeader(ipstream& in, DictionaryHeader& header) {
  header.fileType = in.ReadWord();
  if (header.fileType != kDictionaryFileType) return;
  header.entryCount = in.ReadWord();
  // The title is outside input of any length: keep what a 200-character buffer shows and skip
  // the rest, so that the entries after it are read as entries.
  if (const std::optional<std::string_view> title = in.ReadStringView()) {
    std::string_view shown = title->substr(0, title->find('\0'));
    header.title.assign(shown.substr(0, kDictionaryTitleLength));
  }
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
  readHeader(in, header);
  return header;
}

DecodedDictionary DecodeDictionary(std::string_view bytes) {
  DecodedDictionary decoded;
  ipstream in(bytes);
  readHeader(in, decoded.header);
  if (decoded.header.fileType != kDictionaryFileType) return decoded;
  in.fileFormat = kDictionaryFileType;  // the old card layout
  const std::int32_t n = decoded.header.entryCount;
  if (n > 0) {
    decoded.entries.reserve(std::min<std::size_t>(static_cast<std::size_t>(n),
                                                  in.remaining() / kSmallestEntryRecord + 1));
  }
  try {
    for (std::int32_t i = 0; i < n && in.good(); ++i) {
      std::unique_ptr<TStreamableBase> object = in.ReadObject();
      auto* card = dynamic_cast<TCards*>(object.get());
      if (card == nullptr || !in.good()) break;
      object.release();
      decoded.entries.emplace_back(card);
    }
  } catch (const StreamError&) {
    // An unregistered class ends the reading like any other damage; the entries before it stay.
  }
  decoded.complete = decoded.entries.size() == static_cast<std::size_t>(std::max(n, 0));
  return decoded;
}

std::string EncodeDictionary(std::string_view title, const std::vector<DictionaryEntry>& entries) {
  opstream out;
  out.reserve(64 + entries.size() * 64);
  out.WriteWord(kDictionaryFileType);
  out.WriteWord(static_cast<std::int32_t>(entries.size()));
  out.WriteString(title.substr(0, kDictionaryTitleLength));
  for (const DictionaryEntry& entry : entries) {
    const ShortCardRecord record(entry);
    out.WriteUniqueObject(&record);
  }
  return out.take();
}

}  // namespace vocanto
