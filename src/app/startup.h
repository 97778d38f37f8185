// Start-up and shutdown of the program without its windows: the installation values, the
// settings, the current user and his card file, and the moments the card file is saved.
// Whatever asks or tells the learner goes through Messages.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "store/card_file.h"

namespace vocanto {

class Global;
class Messages;
struct InstallationValues;

inline constexpr std::string_view kSettingsFileName = "lexo.ini";

// A file of the data directory: the directory, "/", the name.
std::filesystem::path DataFile(const Global& global, std::string_view name);

// A name that can safely be joined to the data directory: no directory part, not "." or "..".
bool IsPlainFileName(std::string_view name);

// Fills the cycle table and the current user (name, number, card file name, first direction)
// from the settings file. The card file name is the user's own (UserCardFileName). False when
// the settings file is there but cannot be read (reported): nothing is known of the users.
bool LoadUserState(Global& global, Messages& messages);

inline constexpr std::string_view kSettingsUnreadableAdvice =
    "Vocanto ends so that your users and their cards are not taken for a first start. Check the "
    "file (its permissions, the disk), then start Vocanto again.";

// Loads the current user's card file. A load that was not whole is reported (the file, how many
// of the announced cards came back, why), the card file and its ".BAK" are first kept as copies
// that no save touches (NAME.damaged, NAME.damaged.1, ... and BAKNAME.kept, ...), and when a
// ".BAK" is there the learner may load it instead; the next save leaves the ".BAK" as it is. A
// card file that is there but cannot be read is reported and never saved over.
CardFileLoad LoadUserCardFile(Global& global, Messages& messages);

// Saves the cards in memory under a card file name of the data directory; a failure is
// reported and the card file changed flag stays set.
bool SaveUserCardFile(Global& global, std::string_view cardFileName, Messages& messages);

// Saves like SaveUserCardFile; when that fails the learner may try again, or give up (`ifNot`
// says what giving up means). False when given up.
bool SaveUserCardFileOrGiveUp(Global& global, std::string_view cardFileName, Messages& messages,
                              std::string_view ifNot);

// After the current user changed: saves the previous user's cards when they changed (the
// learner may retry a save that fails, or give the changes up), then loads the current user's
// and clears the changed flag.
void SwitchCardFile(Global& global, std::string_view previousCardFileName, Messages& messages);

// The frame's caption: "Vocanto   -   User:   " and the user's name.
std::string MainCaption(const Global& global);

// Start-up after the shared state exists: installation values, settings, days off, the
// first-start new-user dialog (when no user is current), the card file. False when the
// installation is incomplete, the settings file cannot be read, or the card file is there but
// cannot be read and the learner does not go on without saving: the message has been shown
// and the program ends.
bool StartUp(Global& global, const InstallationValues& installation, Messages& messages,
             const std::function<void()>& firstStartNewUser);

// Shutdown: saves the card file when it changed. False when that save failed (reported).
bool ShutDown(Global& global, Messages& messages);
// The desktop program's shutdown save: the learner may retry a failed save or quit anyway.
// False when he quit without the save.
bool SaveBeforeQuitting(Global& global, Messages& messages);

}  // namespace vocanto
