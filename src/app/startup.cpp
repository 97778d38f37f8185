// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include "platform/installation.h"
#include "platform/messages.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "state/global.h"
#include "state/settings.h"
#include "training/cycles.h"
#include "users/card_file_names.h"

namespace vocanto {

namespace {
constexpr std::size_t kNumberBuffer = 20;
constexpr std::size_t kUserBuffer = 80;
}  // namespace

// Tolerates settings that cannot be read: the status is tested before each read, so a bad file
// yields the defaults for compartments 1 to 4. LoadUserState fills the same table but gives up on
// such a file before touching it.
void LoadCycles(Global& g, const SettingsSnapshot& settings) {
  g.cycles[0] = 0;
  g.cycles[5] = 0;
  std::string value;
  for (int k = 1; k <= 4; ++k) {
    const bool present = settings.status().ok() &&
                         settings.read("State", "CycleF" + std::to_string(k), value, kNumberBuffer);
    // The defaults start at index 0 but the compartments at 1: without a "CycleF3" key, k = 3
    // takes kDefaultCycles[2], 7 days.
    g.cycles[static_cast<std::size_t>(k)] =
        present ? ReadSettingNumber(value) : kDefaultCycles[k - 1];
  }
}

bool LoadUserState(Global& g, Messages& messages) {
  // Every key comes from one reading: a file that cannot be read must not look like one
  // without users, which would greet a first start whose new user replaces the card file.
  const SettingsSnapshot settings(g);
  // Returns before the cycles are touched, with the user name cleared; StartUp stops on the false
  // and so never reaches the first-start dialog.
  if (!settings.status().ok()) {
    g.currentUserName.clear();
    const Status& status = settings.status();
    messages.Show(FillIn(status.reason().empty()
                             ? Tr("The settings file %1 cannot be read (no regular file, or too "
                                  "large for a settings file).")
                             : Tr("The settings file %1 cannot be read (%2)."),
                         {SettingsFilePath(g).string(), status.reason()}) +
                      " " + Tr(kSettingsUnreadableAdvice.data()),
                  kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return false;
  }
  g.cycles[0] = 0;
  g.cycles[5] = 0;
  std::string value;
  for (int k = 1; k <= 4; ++k) {
    const bool present = settings.read("State", "CycleF" + std::to_string(k), value, kNumberBuffer);
    g.cycles[static_cast<std::size_t>(k)] =
        present ? ReadSettingNumber(value) : kDefaultCycles[k - 1];
  }
  std::string lastUser;
  // A readable file without a last user is no failure: true with an empty user name is what leads
  // StartUp to the first-start dialog. The user number and card file name keep their earlier
  // values.
  if (!settings.read("State", "LastUser", lastUser, kNumberBuffer)) {
    g.currentUserName.clear();
    return true;
  }
  const std::int32_t number = ReadSettingNumber(lastUser);
  // The section is built from the text as stored, so a LastUser of "2" leads to "User2"; a missing
  // or empty name there counts as no current user.
  const std::string section = "User" + lastUser;
  std::string name;
  if (!settings.read(section, "Name", name, kUserBuffer) || name.empty()) {
    g.currentUserName.clear();
    return true;
  }
  g.currentUserName = name;
  g.userNumber = number;
  g.cardFileName = UserCardFileName(g, settings, number, name, messages);
  std::string direction;
  // Only a stored value that reads as 0 selects the mother direction; another number or a missing
  // key gives foreign.
  g.currentDirection =
      settings.read(section, "TestL", direction, kUserBuffer)
          ? (ReadSettingNumber(direction) == 0 ? Direction::mother : Direction::foreign)
          : Direction::foreign;
  return true;
}

std::string MainCaption(const Global& g) {
  // TRANSLATORS: the main window's title; %1 the user's name.
  return FillIn(Tr("Vocanto   -   User:   %1"), {g.currentUserName});
}

std::filesystem::path CardFileToReadAhead(const InstallationValues& installation) {
  if (!installation.complete) return {};
  // Opened by path because no Global exists here to take the data directory from.
  const SettingsSnapshot settings(
      std::filesystem::path(installation.files + "/" + std::string(kSettingsFileName)));
  std::string lastUser;
  std::string name;
  if (!settings.status().ok() || !settings.read("State", "LastUser", lastUser, kNumberBuffer) ||
      !settings.read("User" + lastUser, "Name", name, kUserBuffer) || name.empty())
    return {};
  const std::optional<std::string> file =
      ReadCardFileName(settings, "User" + std::to_string(ReadSettingNumber(lastUser)));
  if (!file) return {};
  return std::filesystem::path(installation.files + "/" + *file);
}

bool StartUp(Global& g, const InstallationValues& installation, Messages& messages,
             const std::function<void()>& firstStartNewUser, CardFileReadAhead* ahead) {
  // Set before LoadUserState, which is given only g and opens the settings through it.
  g.dictsPath = installation.dicts;
  g.dataDirectory = installation.files;
  if (!installation.complete) {
    const std::string text = installation.problem.empty()
                                 ? Tr(kNotInstalledMessage.data())
                                 : installation.problem + "\n" + Tr(kNotInstalledMessage.data());
    messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return false;
  }
  if (!LoadUserState(g, messages)) return false;
  // Needs the cycle table LoadUserState has just filled.
  AdjustCyclesForDaysOff(g);
  // With an empty function, or a dialog that leaves no user, the start goes on to the load below,
  // which gives an empty list when the card file name is not a plain file name.
  if (g.currentUserName.empty() && firstStartNewUser) {
    firstStartNewUser();
    // A user made there has his cards in memory already (those of a file that was there, too).
    if (!g.currentUserName.empty()) return true;
  }
  return LoadUserCardFileAtStart(g, messages, ahead);
}

bool ShutDown(Global& g, Messages& messages) {
  if (!g.cardFileChanged) return true;
  return SaveUserCardFile(g, g.cardFileName, messages);
}

bool SaveBeforeQuitting(Global& g, Messages& messages) {
  // Without a card file name there is nothing to save under, and SaveUserCardFileOrGiveUp would
  // return false, which the caller would take for quitting without the save.
  if (!g.cardFileChanged || g.cardFileName.empty()) return true;
  // Repeats until a save succeeds or the learner answers no; a card file marked as not read at its
  // load is refused with one message and no retry, and gives false as well.
  return SaveUserCardFileOrGiveUp(g, g.cardFileName, messages,
                                  Tr("With \"No\" Vocanto ends without saving; the card file "
                                     "keeps what was saved last."));
}

}  // namespace vocanto
