// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "training/due_today.h"

#include "platform/translation.h"
#include "state/global.h"
#include "training/scheduling.h"

namespace vocanto {

std::vector<DueToday> CountDueToday(const Global& g) {
  // The picker asks in the foreign language for setting 1, in both for 2, else the mother tongue.
  std::vector<DueToday> counts;
  if (g.header.trainingLanguage == TrainingLanguage::foreign ||
      g.header.trainingLanguage == TrainingLanguage::both)
    counts.push_back({Direction::foreign, 0, 0});
  if (g.header.trainingLanguage != TrainingLanguage::foreign)
    counts.push_back({Direction::mother, 0, 0});
  const ScheduleColumns* columns = g.cards.Columns();
  if (columns == nullptr) return counts;
  // Over the list's columns: the compartment values there compare as the cards' own do.
  const std::size_t n = g.cards.Size();
  for (DueToday& count : counts) {
    const std::size_t d = DirectionIndex(count.direction);
    const DayNumber* days = columns->dueDay[d];
    const std::int8_t* values = columns->compartment[d];
    const std::int32_t newValue = count.direction == Direction::foreign ? kForeignNew : kMotherNew;
    std::size_t due = 0, newWords = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t value = values[i];
      if (!IsDueFirstPass(value, days[i], count.direction, g.today)) continue;
      ++due;
      if (value == newValue) ++newWords;
    }
    count.due += due;
    count.newWords += newWords;
  }
  return counts;
}

std::string DueTodayLine(const Global& g) {
  if (g.currentUserName.empty()) return {};
  std::string line = Tr("Due today:");
  for (const DueToday& count : CountDueToday(g)) {
    const std::string due = std::to_string(count.due), fresh = std::to_string(count.newWords);
    // TRANSLATORS: %1 the cards due, %2 the new words among them.
    const char* pattern = count.direction == Direction::foreign
                              ? (count.newWords == 1 ? N_("   Foreign language %1 (%2 new word)")
                                                     : N_("   Foreign language %1 (%2 new words)"))
                              : (count.newWords == 1 ? N_("   Mother tongue %1 (%2 new word)")
                                                     : N_("   Mother tongue %1 (%2 new words)"));
    line += FillIn(Tr(pattern), {due, fresh});
  }
  return line;
}

}  // namespace vocanto
