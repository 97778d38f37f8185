#include "app/startup.h"

#include "platform/installation.h"
#include "platform/messages.h"
#include "platform/safe_save.h"
#include "state/global.h"
#include "state/settings.h"
#include "training/cycles.h"

namespace vocanto {

namespace {
constexpr std::size_t kNumberBuffer = 20;
constexpr std::size_t kUserBuffer = 80;
constexpr std::int32_t kDefaultCycles[] = {1, 3, 7, 14};
}  // namespace

void LoadUserState(Global& g) {
  g.cycles[0] = 0;
  g.cycles[5] = 0;
  const SettingsSnapshot settings(g);
  std::string value;
  for (int k = 1; k <= 4; ++k) {
    const bool present = settings.Read("State", "CycleF" + std::to_string(k), value, kNumberBuffer);
    g.cycles[static_cast<std::size_t>(k)] =
        present ? ReadSettingNumber(value) : kDefaultCycles[k - 1];
  }
  std::string lastUser;
  if (!settings.Read("State", "LastUser", lastUser, kNumberBuffer)) {
    g.currentUserName.clear();
    return;
  }
  const std::int32_t number = ReadSettingNumber(lastUser);
  const std::string section = "User" + lastUser;
  std::string name;
  if (!settings.Read(section, "Name", name, kUserBuffer) || name.empty()) {
    g.currentUserName.clear();
    return;
  }
  g.currentUserName = name;
  g.userNumber = number;
  if (std::optional<std::string> cardFile = ReadCardFileName(settings, section))
    g.cardFileName = std::move(*cardFile);
  std::string direction;
  g.currentDirection =
      settings.Read(section, "TestL", direction, kUserBuffer)
          ? (ReadSettingNumber(direction) == 0 ? Direction::mother : Direction::foreign)
          : Direction::foreign;
}

std::string MainCaption(const Global& g) {
  return std::string(kApplicationName) + "   -   User:   " + g.currentUserName;
}

bool StartUp(Global& g, const InstallationValues& installation, Messages& messages,
             const std::function<void()>& firstStartNewUser) {
  g.dictsPath = installation.dicts;
  g.dataDirectory = installation.files;
  if (!installation.complete) {
    messages.Show(kNotInstalledMessage, kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
    return false;
  }
  LoadUserState(g);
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
  if (!g.cardFileChanged || g.cardFileName.empty()) return true;
  return SaveUserCardFileOrGiveUp(g, g.cardFileName, messages,
                                  "With \"No\" Vocanto ends without saving; the card file keeps "
                                  "what was saved last.");
}

}  // namespace vocanto
