// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "users/users.h"

#include <algorithm>
#include <memory>

#include "cards/compartment_move.h"
#include "platform/messages.h"
#include "platform/profile_file.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"
#include "state/settings.h"
#include "statistics/counting.h"
#include "store/card_file.h"
#include "users/card_file_names.h"

namespace vocanto {

namespace {

constexpr std::size_t kUserBuffer = 80;
constexpr std::string_view kAdministrator = "Administrator";
// The settings read a key whose value is exactly this as absent: such a user would never be
// found again and his slot would be given to the next new user.
constexpr std::string_view kAbsentName = "x";

std::string sectionOf(int slot) {
  return "User" + std::to_string(slot);
}

// The name in a slot; empty when the slot is free.
std::string slotName(const SettingsSnapshot& settings, int slot) {
  std::string name;
  if (!settings.read(sectionOf(slot), "Name", name, kUserBuffer)) name.clear();
  return name;
}

UserLines usedSlots(const Global& g, bool withAdministrator) {
  const SettingsSnapshot settings(g);
  UserLines lines;
  for (int slot = 0; slot < kUserSlots; ++slot) {
    std::string name = slotName(settings, slot);
    if (name.empty() || (!withAdministrator && name == kAdministrator)) continue;
    lines.push_back(UserLine{std::move(name), slot});
  }
  return lines;
}

void warn(Messages& messages, std::string_view text, std::string_view caption) {
  messages.Show(text, caption, MessageIcon::exclamation, MessageButtons::ok);
}

// The name as the settings will give it back: the first line of the field, without the blanks
// around it, at most kMaxUserNameLength characters.
std::string nameFromField(std::string_view typed) {
  std::string_view name = TrimProfileBlanks(typed.substr(0, typed.find_first_of("\r\n")));
  return std::string(TrimProfileBlanks(name.substr(0, kMaxUserNameLength)));
}

std::string newCardFileName(int slot) {
  return NewUserCardFileName(slot);
}

}  // namespace

UserLines UsersDialogLines(const Global& g) {
  return usedSlots(g, false);
}

UserLines DeleteDialogLines(const Global& g) {
  return usedSlots(g, true);
}

std::optional<std::size_t> InitialUserSelection(const Global& g, std::size_t lineCount) {
  if (lineCount == 0) return std::nullopt;
  std::string lastUser;
  if (!ReadSetting(g, "State", "LastUser", lastUser, kUserBuffer)) return 0;
  const std::int32_t position = std::max(ReadSettingNumber(lastUser), std::int32_t{0});
  return std::min(static_cast<std::size_t>(position), lineCount - 1);
}

std::optional<std::size_t> InitialDeleteSelection(const UserLines& lines) {
  if (lines.empty()) return std::nullopt;
  return 0;
}

void ChooseUser(Global& g, const UserLines& lines, std::optional<std::size_t> selected,
                Messages& messages) {
  if (!selected || *selected >= lines.size()) return;
  const UserLine& line = lines[*selected];
  g.currentUserName = line.name;
  g.userNumber = line.slot;
  WriteSetting(g, "State", "LastUser", std::to_string(line.slot));
  const SettingsSnapshot settings(g);
  std::string voc;
  if (!settings.read(sectionOf(line.slot), "Voc", voc, kUserBuffer) || voc.empty())
    warn(messages, Tr("ERR F4001: Voc file definition not found"), "");
  // Kept safe: the previous user's card file name is never kept for this one (he would train
  // on and save into another user's cards); a name that cannot be used is reported there.
  g.cardFileName = UserCardFileName(g, settings, line.slot, line.name, messages);
}

bool NewUserButton(const UserLines& lines, Messages& messages) {
  if (lines.size() < static_cast<std::size_t>(kUserSlots)) return true;
  warn(messages, Tr("Can't add a new user, max 10."), "");
  return false;
}

NewUserPlan PlanNewUser(const Global& g, std::string_view typed, Messages& messages) {
  NewUserPlan plan;
  plan.name = nameFromField(typed);
  if (plan.name.empty()) {
    warn(messages, Tr("Please type the name of the new user."), kApplicationName);
    return plan;
  }
  // Kept safe: a user named "x" would read back as absent and lose his slot.
  if (plan.name == kAbsentName) {
    warn(messages, Tr("A user cannot be called \"x\". Please choose another name."),
         kApplicationName);
    return plan;
  }

  plan.outcome = NewUserOutcome::refused;
  const SettingsSnapshot settings(g);
  for (int slot = 0; slot < kUserSlots; ++slot) {
    const std::string used = slotName(settings, slot);
    if (used == plan.name) {
      warn(messages, Tr("User name exists, please choose another"), plan.name);
      return plan;
    }
    if (used.empty() && plan.slot < 0) plan.slot = slot;
  }
  if (plan.slot < 0) {
    warn(messages, Tr("Too many users, max 10."), "");
    return plan;
  }
  plan.outcome = NewUserOutcome::created;
  return plan;
}

Status WriteNewUserCardFile(Global& g, const std::filesystem::path& file, std::string_view banner) {
  const std::filesystem::path backup = BackupPathOf(file);
  std::optional<FileStamp> written;
  Status status = ReplaceFile(file, NewUserCardFileBytes(banner), &backup, g.files, &written);
  // The version known from now on; the file made here is what the first save of the new
  // user's cards keeps as the ".BAK".
  if (status.ok()) g.cardFileVersion = written ? CardFileVersion{file, written} : CardFileVersion{};
  return status;
}

NewUserOutcome MakeNewUser(Global& g, const NewUserPlan& plan, Messages& messages) {
  if (plan.outcome != NewUserOutcome::created) return plan.outcome;
  const int freeSlot = plan.slot;
  const std::string& name = plan.name;
  const std::string section = sectionOf(freeSlot);
  if (!WriteSetting(g, section, "Name", name)) return NewUserOutcome::failed;
  g.currentUserName = name;
  WriteSetting(g, "State", "LastUser", std::to_string(freeSlot));
  g.cardFileChanged = false;
  g.cardFileName = newCardFileName(freeSlot);
  WriteSetting(g, section, "Voc", g.cardFileName);

  if (plan.useExistingCardFile) {
    g.userNumber = freeSlot;
    return NewUserOutcome::created;
  }
  const std::filesystem::path file = DataFile(g, g.cardFileName);
  if (!WriteNewUserCardFile(g, file, kNewUserBanner)) {
    warn(messages, Tr("ERR F4002: Unable to open file for writing."), file.string());
    return NewUserOutcome::failed;
  }
  // Kept safe: what is in memory now is what loading the new file gives, per-user options
  // aside: the format word and the banner decide what the next save writes, and today's
  // statistics record must exist before the first answer is counted.
  g.currentCard = nullptr;
  g.cards.ClearCards();
  g.header.formatWord = 1;
  g.header.banner = std::string(kNewUserBanner);
  g.statistics = std::make_unique<TStatistics>();
  ClearCompartmentCounts(g);
  g.header.cardCount = 0;
  BringToToday(*g.statistics, g.counters, g.header.cardCount, g.clock.Today());
  g.userNumber = freeSlot;
  return NewUserOutcome::created;
}

void DeleteUser(Global& g, const UserLines& lines, std::optional<std::size_t> selected,
                Messages& messages) {
  if (!selected || *selected >= lines.size()) return;
  const std::string name = lines[*selected].name;
  if (name.empty()) return;
  const int answer = messages.Show(FillIn(Tr("Delete user %1 ?"), {name}), kApplicationName,
                                   MessageIcon::exclamation, MessageButtons::okCancel);
  if (answer == kAnswerCancel) return;
  if (name == g.currentUserName) g.currentUserName.clear();
  // The slots are read once, before the one write that ends the walk.
  const SettingsSnapshot settings(g);
  for (int slot = 0; slot < kUserSlots; ++slot) {
    if (slotName(settings, slot) != name) continue;
    WriteSetting(g, sectionOf(slot), "Name", "");
    WriteSetting(g, sectionOf(slot), "Voc", "");
    WriteSetting(g, "State", "LastUser", "0");
    break;
  }
}

}  // namespace vocanto
