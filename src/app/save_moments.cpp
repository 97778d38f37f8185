// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/save_moments.h"

#include "app/user_card_file.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"

namespace vocanto {

void SaveAfterCommand(Global& g, Messages& messages, CommandEnd end) {
  // Kept safe: the cards are saved when each command ends, not only at the program's end, so
  // that a logout, a signal, a crash or a power cut loses no more than the command under way.
  if (end != CommandEnd::ended || !g.cardFileChanged) return;
  SaveUserCardFile(g, g.cardFileName, messages);
}

std::string SaveBeforeEndingUnasked(Global& g) {
  const CardFileSave save = SaveUserCardFileQuietly(g);
  std::string report;
  if (!save.notice.empty()) report += save.notice + "\n";
  if (!save.status.ok()) {
    report += FillIn(Tr("The card file %1 could not be saved; it stays as it was saved last: %2"),
                     {DataFile(g, g.cardFileName).string(), save.status.message()}) +
              "\n";
  }
  return report;
}

}  // namespace vocanto
