#include "training/due_today.h"

#include "state/global.h"
#include "training/scheduling.h"

namespace vocanto {

std::vector<DueToday> CountDueToday(const Global& g) {
  // The picker asks in the foreign language for setting 1, in both for 2, else the mother tongue.
  std::vector<DueToday> counts;
  if (g.trainingLanguage == TrainingLanguage::foreign ||
      g.trainingLanguage == TrainingLanguage::both)
    counts.push_back({Direction::foreign, 0, 0});
  if (g.trainingLanguage != TrainingLanguage::foreign) counts.push_back({Direction::mother, 0, 0});
  for (std::size_t i = 0; i < g.cards.size(); ++i) {
    const TCards& card = g.cards.at(i);
    for (DueToday& count : counts) {
      if (!IsDueFirstPass(card, count.direction, g.today)) continue;
      ++count.due;
      const std::int32_t newValue =
          count.direction == Direction::foreign ? kForeignNew : kMotherNew;
      if (card.GetCompartment(Flag(count.direction)) == newValue) ++count.newWords;
    }
  }
  return counts;
}

std::string DueTodayLine(const Global& g) {
  if (g.currentUserName.empty()) return {};
  std::string line = "Due today:";
  for (const DueToday& count : CountDueToday(g)) {
    line += count.direction == Direction::foreign ? "   Foreign language " : "   Mother tongue ";
    line += std::to_string(count.due) + " (" + std::to_string(count.newWords) +
            (count.newWords == 1 ? " new word)" : " new words)");
  }
  return line;
}

}  // namespace vocanto
