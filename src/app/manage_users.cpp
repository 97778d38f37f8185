// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/manage_users.h"

#include <sys/stat.h>

#include <filesystem>

#include "app/startup.h"
#include "app/user_card_file.h"
#include "platform/kept_copies.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"
#include "store/card_file.h"
#include "users/card_file_names.h"

namespace vocanto {

namespace {

// What a card file of the new user's name already holds: nothing when it is not there, or is
// a whole file without cards (a new user's file whose user was lost: it may be replaced).
struct CardsThere {
  bool there = false;
  std::string what;  // ", with 1,234 cards" or why it could not be read whole
};

CardsThere cardsThere(FileSystem& files, const std::filesystem::path& file) {
  CardsThere found;
  std::string bytes;
  const Status read = ReadWholeFile(file, bytes, files);
  // Something that is no file at all cannot be written over either; the write says so.
  if (read.kind() == Status::Kind::notFound || read.kind() == Status::Kind::notAFile) return found;
  found.there = true;
  if (!read.ok()) {
    found.what = FillIn(Tr(" (it cannot be read: %1)"), {read.message()});
    return found;
  }
  const DecodedCardFile decoded = DecodeCardFile(bytes, CardFileHeader{});
  if (decoded.status.ok() && decoded.cards.IsEmpty()) {
    found.there = false;
    return found;
  }
  const std::string count = WithThousands(decoded.cards.Size());
  if (decoded.status.ok())
    found.what =
        FillIn(decoded.cards.Size() == 1 ? Tr(", with %1 card") : Tr(", with %1 cards"), {count});
  else
    found.what = FillIn(decoded.cards.Size() == 1 ? Tr(", with %1 card that could be read")
                                                  : Tr(", with %1 cards that could be read"),
                        {count});
  return found;
}

bool isThere(FileSystem& files, const std::filesystem::path& file) {
  struct stat info {};
  return files.LinkStatus(file, info) == 0;
}

// The first name a kept copy of `file` may take.
std::filesystem::path freeCopyName(FileSystem& files, const std::filesystem::path& file,
                                   std::string_view suffix) {
  for (int number = 0;; ++number) {
    const std::filesystem::path name = KeptCopyName(file, suffix, number);
    if (!isThere(files, name) || number > 1000) return name;
  }
}

}  // namespace

NewUserOutcome CreateUser(Global& g, std::string_view typed, Messages& messages) {
  NewUserPlan plan = PlanNewUser(g, typed, messages);
  if (plan.outcome != NewUserOutcome::created) return plan.outcome;
  // Kept safe: when the cards in memory cannot be saved, they stay, and so does everything else.
  if (g.cardFileChanged && !g.cardFileName.empty() &&
      !SaveUserCardFile(g, g.cardFileName, messages)) {
    return NewUserOutcome::failed;
  }

  // Kept safe: a card file of the new user's name that holds cards (the usual case: the
  // settings were lost) is never replaced silently by an empty one.
  const std::filesystem::path file = DataFile(g, NewUserCardFileName(plan.slot));
  const CardsThere found = cardsThere(g.files, file);
  if (found.there) {
    const std::filesystem::path copy = freeCopyName(g.files, file, ".kept");
    const int answer =
        // TRANSLATORS: %1 the card file, %2 what it holds (", with 12 cards"), %3 the user,
        // %4 the name of the copy.
        messages.Show(
            FillIn(Tr("The card file %1 is already there%2. Are these %3's cards?\n\nWith "
                      "\"Yes\" %3 learns with them. With \"No\" %3 starts with no cards, "
                      "and the file is kept as %4."),
                   {file.string(), found.what, plan.name, copy.filename().string()}),
            kApplicationName, MessageIcon::question, MessageButtons::yesNo);
    if (answer == kAnswerYes) {
      plan.useExistingCardFile = true;
    } else {
      const std::filesystem::path backup = BackupPathOf(file);
      const bool backupThere = isThere(g.files, backup);
      // The new file's save rotates the old one into the ".BAK": both are kept.
      std::filesystem::path kept;
      Status keptStatus = KeepCopy(file, ".kept", kept, g.files);
      if (keptStatus.ok() && backupThere) {
        std::filesystem::path keptBackup;
        keptStatus = KeepCopy(backup, ".kept", keptBackup, g.files);
      }
      if (!keptStatus.ok()) {
        messages.Show(FillIn(Tr("The card file %1 could not be kept: %2. The new user is not "
                                "created."),
                             {file.string(), keptStatus.message()}),
                      kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
        return NewUserOutcome::failed;
      }
    }
  }
  const NewUserOutcome made = MakeNewUser(g, plan, messages);
  if (made != NewUserOutcome::created) return made;
  if (plan.useExistingCardFile) {
    LoadUserCardFile(g, messages);
  } else {
    // What was known of the previous user's card file says nothing of the new one.
    g.cardFileNotRead.clear();
    g.keepBackupOnNextSave = false;
  }
  return made;
}

void ManageUsers(Global& g, UserDialogs& dialogs, Messages& messages) {
  // The user whose cards are in memory.
  std::int32_t loadedNumber = g.userNumber;
  std::string loadedFile = g.cardFileName;

  for (bool choosing = true; choosing;) {
    switch (dialogs.RunUsers()) {
      case UserDialogEnd::ok:
        dialogs.SetCaption(MainCaption(g));
        choosing = false;
        break;
      case UserDialogEnd::cancelled:
        return;
      case UserDialogEnd::newUser: {
        const std::int32_t before = g.userNumber;
        if (dialogs.RunNewUser() != UserDialogEnd::ok) {
          choosing = false;
          break;
        }
        dialogs.SetCaption(MainCaption(g));
        // A user was created: his (empty) cards are the ones in memory now.
        if (g.userNumber != before) {
          loadedNumber = g.userNumber;
          loadedFile = g.cardFileName;
        }
        break;
      }
      case UserDialogEnd::deleteUser:
        if (dialogs.RunDelete() != UserDialogEnd::ok) {
          choosing = false;
          break;
        }
        dialogs.SetCaption(MainCaption(g));
        break;
      case UserDialogEnd::other:
        break;
    }
  }

  if (g.userNumber != loadedNumber) {
    dialogs.SetWaitCursor(true);
    SwitchCardFile(g, loadedFile, messages);
    dialogs.SetWaitCursor(false);
  }
}

}  // namespace vocanto
