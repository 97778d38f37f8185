// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up and shutdown of the program without its windows: the installation values, the
// settings, the current user and his card file, and the moments the card file is saved.
// Whatever asks or tells the learner goes through Messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/user_card_file.h"
#include "platform/translation.h"
#include "state/settings.h"

namespace vocanto {

class Global;
class Messages;
struct InstallationValues;

// Fills the cycle table and the current user (name, number, card file name, first direction)
// from the settings file. The card file name is the user's own (UserCardFileName). False when
// the settings file is there but cannot be read (reported): nothing is known of the users.
bool LoadUserState(Global& global, Messages& messages);

// The repetition cycles of compartments 1..4 when the settings name none, in days.
inline constexpr std::int32_t kDefaultCycles[] = {1, 3, 7, 14};

// The cycle table alone, from a settings file (the defaults where it names none or cannot be
// read): what vocanto-cli takes from the settings beside a card file.
void LoadCycles(Global& global, const SettingsSnapshot& settings);

inline constexpr std::string_view kSettingsUnreadableAdvice =
    N_("Vocanto ends so that your users and their cards are not taken for a first start. Check "
       "the file (its permissions, the disk), then start Vocanto again.");

// The frame's caption: "Vocanto   -   User:   " and the user's name.
std::string MainCaption(const Global& global);

// Start-up after the shared state exists: installation values, settings, days off, the
// first-start new-user dialog (when no user is current), the card file. False when the
// installation is incomplete, the settings file cannot be read, or the card file is there but
// cannot be read and the learner does not go on without saving: the message has been shown
// and the program ends.
// The card file is taken from `ahead` when that read it.
bool StartUp(Global& global, const InstallationValues& installation, Messages& messages,
             const std::function<void()>& firstStartNewUser, CardFileReadAhead* ahead = nullptr);

// The card file the start-up will load for the current user, as far as the settings of
// `installation` tell without asking or changing anything; an empty path when they do not (no
// current user, a card file name that is not used as it stands). For reading ahead only: the
// load checks that it is the file it loads.
std::filesystem::path CardFileToReadAhead(const InstallationValues& installation);

// Shutdown: saves the card file when it changed. False when that save failed (reported).
bool ShutDown(Global& global, Messages& messages);
// The desktop program's shutdown save: the learner may retry a failed save or quit anyway.
// False when he quit without the save.
bool SaveBeforeQuitting(Global& global, Messages& messages);

}  // namespace vocanto
