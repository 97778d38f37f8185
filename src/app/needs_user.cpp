// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/needs_user.h"

#include "state/global.h"

namespace vocanto {

bool HasUser(const Global& g) {
  return !g.cardFileName.empty();
}

bool UserForNewCards(const Global& g, const std::function<void()>& askForUser) {
  if (HasUser(g)) return true;
  // Kept safe: cards added without a user would be dropped at "End" and at "Quit" unsaved.
  askForUser();
  return HasUser(g);
}

}  // namespace vocanto
