// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's commands: menu 20000, and what each does to the animation timer.
#pragma once

#include <array>

namespace vocanto {

enum class TimerPolicy { paused, keepsRunning, untouched };

struct Command {
  int id;
  const char* menu;  // "&" marks the access key
  const char* item;
  TimerPolicy timer;
  bool separatorBefore;
};

inline constexpr int kManageUsers = 20002, kQuit = 24310, kNewWords = 20010, kEditWords = 20011,
                     kFromDictionary = 20013, kCompartment5To1 = 20012, kLearnNew = 20021,
                     kLearnWrong = 20022, kTrainingLanguage = 20034, kWrittenTrainingCmd = 20031,
                     kOralTrainingCmd = 20032, kTrainingResults = 20040, kCardInventory = 20043,
                     kResultsChart = 20044, kLearningDelay = 20062, kFontsKeyboards = 20064,
                     kCharacterBar = 20063, kCardfileImport = 20060, kCardfileExport = 20061,
                     kHelpContents = 20051, kUsingHelp = 20052, kInfo = 20050;
// The Learn picture button: a learning run of new and wrong cards; no menu item.
inline constexpr int kLearnBoth = 1;

inline constexpr std::array<Command, 23> kCommands = {{
    {kManageUsers, "&User", "&Manage users", TimerPolicy::paused, false},
    {kQuit, "&User", "&Quit", TimerPolicy::untouched, false},
    {kNewWords, "&Enter words", "&New words", TimerPolicy::paused, false},
    {kEditWords, "&Enter words", "Edi&t words", TimerPolicy::paused, false},
    {kFromDictionary, "&Enter words", "from &Dictionary", TimerPolicy::paused, false},
    {kCompartment5To1, "&Enter words", "&Compartment 5 -> compartment 1", TimerPolicy::paused,
     false},
    {kLearnNew, "&Learn", "&New words", TimerPolicy::paused, false},
    {kLearnWrong, "&Learn", "&Wrong last time", TimerPolicy::paused, false},
    {kTrainingLanguage, "&Training", "Training &Language", TimerPolicy::paused, false},
    {kWrittenTrainingCmd, "&Training", "&Written training", TimerPolicy::paused, false},
    {kOralTrainingCmd, "&Training", "&Oral training", TimerPolicy::paused, false},
    {kTrainingResults, "&Statistics", "Training &results", TimerPolicy::paused, false},
    {kCardInventory, "&Statistics", "Card &inventory", TimerPolicy::paused, false},
    {kResultsChart, "&Statistics", "Results &chart", TimerPolicy::paused, false},
    {kLearningDelay, "&Options", "Learning &Delay", TimerPolicy::paused, false},
    {kFontsKeyboards, "&Options", "&Fonts && keyboards", TimerPolicy::paused, false},
    {kCharacterBar, "&Options", "&Character Bar", TimerPolicy::keepsRunning, false},
    {kCardfileImport, "&Options", "Cardfile &Import", TimerPolicy::keepsRunning, true},
    {kCardfileExport, "&Options", "Cardfile &Export", TimerPolicy::keepsRunning, false},
    {kHelpContents, "&Help", "Help &Contents", TimerPolicy::untouched, false},
    {kUsingHelp, "&Help", "&Using help", TimerPolicy::untouched, false},
    {kInfo, "&Help", "In&fo...", TimerPolicy::paused, true},
    {kLearnBoth, nullptr, nullptr, TimerPolicy::paused, false},
}};

const Command* FindCommand(int id);

}  // namespace vocanto
