#include "app/user_card_file.h"

#include <vector>

#include "platform/messages.h"
#include "platform/safe_save.h"
#include "state/global.h"

namespace vocanto {

namespace {

// What every load starts from, whether or not the file opens.
void clearForLoad(Global& g) {
  g.counters.fill(0);
  g.trainingLanguage = TrainingLanguage::foreign;
  g.currentCard = nullptr;
  g.cards.ClearCards();
}

// Puts a decoded card into the list: a compartment value out of its direction's range (only a
// damaged file holds one) becomes that direction's new-card value, so that every counter index
// stays inside the counters.
void addLoadedCard(Global& g, std::unique_ptr<TCards> card) {
  TCards& added = g.cards.AddCard(std::move(card));
  // Kept safe: no counter index outside the counters, whatever a damaged file holds.
  if (added.foreignSet.compartment < 0 || added.foreignSet.compartment > 5)
    added.foreignSet.compartment = kForeignNew;
  if (added.motherSet.compartment < 6 || added.motherSet.compartment > 11)
    added.motherSet.compartment = kMotherNew;
  ++g.counters[static_cast<std::size_t>(added.foreignSet.compartment)];
  ++g.counters[static_cast<std::size_t>(added.motherSet.compartment)];
}

CardFileLoad applyCardFile(Global& g, DecodedCardFile file) {
  const CardFileHeader& h = file.header;
  g.formatWord = h.formatWord;
  g.cardTotal = h.cardCount;
  g.banner = h.banner;
  if (file.statisticsAnnounced) g.statistics = std::move(file.statistics);
  g.motherFont = h.motherFont;
  g.foreignFont = h.foreignFont;
  g.motherLayoutName = h.motherLayoutName;
  g.foreignLayoutName = h.foreignLayoutName;
  if (file.layoutNamesRead) {
    g.motherLayout = g.keyboards.Load(g.motherLayoutName, KeyboardLayouts::LoadMode::activate);
    g.foreignLayout = g.keyboards.Load(g.foreignLayoutName, KeyboardLayouts::LoadMode::activate);
  }
  g.barDefinition = h.barDefinition;
  g.barOffsetX = h.barOffsetX;
  g.barOffsetY = h.barOffsetY;
  g.stripFlag = h.stripFlag;
  g.barSwitchedOn = h.barSwitchedOn;
  g.learningDelay = h.learningDelay;
  g.trainingLanguage = static_cast<TrainingLanguage>(h.trainingLanguage);
  g.lastTrainingKind = static_cast<TrainingKind>(h.lastTrainingKind);
  g.reservedTexts = h.reservedTexts;

  g.cards.reserve(file.cards.size());
  for (std::unique_ptr<TCards>& card : file.cards) addLoadedCard(g, std::move(card));

  CardFileLoad load;
  load.result = file.result;
  load.status = file.status;
  load.cardsRead = g.cards.size();
  if (file.result == CardFileLoad::Result::unregisteredType) return load;
  g.cards.MixCardOrder(g.today);
  g.cards.ResetCursor();
  if (file.statisticsAnnounced)
    BringToToday(*g.statistics, g.counters, g.cardTotal, g.clock.Today());
  return load;
}

// The bytes of a save; the card list cursor ends at the end, as after counting the cards.
Status encodeGlobal(Global& g, std::string& bytes) {
  std::vector<const TCards*> cards;
  cards.reserve(g.cards.size());
  for (std::size_t i = 0; i < g.cards.size(); ++i) cards.push_back(&g.cards.at(i));
  g.cards.CountCards();
  return EncodeCardFile(CardFileHeaderOf(g), g.statistics.get(), cards, bytes);
}

std::string couldNotBeSaved(const std::filesystem::path& file, const Status& saved) {
  return "The card file " + file.string() + " could not be saved.\n" + saved.message();
}

}  // namespace

CardFileHeader CardFileHeaderOf(const Global& g) {
  CardFileHeader h;
  h.formatWord = g.formatWord;
  h.cardCount = g.cardTotal;
  h.banner = g.banner;
  h.userName = g.currentUserName;
  h.motherFont = g.motherFont;
  h.foreignFont = g.foreignFont;
  h.motherLayoutName = g.motherLayoutName;
  h.foreignLayoutName = g.foreignLayoutName;
  h.barDefinition = g.barDefinition;
  h.barOffsetX = g.barOffsetX;
  h.barOffsetY = g.barOffsetY;
  h.stripFlag = g.stripFlag;
  h.barSwitchedOn = g.barSwitchedOn;
  h.learningDelay = g.learningDelay;
  h.trainingLanguage = static_cast<std::int32_t>(g.trainingLanguage);
  h.lastTrainingKind = static_cast<std::int32_t>(g.lastTrainingKind);
  h.reservedTexts = g.reservedTexts;
  return h;
}

CardFileLoad LoadCardFileBytes(Global& g, std::string_view bytes) {
  clearForLoad(g);
  return applyCardFile(g, DecodeCardFile(bytes, CardFileHeaderOf(g)));
}

CardFileLoad LoadCardFile(Global& g, const std::filesystem::path& file) {
  std::string bytes;
  if (Status read = ReadWholeFile(file, bytes); !read.ok()) {
    clearForLoad(g);
    CardFileLoad load;
    load.status = std::move(read);
    return load;
  }
  return LoadCardFileBytes(g, bytes);
}

std::string SerializeCardFile(Global& g) {
  std::string bytes;
  // The program's own objects are all registered: the status is always ok.
  encodeGlobal(g, bytes);
  return bytes;
}

Status SaveCardFile(Global& g, const std::filesystem::path& file) {
  if (file.empty() || file.filename().empty()) {
    return Status::Error(Status::Kind::invalidArgument, file.string(),
                         "No card file name to save under.");
  }
  std::string bytes;
  if (Status encoded = encodeGlobal(g, bytes); !encoded.ok()) return encoded;
  const std::filesystem::path backup = BackupPathOf(file);
  return ReplaceFile(file, bytes, &backup, g.files);
}

CardFileLoad LoadUserCardFile(Global& g, Messages& messages) {
  if (g.cardFileName.empty()) {
    // No card file (no user yet): an empty list, as for a file that does not open.
    return LoadCardFile(g, std::filesystem::path());
  }
  const std::filesystem::path file = DataFile(g, g.cardFileName);
  const CardFileLoad load = LoadCardFile(g, file);
  if (load.result == CardFileLoad::Result::unregisteredType) {
    messages.Show(load.status.message(), kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
  } else if (load.result == CardFileLoad::Result::damaged) {
    std::string bytes;
    const std::filesystem::path copy = DataFile(g, g.cardFileName + ".damaged");
    const bool kept = ReadWholeFile(file, bytes) && ReplaceFile(copy, bytes, nullptr, g.files);
    std::string text = "The card file " + file.string() +
                       " is damaged: " + std::to_string(load.cardsRead) + " cards could be read.";
    if (kept) text += " A copy of the damaged file is kept as " + copy.string() + ".";
    messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
  return load;
}

bool SaveUserCardFile(Global& g, std::string_view cardFileName, Messages& messages) {
  if (cardFileName.empty()) return false;  // no user: nothing to save under
  const std::filesystem::path file = DataFile(g, cardFileName);
  const Status saved = SaveCardFile(g, file);
  if (!saved.ok()) {
    messages.Show(couldNotBeSaved(file, saved), kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
  }
  return saved.ok();
}

bool SaveUserCardFileOrGiveUp(Global& g, std::string_view cardFileName, Messages& messages,
                              std::string_view ifNot) {
  if (cardFileName.empty()) return false;  // no user: nothing to save under
  const std::filesystem::path file = DataFile(g, cardFileName);
  for (;;) {
    const Status saved = SaveCardFile(g, file);
    if (saved.ok()) return true;
    const int answer =
        messages.Show(couldNotBeSaved(file, saved) + "\n\nTry again? " + std::string(ifNot),
                      kApplicationName, MessageIcon::exclamation, MessageButtons::yesNo);
    if (answer != kAnswerYes) return false;
  }
}

void SwitchCardFile(Global& g, std::string_view previous, Messages& messages) {
  if (g.cardFileChanged) {
    SaveUserCardFileOrGiveUp(g, previous, messages,
                             "With \"No\" the changes to these cards are given up; the card file "
                             "keeps what was saved last.");
  }
  g.cards.ClearCards();
  LoadUserCardFile(g, messages);
  g.cardFileChanged = false;
}

}  // namespace vocanto
