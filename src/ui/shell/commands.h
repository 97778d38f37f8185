// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's commands: menu 20000, and what each does to the animation timer.
#pragma once

#include <array>

#include "platform/translation.h"

namespace vocanto {

// Ties each command id to its menu texts and to what running it does to the animation. The main
// frame walks the table once to build its menu bar, and RunCommand later finds the row again by id
// through FindCommand. Of the three policies RunCommand tests only for paused, which stops the
// timer before the command and restarts it afterwards; the other two leave the timer alone there.
// Quit goes another way: it closes the window before any row is looked up.
enum class TimerPolicy { paused, keepsRunning, untouched };

// The texts are untranslated literals marked with N_; they are translated when the menu is built,
// so the table itself can be constant.
struct Command {
  int id;
  // Null for a command without a menu item; such a row is skipped when the menus are built but can
  // still be run by its id.
  const char* menu;  // "&" marks the access key
  const char* item;
  TimerPolicy timer;
  bool separatorBefore;
};

// The numbers do not set the menu order: kQuit is the largest and still stands second. They must
// differ from one another, since actions are kept and found by them.
inline constexpr int kManageUsers = 20002, kQuit = 24310, kNewWords = 20010, kEditWords = 20011,
                     kFromDictionary = 20013, kCompartment5To1 = 20012, kLearnNew = 20021,
                     kLearnWrong = 20022, kTrainingLanguage = 20034, kWrittenTrainingCmd = 20031,
                     kOralTrainingCmd = 20032, kTrainingResults = 20040, kCardInventory = 20043,
                     kResultsChart = 20044, kLearningDelay = 20062, kFontsKeyboards = 20064,
                     kCharacterBar = 20063, kCardfileImport = 20060, kCardfileExport = 20061,
                     kHelpContents = 20051, kUsingHelp = 20052, kInfo = 20050;
// The Learn picture button: a learning run of new and wrong cards; no menu item.
inline constexpr int kLearnBoth = 1;

// The order of the rows is the order on screen. Rows of one menu must stay next to each other,
// because a new menu is opened whenever the title differs from the row before. The array's size
// has to be changed with the rows: one too many does not compile, one too few leaves an empty row
// with id 0 and no texts.
inline constexpr std::array<Command, 23> kCommands = {{
    {kManageUsers, N_("&User"), N_("&Manage users"), TimerPolicy::paused, false},
    {kQuit, N_("&User"), N_("&Quit"), TimerPolicy::untouched, false},
    {kNewWords, N_("&Enter words"), N_("&New words"), TimerPolicy::paused, false},
    {kEditWords, N_("&Enter words"), N_("Edi&t words"), TimerPolicy::paused, false},
    {kFromDictionary, N_("&Enter words"), N_("from &Dictionary"), TimerPolicy::paused, false},
    {kCompartment5To1, N_("&Enter words"), N_("&Compartment 5 -> compartment 1"),
     TimerPolicy::paused, false},
    {kLearnNew, N_("&Learn"), N_("&New words"), TimerPolicy::paused, false},
    {kLearnWrong, N_("&Learn"), N_("&Wrong last time"), TimerPolicy::paused, false},
    {kTrainingLanguage, N_("&Training"), N_("Training &Language"), TimerPolicy::paused, false},
    {kWrittenTrainingCmd, N_("&Training"), N_("&Written training"), TimerPolicy::paused, false},
    {kOralTrainingCmd, N_("&Training"), N_("&Oral training"), TimerPolicy::paused, false},
    {kTrainingResults, N_("&Statistics"), N_("Training &results"), TimerPolicy::paused, false},
    {kCardInventory, N_("&Statistics"), N_("Card &inventory"), TimerPolicy::paused, false},
    {kResultsChart, N_("&Statistics"), N_("Results &chart"), TimerPolicy::paused, false},
    {kLearningDelay, N_("&Options"), N_("Learning &Delay"), TimerPolicy::paused, false},
    {kFontsKeyboards, N_("&Options"), N_("&Fonts && keyboards"), TimerPolicy::paused, false},
    {kCharacterBar, N_("&Options"), N_("&Character Bar"), TimerPolicy::keepsRunning, false},
    {kCardfileImport, N_("&Options"), N_("Cardfile &Import"), TimerPolicy::keepsRunning, true},
    {kCardfileExport, N_("&Options"), N_("Cardfile &Export"), TimerPolicy::keepsRunning, false},
    {kHelpContents, N_("&Help"), N_("Help &Contents"), TimerPolicy::untouched, false},
    {kUsingHelp, N_("&Help"), N_("&Using help"), TimerPolicy::untouched, false},
    {kInfo, N_("&Help"), N_("In&fo..."), TimerPolicy::paused, true},
    {kLearnBoth, nullptr, nullptr, TimerPolicy::paused, false},
}};

// Returns null for an unknown id; otherwise a pointer into the constant table, valid for the whole
// run and not to be deleted.
const Command* FindCommand(int id);

}  // namespace vocanto
