#include "app/startup.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/installation.h"
#include "platform/kept_copies.h"
#include "platform/messages.h"
#include "platform/safe_save.h"
#include "state/global.h"
#include "state/settings.h"
#include "training/cycles.h"
#include "users/card_file_names.h"

namespace vocanto {

namespace {
constexpr std::size_t kNumberBuffer = 20;
constexpr std::size_t kUserBuffer = 80;
constexpr std::int32_t kDefaultCycles[] = {1, 3, 7, 14};
}  // namespace

std::filesystem::path DataFile(const Global& g, std::string_view name) {
  return std::filesystem::path(g.dataDirectory + "/" + std::string(name));
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool LoadUserState(Global& g, Messages& messages) {
  // Every key comes from one reading: a file that cannot be read must not look like one
  // without users, which would greet a first start whose new user replaces the card file.
  const SettingsText settings = ReadSettingsText(g);
  if (!settings.readable) {
    g.currentUserName.clear();
    messages.Show(settings.problem + " " + std::string(kSettingsUnreadableAdvice), kApplicationName,
                  MessageIcon::exclamation, MessageButtons::ok);
    return false;
  }
  g.cycles[0] = 0;
  g.cycles[5] = 0;
  std::string value;
  for (int k = 1; k <= 4; ++k) {
    const bool present =
        ReadSettingFrom(settings, "State", "CycleF" + std::to_string(k), value, kNumberBuffer);
    g.cycles[static_cast<std::size_t>(k)] =
        present ? ReadSettingNumber(value) : kDefaultCycles[k - 1];
  }
  std::string lastUser;
  if (!ReadSettingFrom(settings, "State", "LastUser", lastUser, kNumberBuffer)) {
    g.currentUserName.clear();
    return true;
  }
  const std::int32_t number = ReadSettingNumber(lastUser);
  const std::string section = "User" + lastUser;
  std::string name;
  if (!ReadSettingFrom(settings, section, "Name", name, kUserBuffer) || name.empty()) {
    g.currentUserName.clear();
    return true;
  }
  g.currentUserName = name;
  g.userNumber = number;
  g.cardFileName = UserCardFileName(g, settings, number, name, messages);
  std::string direction;
  g.currentDirection = ReadSettingFrom(settings, section, "TestL", direction, kUserBuffer)
                           ? (ReadSettingNumber(direction) == 0 ? 0 : 1)
                           : 1;
  return true;
}

namespace {

// 1234567 as "1,234,567".
std::string withThousands(std::size_t n) {
  std::string digits = std::to_string(n);
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

bool isThere(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  // A name whose status cannot be read may well be there.
  return ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(status);
}

// What came back of a load that was not whole, and why.
std::string whatCameBack(const Global& g, const CardFileLoad& load) {
  const std::size_t announced = static_cast<std::size_t>(std::max(g.cardTotal, 0));
  std::string text = withThousands(load.cardsRead) + " of " + withThousands(announced) +
                     (announced == 1 ? " card" : " cards") + " could be read";
  if (load.result == CardFileLoad::Result::unregisteredType) {
    text += " (" + load.error + ")";
  } else if (load.cardsRead < announced) {
    text += " (the file is damaged or ends after that)";
  } else {
    text += " (the file is damaged)";
  }
  return text;
}

CardFileLoad loadUserCardFile(Global& g, Messages& messages, bool atStart, bool& endProgram) {
  endProgram = false;
  g.cardFileNotRead.clear();
  g.keepBackupOnNextSave = false;
  if (!IsPlainFileName(g.cardFileName)) {
    // No card file (no user yet): an empty list, as for a file that does not open.
    return LoadCardFile(g, std::filesystem::path());
  }
  const std::filesystem::path file = DataFile(g, g.cardFileName);
  CardFileLoad load = LoadCardFile(g, file);
  if (load.result == CardFileLoad::Result::loaded) return load;
  if (load.result == CardFileLoad::Result::notOpened) {
    if (!isThere(file)) return load;  // a new user's first cards
    // Saving would replace cards that are still on disk, only unreadable now.
    g.cardFileNotRead = g.cardFileName;
    const std::string text = "The card file " + file.string() +
                             " is there but cannot be read. Vocanto does not save over it, so "
                             "that its cards stay as they are on disk.";
    if (!atStart) {
      messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
      return load;
    }
    endProgram = messages.Show(text + "\n\nGo on without saving?", kApplicationName,
                               MessageIcon::exclamation, MessageButtons::yesNo) != kAnswerYes;
    return load;
  }

  // Not whole: the versions on disk are kept before any save could rotate them away.
  const std::filesystem::path backup = BackupPathOf(file);
  const KeptVersions kept = KeepVersionsOf(file, backup);
  if (!kept.ok()) g.cardFileNotRead = g.cardFileName;
  g.keepBackupOnNextSave = true;
  std::string text = "The card file " + file.string() + " could not be read whole: " +
                     whatCameBack(g, load) + ". " + kept.Sentence();
  if (!kept.ok()) text += " The card file is not saved over until it can be copied.";
  if (!isThere(backup)) {
    messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return load;
  }
  text += "\n\nLoad the backup " + backup.filename().string() + " instead?";
  if (messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::yesNo) !=
      kAnswerYes)
    return load;
  CardFileLoad fromBackup = LoadCardFile(g, backup);
  if (fromBackup.result == CardFileLoad::Result::notOpened) {
    messages.Show("The backup " + backup.string() + " cannot be read either; the cards that came "
                  "back from " + file.filename().string() + " are kept.",
                  kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return LoadCardFile(g, file);
  }
  if (fromBackup.result != CardFileLoad::Result::loaded) {
    messages.Show("The backup " + backup.string() + " could not be read whole either: " +
                      whatCameBack(g, fromBackup) + ".",
                  kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
  // What the backup held is what the card file is to hold again.
  g.cardFileChanged = true;
  return fromBackup;
}

// Saves the cards in memory as a card file of the data directory, unless that file could not
// be read: then the cards on disk would be lost.
SaveResult saveUserCards(Global& g, std::string_view cardFileName) {
  const std::filesystem::path file = DataFile(g, cardFileName);
  if (!g.cardFileNotRead.empty() && g.cardFileNotRead == cardFileName) {
    SaveResult refused;
    refused.error = "It could not be read when it was loaded, and saving would replace what it "
                    "holds.";
    return refused;
  }
  if (!g.keepBackupOnNextSave) return SaveCardFile(g, file);
  // The ".BAK" holds the version before the damage: it stays, this once.
  std::string bytes = SerializeCardFile(g);
  SaveResult saved = ReplaceFile(file, bytes, nullptr);
  if (saved) g.keepBackupOnNextSave = false;
  return saved;
}

std::string couldNotBeSaved(const std::filesystem::path& file, const SaveResult& saved) {
  return "The card file " + file.string() + " could not be saved.\n" + saved.error;
}

}  // namespace

CardFileLoad LoadUserCardFile(Global& g, Messages& messages) {
  bool endProgram = false;
  return loadUserCardFile(g, messages, false, endProgram);
}

bool SaveUserCardFile(Global& g, std::string_view cardFileName, Messages& messages) {
  if (!IsPlainFileName(cardFileName)) return false;  // no user: nothing to save under
  const SaveResult saved = saveUserCards(g, cardFileName);
  if (!saved) {
    messages.Show(couldNotBeSaved(DataFile(g, cardFileName), saved), kApplicationName,
                  MessageIcon::exclamation, MessageButtons::ok);
  }
  return saved.ok;
}

bool SaveUserCardFileOrGiveUp(Global& g, std::string_view cardFileName, Messages& messages,
                              std::string_view ifNot) {
  if (!IsPlainFileName(cardFileName)) return false;
  const std::filesystem::path file = DataFile(g, cardFileName);
  for (;;) {
    const SaveResult saved = saveUserCards(g, cardFileName);
    if (saved) return true;
    if (g.cardFileNotRead == cardFileName) {  // trying again cannot help
      messages.Show(couldNotBeSaved(file, saved), kApplicationName, MessageIcon::exclamation,
                    MessageButtons::ok);
      return false;
    }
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

std::string MainCaption(const Global& g) {
  return std::string(kApplicationName) + "   -   User:   " + g.currentUserName;
}

bool StartUp(Global& g, const InstallationValues& installation, Messages& messages,
             const std::function<void()>& firstStartNewUser) {
  g.dictsPath = installation.dicts;
  g.dataDirectory = installation.files;
  if (!installation.complete) {
    const std::string text = installation.problem.empty()
                                 ? std::string(kNotInstalledMessage)
                                 : installation.problem + "\n" + std::string(kNotInstalledMessage);
    messages.Show(text, kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
    return false;
  }
  if (!LoadUserState(g, messages)) return false;
  AdjustCyclesForDaysOff(g);
  if (g.currentUserName.empty() && firstStartNewUser) firstStartNewUser();
  bool endProgram = false;
  loadUserCardFile(g, messages, true, endProgram);
  return !endProgram;
}

bool ShutDown(Global& g, Messages& messages) {
  if (!g.cardFileChanged) return true;
  return SaveUserCardFile(g, g.cardFileName, messages);
}

bool SaveBeforeQuitting(Global& g, Messages& messages) {
  if (!g.cardFileChanged || !IsPlainFileName(g.cardFileName)) return true;
  return SaveUserCardFileOrGiveUp(g, g.cardFileName, messages,
                                  "With \"No\" Vocanto ends without saving; the card file keeps "
                                  "what was saved last.");
}

}  // namespace vocanto
