#include "app/startup.h"

#include "platform/installation.h"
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

CardFileLoad LoadUserCardFile(Global& g, Messages& messages) {
  if (!IsPlainFileName(g.cardFileName)) {
    // No card file (no user yet): an empty list, as for a file that does not open.
    return LoadCardFile(g, std::filesystem::path());
  }
  const std::filesystem::path file = DataFile(g, g.cardFileName);
  const CardFileLoad load = LoadCardFile(g, file);
  if (load.result == CardFileLoad::Result::unregisteredType) {
    messages.Show(load.error, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  } else if (load.result == CardFileLoad::Result::damaged) {
    std::string bytes;
    const std::filesystem::path copy = DataFile(g, g.cardFileName + ".damaged");
    const bool kept = ReadWholeFile(file, bytes) && ReplaceFile(copy, bytes, nullptr);
    std::string text = "The card file " + file.string() +
                       " is damaged: " + std::to_string(load.cardsRead) + " cards could be read.";
    if (kept) text += " A copy of the damaged file is kept as " + copy.string() + ".";
    messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
  return load;
}

bool SaveUserCardFile(Global& g, std::string_view cardFileName, Messages& messages) {
  if (!IsPlainFileName(cardFileName)) return false;  // no user: nothing to save under
  const std::filesystem::path file = DataFile(g, cardFileName);
  const SaveResult saved = SaveCardFile(g, file);
  if (!saved) {
    messages.Show("The card file " + file.string() + " could not be saved.\n" + saved.error,
                  kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
  return saved.ok;
}

bool SaveUserCardFileOrGiveUp(Global& g, std::string_view cardFileName, Messages& messages,
                              std::string_view ifNot) {
  if (!IsPlainFileName(cardFileName)) return false;
  const std::filesystem::path file = DataFile(g, cardFileName);
  for (;;) {
    const SaveResult saved = SaveCardFile(g, file);
    if (saved) return true;
    const int answer =
        messages.Show("The card file " + file.string() + " could not be saved.\n" + saved.error +
                          "\n\nTry again? " + std::string(ifNot),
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
  LoadUserCardFile(g, messages);
  return true;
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
