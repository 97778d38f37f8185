// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The moments the desktop program saves the current user's cards besides its end and a user
// switch: whenever a command ends, and when the program has to end without asking (the
// desktop session ends, a signal asks it to end). Between two of them the learner can lose
// only what the command under way has done.
#pragma once

#include <string>

namespace vocanto {

class Global;
class Messages;

// How a command of the desktop program ended, as far as the save after it goes.
enum class CommandEnd {
  ended,        // what it changed is saved now
  savedItself,  // it saved (or tried to, and told the learner why not) at its own end: New
                // words, Manage users
};

// When a command ends: saves the current user's cards when they changed (a training or learning
// run, words from a dictionary, an import, edits, an option dialog's OK, a moved character
// bar, ...). A failing save is told as at the program's end (which file, why) and the learner
// goes on: the cards stay in memory, marked changed, for the next save moment.
void SaveAfterCommand(Global& global, Messages& messages, CommandEnd end);

// The save of a program that ends without a window to ask in: saves the current user's cards
// when they changed, as "Quit" does, but asks nothing. What standard error is to say comes
// back, one line each: a version of the card file kept because another program had changed
// it, and why the save failed (the file on disk then stays as it was). Empty when all went well.
std::string SaveBeforeEndingUnasked(Global& global);

}  // namespace vocanto
