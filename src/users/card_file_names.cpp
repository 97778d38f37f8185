// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "users/card_file_names.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "platform/messages.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"
#include "state/settings.h"

namespace vocanto {

namespace {

constexpr int kSlots = 10;
// Enough to tell a value that is too long from one that fits.
constexpr std::size_t kLongValueBuffer = 1024;

std::string sectionOf(int slot) {
  return "User" + std::to_string(slot);
}

bool namedByAnotherUser(const SettingsSnapshot& settings, int slot, const std::string& name) {
  for (int other = 0; other < kSlots; ++other) {
    std::string voc;
    if (other != slot && settings.read(sectionOf(other), "Voc", voc, kLongValueBuffer) &&
        voc == name)
      return true;
  }
  return false;
}

bool exists(const Global& g, const std::string& name) {
  struct stat info {};
  return g.files.LinkStatus(DataFile(g, name), info) == 0;
}

}  // namespace

std::string NewUserCardFileName(int slot) {
  return "UV" + std::to_string(100 * slot) + ".VKT";
}

std::string UserCardFileName(Global& g, const SettingsSnapshot& settings, int slot,
                             std::string_view userName, Messages& messages) {
  if (std::optional<std::string> name = ReadCardFileName(settings, sectionOf(slot)))
    return std::move(*name);
  std::string voc;
  const bool present = settings.read(sectionOf(slot), "Voc", voc, kLongValueBuffer);
  const bool tooLong = present && voc.size() > kMaxCardFileNameLength;

  // Keeping the name that was in use would make this user train on, and save into, another
  // user's cards; a name that does not fit would be read cut short, as some other file.
  std::string name;
  for (int k = 0; k < 100; ++k) {
    name = "UV" + std::to_string(100 * slot + k) + ".VKT";
    if (!namedByAnotherUser(settings, slot, name) && !exists(g, name)) break;
  }
  const bool written = static_cast<bool>(WriteSetting(g, sectionOf(slot), "Voc", name));
  if ((present && !voc.empty()) || !written) {
    const std::string user(userName), settingsFile = SettingsFilePath(g).string();
    // TRANSLATORS: %1 the user, %2 the settings file, %3 the name found there.
    std::string text;
    if (!present)
      text =
          FillIn(Tr("The card file name of the user %1 in %2 is missing."), {user, settingsFile});
    else if (voc.empty())
      text = FillIn(Tr("The card file name of the user %1 in %2 is empty."), {user, settingsFile});
    else if (tooLong)
      text = FillIn(Tr("The card file name of the user %1 in %2, \"%3\", is longer than %4 "
                       "characters."),
                    {user, settingsFile, voc, std::to_string(kMaxCardFileNameLength)});
    else if (IsPlainFileName(voc))
      text =
          FillIn(Tr("The card file name of the user %1 in %2, \"%3\", names one of Vocanto's own "
                    "files."),
                 {user, settingsFile, voc});
    else
      text =
          FillIn(Tr("The card file name of the user %1 in %2, \"%3\", is not a plain file name."),
                 {user, settingsFile, voc});
    text += " ";
    text += written
                ? FillIn(Tr("The user's cards are kept in %1 from now on."), {name})
                : FillIn(Tr("The user's cards are kept in %1, but the settings file could not be "
                            "changed to say so."),
                         {name});
    messages.Show(text, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
  return name;
}

}  // namespace vocanto
