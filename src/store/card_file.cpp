#include "store/card_file.h"

#include <algorithm>

#include "state/global.h"
#include "store/object_stream.h"

namespace vocanto {

namespace {

// Reads the header items in order and stops at the first that does not come back.
class HeaderReader {
 public:
  explicit HeaderReader(ipstream& in) : in_(in) {}
  bool reading() const { return reading_ && in_.good(); }

  void word(std::int32_t& target) {
    if (!reading()) return;
    const std::int32_t value = in_.ReadWord();
    if (in_.good()) target = value;
  }
  // A null string leaves the target as it is; an overlong one cannot be read at all.
  void text(std::string& target) {
    if (!reading()) return;
    const ipstream::BufferedString read = in_.ReadString(kHeaderStringBuffer);
    if (read.tooLong) reading_ = false;
    if (read.value && in_.good()) target.assign(*read.value);
  }
  void skipText() {
    std::string ignored;
    text(ignored);
  }
  void font(FontRecord& target) {
    if (!reading()) return;
    FontRecord record;
    if (in_.ReadBytes(record.bytes.data(), FontRecord::kSize)) target = record;
  }

 private:
  ipstream& in_;
  bool reading_ = true;
};

// The smallest record a card can take in a stream, so that a count from the file never
// reserves more than the file can hold.
constexpr std::size_t kSmallestCardRecord = 10;

std::size_t readCards(Global& g, ipstream& in, std::int32_t n) {
  if (n <= 0) return 0;
  g.cards.reserve(
      std::min<std::size_t>(static_cast<std::size_t>(n), in.remaining() / kSmallestCardRecord + 1));
  std::size_t read = 0;
  for (std::int32_t i = 0; i < n && in.good(); ++i) {
    std::unique_ptr<TStreamableBase> object = in.ReadObject();
    auto* card = dynamic_cast<TCards*>(object.get());
    if (card == nullptr) break;
    object.release();
    TCards& added = g.cards.AddCard(std::unique_ptr<TCards>(card));
    if (added.foreignSet.compartment < 0 || added.foreignSet.compartment > 5)
      added.foreignSet.compartment = kForeignNew;
    if (added.motherSet.compartment < 6 || added.motherSet.compartment > 11)
      added.motherSet.compartment = kMotherNew;
    ++g.counters[static_cast<std::size_t>(added.foreignSet.compartment)];
    ++g.counters[static_cast<std::size_t>(added.motherSet.compartment)];
    ++read;
  }
  return read;
}

}  // namespace

CardFileLoad LoadCardFileBytes(Global& g, std::string_view bytes) {
  CardFileLoad load;
  g.counters.fill(0);
  g.trainingLanguage = 1;
  g.currentCard = nullptr;
  g.cards.ClearCards();

  ipstream in(bytes);
  bool statisticsAnnounced = false;
  try {
    g.formatWord = in.ReadWord();
    const std::int32_t n = in.ReadWord();
    g.cardTotal = n;
    in.fileFormat = g.formatWord;
    const bool extended = g.formatWord >= 4;
    statisticsAnnounced = (g.formatWord & 2) == 0;

    HeaderReader header(in);
    header.text(g.banner);
    if (extended) header.skipText();  // the user name
    if (statisticsAnnounced) {
      g.statistics = std::make_unique<TStatistics>();  // unless the file's come back
      if (header.reading()) {
        std::unique_ptr<TStreamableBase> object = in.ReadObject();
        if (auto* statistics = dynamic_cast<TStatistics*>(object.get())) {
          object.release();
          g.statistics.reset(statistics);
        }
      }
    }
    if (extended) {
      header.font(g.motherFont);
      header.font(g.foreignFont);
      FontRecord spareFont;
      header.font(spareFont);
      header.text(g.motherLayoutName);
      header.text(g.foreignLayoutName);
      if (header.reading()) {
        g.motherLayout = g.keyboards.Load(g.motherLayoutName, KeyboardLayouts::LoadMode::activate);
        g.foreignLayout =
            g.keyboards.Load(g.foreignLayoutName, KeyboardLayouts::LoadMode::activate);
      }
      header.skipText();  // the spare layout name
      header.text(g.barDefinition);
      header.word(g.barOffsetX);
      header.word(g.barOffsetY);
      header.word(g.stripFlag);
      header.word(g.barSwitchedOn);
      header.word(g.learningDelay);
      header.word(g.trainingLanguage);
      header.word(g.lastTrainingKind);
      for (std::string& reserved : g.reservedTexts) header.text(reserved);
    }
    if (header.reading()) load.cardsRead = readCards(g, in, n);
    // Bytes after the last announced card are damage too: a file that is not all accounted for
    // is never taken as whole, so that it is reported and kept before a save replaces it.
    const bool complete = header.reading() && in.good() &&
                          load.cardsRead == static_cast<std::size_t>(std::max(n, 0)) &&
                          in.remaining() == 0;
    load.result = complete ? CardFileLoad::Result::loaded : CardFileLoad::Result::damaged;
  } catch (const StreamError& error) {
    load.result = CardFileLoad::Result::unregisteredType;
    load.error = error.what();
    load.cardsRead = g.cards.size();
    return load;
  }

  g.cards.MixCardOrder(g.today);
  g.cards.ResetCursor();
  if (statisticsAnnounced) BringToToday(*g.statistics, g.counters, g.cardTotal, g.clock.Today());
  return load;
}

CardFileLoad LoadCardFile(Global& g, const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    g.counters.fill(0);
    g.trainingLanguage = 1;
    g.currentCard = nullptr;
    g.cards.ClearCards();
    return CardFileLoad{};
  }
  return LoadCardFileBytes(g, bytes);
}

std::int32_t SavedFormatWord(std::int32_t formatWord) {
  // The extended layout is always written, so the word must read back as at least 4: a
  // negative word from a damaged file loses its sign bit.
  return (formatWord | 4) & 0x7FFFFFFF;
}

std::string SerializeCardFile(Global& g) {
  opstream out;
  const std::int32_t n = g.cards.CountCards();
  // More than a card with short texts takes, so that the buffer rarely grows.
  out.reserve(27000 + static_cast<std::size_t>(n) * 128);
  out.WriteWord(SavedFormatWord(g.formatWord));
  out.WriteWord(n);
  out.WriteString(g.banner);
  out.WriteString(g.currentUserName);
  if ((g.formatWord & 2) == 0) out.WriteObject(g.statistics.get());
  out.WriteBytes(g.motherFont.bytes.data(), FontRecord::kSize);
  out.WriteBytes(g.foreignFont.bytes.data(), FontRecord::kSize);
  out.WriteBytes(g.motherFont.bytes.data(), FontRecord::kSize);
  out.WriteString(g.motherLayoutName);
  out.WriteString(g.foreignLayoutName);
  out.WriteString(g.motherLayoutName);
  out.WriteString(g.barDefinition);
  out.WriteWord(g.barOffsetX);
  out.WriteWord(g.barOffsetY);
  out.WriteWord(g.stripFlag);
  out.WriteWord(g.barSwitchedOn);
  out.WriteWord(g.learningDelay);
  out.WriteWord(g.trainingLanguage);
  out.WriteWord(g.lastTrainingKind);
  for (const std::string& reserved : g.reservedTexts) out.WriteString(reserved);
  if (n > 0) {
    g.cards.ResetCursor();
    for (std::int32_t i = 0; i < n; ++i) out.WriteUniqueObject(g.cards.NextCard());
  }
  return out.take();
}

SaveResult SaveCardFile(Global& g, const std::filesystem::path& file, const SaveFault& fault) {
  if (file.empty() || file.filename().empty()) {
    SaveResult nothing;
    nothing.error = "No card file name to save under.";
    return nothing;
  }
  std::string bytes;
  try {
    bytes = SerializeCardFile(g);
  } catch (const StreamError& error) {
    SaveResult failed;
    failed.error = error.what();
    return failed;
  }
  const std::filesystem::path backup = BackupPathOf(file);
  return ReplaceFile(file, bytes, &backup, fault);
}

std::string NewUserCardFileBytes(std::string_view banner) {
  opstream out;
  out.WriteWord(1);
  out.WriteWord(0);
  out.WriteString(banner);
  const TStatistics empty;
  out.WriteObject(&empty);
  return out.take();
}

SaveResult WriteNewUserCardFile(const std::filesystem::path& file, std::string_view banner) {
  const std::filesystem::path backup = BackupPathOf(file);
  return ReplaceFile(file, NewUserCardFileBytes(banner), &backup);
}

}  // namespace vocanto
