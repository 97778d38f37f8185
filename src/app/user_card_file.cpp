// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/user_card_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "app/card_file_read_ahead.h"
#include "app/card_file_sync.h"
#include "cards/compartment_move.h"
#include "platform/directory_lock.h"
#include "platform/kept_copies.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "state/global.h"
#include "statistics/counting.h"
#include "training/card_order.h"

namespace vocanto {

std::string WithThousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

namespace {

// What every load starts from, whether or not the file opens.
void clearForLoad(Global& g) {
  ClearCompartmentCounts(g);
  g.header.trainingLanguage = TrainingLanguage::foreign;
  g.currentCard = nullptr;
  g.cards.ClearCards();
}

// Counts the loaded cards from what the decoder counted: a compartment value out of its
// direction's range (only a damaged file holds one) becomes that direction's new-card value, so
// that every counter index stays inside the counters. The cards are walked only for such a value.
void countLoadedCards(Global& g, const DecodedCardFile::ValueCounts& counts) {
  const ScheduleColumns* columns = g.cards.Columns();
  if (columns == nullptr) return;
  const std::size_t n = g.cards.Size();
  for (const Direction direction : kBothDirections) {
    const std::size_t d = DirectionIndex(direction);
    const std::int32_t newValue = direction == Direction::foreign ? kForeignNew : kMotherNew;
    std::size_t stray = 0;
    for (std::int32_t v = 0; v < 12; ++v) {
      const std::size_t count = counts[d][static_cast<std::size_t>(v)];
      if (v < newValue || v > newValue + 5)
        stray += count;
      else
        CountCardsIn(g, v, count);
    }
    if (stray == 0) continue;
    CountCardsIn(g, newValue, stray);
    // Kept safe: no counter index outside the counters, whatever a damaged file holds.
    const std::int8_t* column = columns->compartment[d];
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t v = column[i];
      if (v < newValue || v > newValue + 5)
        g.cards.At(n - 1 - i).SetCompartment(direction, newValue);
    }
  }
}

CardFileLoad applyCardFile(Global& g, DecodedCardFile file) {
  g.header = std::move(file.header);
  if (file.statisticsAnnounced) g.statistics = std::move(file.statistics);
  if (file.layoutNamesRead) {
    g.motherLayout =
        g.keyboards.Load(g.header.motherLayoutName, KeyboardLayouts::LoadMode::activate);
    g.foreignLayout =
        g.keyboards.Load(g.header.foreignLayoutName, KeyboardLayouts::LoadMode::activate);
  }

  g.cards = std::move(file.cards);
  countLoadedCards(g, file.valueCounts);

  CardFileLoad load;
  load.status = std::move(file.status);
  load.cardsRead = g.cards.Size();
  if (load.status.kind() == Status::Kind::unregisteredType) return load;
  MixCardOrder(g.cards, g.today);
  g.cards.ResetCursor();
  if (file.statisticsAnnounced)
    BringToToday(*g.statistics, g.counters, g.header.cardCount, g.clock.Today());
  return load;
}

// The blocks a save writes at a time: large enough that the system calls cost nothing beside
// the copying, small enough to stay in the cache.
constexpr std::size_t kSaveBlock = 256 * 1024;

// The bytes of a save; the card list cursor ends at the end, as after counting the cards.
Status encodeGlobal(Global& g, std::string& bytes) {
  g.cards.CountCards();
  return EncodeCardFile(CardFileHeaderOf(g), g.statistics.get(), g.cards, AppendingTo(bytes));
}

std::string couldNotBeSaved(const std::filesystem::path& file, const Status& saved) {
  return FillIn(Tr("The card file %1 could not be saved."), {file.string()}) + "\n" +
         saved.message();
}

}  // namespace

CardFileHeader CardFileHeaderOf(const Global& g) {
  CardFileHeader h = g.header;
  h.userName = g.currentUserName;
  return h;
}

CardFileLoad LoadCardFileBytes(Global& g, std::string_view bytes) {
  clearForLoad(g);
  g.cardFileVersion = {};
  return applyCardFile(g, DecodeCardFile(bytes, CardFileHeaderOf(g)));
}

CardFileLoad LoadDecodedCardFile(Global& g, DecodedCardFile file) {
  clearForLoad(g);
  return applyCardFile(g, std::move(file));
}

CardFileLoad LoadCardFile(Global& g, const std::filesystem::path& file) {
  FileBytes bytes;
  FileStamp stamp;
  if (Status read = ReadFileBytes(file, bytes, g.files, kAnyFileSize, &stamp); !read.ok()) {
    clearForLoad(g);
    // A file that is not there is the version known: none. One that did not open is unknown.
    g.cardFileVersion = {};
    if (read.kind() == Status::Kind::notFound) g.cardFileVersion.file = file;
    CardFileLoad load;
    load.status = std::move(read);
    return load;
  }
  CardFileLoad load = LoadCardFileBytes(g, bytes.view());
  g.cardFileVersion = {file, stamp};
  return load;
}

std::string SerializeCardFile(Global& g) {
  std::string bytes;
  // The program's own objects are all registered: the status is always ok.
  encodeGlobal(g, bytes);
  return bytes;
}

std::string ChangedOnDiskText(const std::filesystem::path& file,
                              const std::filesystem::path& copy) {
  return FillIn(Tr("The card file %1 was changed by another program (a file synchroniser, another "
                   "computer, an editor) since Vocanto last read or saved it. That version is kept "
                   "as %2, which no save changes; your cards are saved as %3."),
                {file.string(), copy.filename().string(), file.filename().string()});
}

CardFileSave SaveCardsAs(Global& g, const std::filesystem::path& file) {
  CardFileSave save;
  if (file.empty() || file.filename().empty()) {
    save.status = Status::error(Status::Kind::invalidArgument, file.string(),
                                Tr("No card file name to save under."));
    return save;
  }
  const bool known = SameCardFile(g, g.cardFileVersion.file, file);
  // Kept safe: a version another program wrote since this one last read or saved the file is
  // kept before it is replaced.
  if (known) {
    struct stat info {};
    const int error = g.files.PathStatus(file, info);
    const bool there = error == 0;
    const std::optional<FileStamp>& last = g.cardFileVersion.stamp;
    // A file gone is nothing to keep; one whose status cannot be read the save itself refuses.
    if (there && (!last || !SameContents(StampOf(info), *last))) {
      std::filesystem::path copy;
      if (Status kept = KeepCopy(file, ".changed", copy, g.files); !kept.ok()) {
        save.status = Status::error(kept.kind(), file.string(),
                                    FillIn(Tr("It was changed by another program, and that "
                                              "version could not be kept: %1"),
                                           {kept.message()}),
                                    kept.reason());
        return save;
      }
      save.notice = ChangedOnDiskText(file, copy);
    }
  }
  // Kept safe: the ".BAK" holds the card file as it was before this run first saved it (or,
  // after a load that was not whole, the version before the damage), so later saves leave it.
  const bool afterDamage = known && g.keepBackupOnNextSave;
  const bool keepBackup = afterDamage || SavedThisRun(g, file);
  const std::filesystem::path backup = BackupPathOf(file);
  const CardFileHeader header = CardFileHeaderOf(g);
  g.cards.CountCards();
  std::optional<FileStamp> written;
  // Written as it is encoded: the file is never held whole in memory.
  save.status = ReplaceFile(
      file,
      [&](const FileWriter& write) {
        return EncodeCardFile(header, g.statistics.get(), g.cards, write, kSaveBlock);
      },
      keepBackup ? nullptr : &backup, g.files, &written);
  if (!save.status.ok()) return save;
  if (afterDamage) g.keepBackupOnNextSave = false;
  NoteCardFileSaved(g, file, written);
  return save;
}

Status SaveCardFile(Global& g, const std::filesystem::path& file) {
  if (file.empty() || file.filename().empty()) {
    return Status::error(Status::Kind::invalidArgument, file.string(),
                         Tr("No card file name to save under."));
  }
  const std::filesystem::path backup = BackupPathOf(file);
  const CardFileHeader header = CardFileHeaderOf(g);
  g.cards.CountCards();
  // Written as it is encoded: the file is never held whole in memory.
  return ReplaceFile(
      file,
      [&](const FileWriter& write) {
        return EncodeCardFile(header, g.statistics.get(), g.cards, write, kSaveBlock);
      },
      &backup, g.files);
}

namespace {

bool isThere(FileSystem& files, const std::filesystem::path& file) {
  struct stat info {};
  // A name whose status cannot be read may well be there.
  return !IsNotThere(files.LinkStatus(file, info));
}

// What came back of a load that was not whole, and why.
std::string whatCameBack(const Global& g, const CardFileLoad& load) {
  const std::size_t announced = static_cast<std::size_t>(std::max(g.header.cardCount, 0));
  std::string text = FillIn(
      announced == 1 ? Tr("%1 of %2 card could be read") : Tr("%1 of %2 cards could be read"),
      {WithThousands(load.cardsRead), WithThousands(announced)});
  if (!load.status.ok()) text += " (" + load.status.message() + ")";
  return text;
}

// The load of a card file, from what `ahead` read of it when it can be taken.
CardFileLoad loadCardFile(Global& g, const std::filesystem::path& file, CardFileReadAhead* ahead) {
  if (ahead != nullptr) {
    clearForLoad(g);
    if (std::optional<DecodedCardFile> decoded = ahead->Take(file, CardFileHeaderOf(g))) {
      g.cardFileVersion = {file, ahead->stamp()};
      return applyCardFile(g, std::move(*decoded));
    }
  }
  return LoadCardFile(g, file);
}

// Kept safe: a card file that a symbolic link puts into another directory is locked there too,
// so that no other Vocanto saves into that directory meanwhile (the data directory's lock is
// the program's own). Not ok, saying why, when that lock cannot be held.
Status lockWhereItLives(Global& g, const std::filesystem::path& file) {
  g.cardFileLock = DirectoryLock();
  std::filesystem::path real, data;
  // Where that cannot be told, the data directory's lock is the one there is.
  if (g.files.FullName(file, real) != 0 || g.files.FullName(g.dataDirectory, data) != 0 ||
      real.parent_path() == data)
    return Status();
  return g.cardFileLock.Take(real.parent_path(), g.files);
}

CardFileLoad loadUserCardFile(Global& g, Messages& messages, bool atStart, bool& endProgram,
                              CardFileReadAhead* ahead = nullptr) {
  endProgram = false;
  g.cardFileNotRead.clear();
  g.keepBackupOnNextSave = false;
  if (!IsPlainFileName(g.cardFileName)) {
    // No card file (no user yet): an empty list, as for a file that does not open.
    g.cardFileLock = DirectoryLock();
    return LoadCardFile(g, std::filesystem::path());
  }
  const std::filesystem::path file = DataFile(g, g.cardFileName);
  if (const Status locked = lockWhereItLives(g, file); !locked.ok()) {
    g.cardFileNotRead = g.cardFileName;
    messages.Show(
        FillIn(Tr("The card file %1 lives in %2, whose lock cannot be held (%3). Vocanto "
                  "does not save over it, so that no other program's saves there are "
                  "lost."),
               {file.string(), RealDirectoryOf(file, g.files).string(), locked.message()}),
        kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
  CardFileLoad load = loadCardFile(g, file, ahead);
  if (load.status.ok()) {
    KeepCurrentBaseVersion(g);
    return load;
  }
  if (!load.opened()) {
    if (load.status.kind() == Status::Kind::notFound && !isThere(g.files, file))
      return load;  // a new user's first cards
    // Kept safe: saving would replace cards that are still on disk, only unreadable now.
    g.cardFileNotRead = g.cardFileName;
    const std::string text =
        FillIn(Tr("The card file %1 is there but cannot be read (%2). Vocanto does not save over "
                  "it, so that its cards stay as they are on disk."),
               {file.string(),
                load.status.reason().empty() ? Tr("not a regular file") : load.status.reason()});
    if (!atStart) {
      messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
      return load;
    }
    endProgram = messages.Show(text + "\n\n" + Tr("Go on without saving?"), kApplicationName,
                               MessageIcon::exclamation, MessageButtons::yesNo) != kAnswerYes;
    return load;
  }

  // Kept safe: before any save could rotate them away, the versions on disk are copied.
  const std::filesystem::path backup = BackupPathOf(file);
  std::vector<std::filesystem::path> copies;
  const Status kept = KeepVersionsOf(file, backup, copies, g.files);
  if (!kept.ok()) g.cardFileNotRead = g.cardFileName;
  g.keepBackupOnNextSave = true;
  std::string text = FillIn(Tr("The card file %1 could not be read whole: %2."),
                            {file.string(), whatCameBack(g, load)}) +
                     " " + KeptVersionsSentence(copies, kept);
  if (!kept.ok()) text += " " + Tr("The card file is not saved over until it can be copied.");
  if (!isThere(g.files, backup)) {
    messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return load;
  }
  text += "\n\n" + FillIn(Tr("Load the backup %1 instead?"), {backup.filename().string()});
  if (messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::yesNo) !=
      kAnswerYes)
    return load;
  const CardFileVersion damaged = g.cardFileVersion;
  CardFileLoad fromBackup = LoadCardFile(g, backup);
  // The cards come from the backup, but the file to save them as is the card file as read.
  g.cardFileVersion = damaged;
  if (!fromBackup.opened()) {
    messages.Show(FillIn(Tr("The backup %1 cannot be read either; the cards that came back from %2 "
                            "are kept."),
                         {backup.string(), file.filename().string()}),
                  kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return LoadCardFile(g, file);
  }
  if (!fromBackup.status.ok()) {
    messages.Show(FillIn(Tr("The backup %1 could not be read whole either: %2."),
                         {backup.string(), whatCameBack(g, fromBackup)}),
                  kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
  // What the backup held is what the card file is to hold again.
  g.cardFileChanged = true;
  return fromBackup;
}

// Saves the cards in memory as a card file of the data directory, unless that file could not
// be read: then the cards on disk would be lost.
CardFileSave saveUserCards(Global& g, std::string_view cardFileName) {
  const std::filesystem::path file = DataFile(g, cardFileName);
  if (!g.cardFileNotRead.empty() && g.cardFileNotRead == cardFileName) {
    CardFileSave refused;
    refused.status = Status::error(Status::Kind::invalidArgument, file.string(),
                                   Tr("It could not be read when it was loaded, and saving "
                                      "would replace what it holds."));
    return refused;
  }
  CardFileSave save = SaveCardsAs(g, file);
  // What is on disk now is what is in memory; a failed save leaves the cards marked changed.
  if (save.status.ok()) {
    g.cardFileChanged = false;
    KeepCurrentBaseVersion(g);
  }
  return save;
}

// Tells the learner that a version written by another program was kept.
void tellNotice(const CardFileSave& save, Messages& messages) {
  if (!save.notice.empty())
    messages.Show(save.notice, kApplicationName, MessageIcon::information, MessageButtons::ok);
}

}  // namespace

CardFileLoad LoadUserCardFile(Global& g, Messages& messages) {
  bool endProgram = false;
  return loadUserCardFile(g, messages, false, endProgram);
}

bool LoadUserCardFileAtStart(Global& g, Messages& messages, CardFileReadAhead* ahead) {
  bool endProgram = false;
  loadUserCardFile(g, messages, true, endProgram, ahead);
  if (!endProgram) MergeConflictCopies(g, messages);
  return !endProgram;
}

bool SaveUserCardFile(Global& g, std::string_view cardFileName, Messages& messages) {
  if (!IsPlainFileName(cardFileName)) return false;  // no user: nothing to save under
  const CardFileSave saved = saveUserCards(g, cardFileName);
  tellNotice(saved, messages);
  if (!saved.status.ok()) {
    messages.Show(couldNotBeSaved(DataFile(g, cardFileName), saved.status), kApplicationName,
                  MessageIcon::exclamation, MessageButtons::ok);
  }
  return saved.status.ok();
}

CardFileSave SaveUserCardFileQuietly(Global& g) {
  if (!g.cardFileChanged || !IsPlainFileName(g.cardFileName)) return {};
  // The save may come in the middle of a run that walks the cards (a checkpoint of the
  // session, which the program outlives): the list's cursor comes back where it was.
  const bool atEnd = g.cards.AtEnd();
  const std::size_t position = atEnd ? 0 : g.cards.CursorPosition();
  CardFileSave save = saveUserCards(g, g.cardFileName);
  if (!atEnd) {
    g.cards.ResetCursor();
    for (std::size_t i = 0; i < position; ++i) g.cards.SkipCard();
  }
  return save;
}

bool SaveUserCardFileOrGiveUp(Global& g, std::string_view cardFileName, Messages& messages,
                              std::string_view ifNot) {
  if (!IsPlainFileName(cardFileName)) return false;
  const std::filesystem::path file = DataFile(g, cardFileName);
  for (;;) {
    const CardFileSave save = saveUserCards(g, cardFileName);
    tellNotice(save, messages);
    const Status& saved = save.status;
    if (saved.ok()) return true;
    if (g.cardFileNotRead == cardFileName) {  // trying again cannot help
      messages.Show(couldNotBeSaved(file, saved), kApplicationName, MessageIcon::exclamation,
                    MessageButtons::ok);
      return false;
    }
    const int answer = messages.Show(
        couldNotBeSaved(file, saved) + "\n\n" + Tr("Try again?") + " " + std::string(ifNot),
        kApplicationName, MessageIcon::exclamation, MessageButtons::yesNo);
    if (answer != kAnswerYes) return false;
  }
}

void SwitchCardFile(Global& g, std::string_view previous, Messages& messages) {
  if (g.cardFileChanged) {
    SaveUserCardFileOrGiveUp(g, previous, messages,
                             Tr("With \"No\" the changes to these cards are given up; the card "
                                "file keeps what was saved last."));
  }
  g.cards.ClearCards();
  LoadUserCardFile(g, messages);
  g.cardFileChanged = false;
  MergeConflictCopies(g, messages);
}

}  // namespace vocanto
