// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Merging two versions of a card file that went apart (the learner trained on two machines),
// with the version both came from when there is one. Pure: decoded files in, a decoded file
// out, plus what came in from the other side for the learner.
//
// The rules:
//  - A card is known by its foreign and mother-tongue texts; cards with the same two texts are
//    matched in their order in the list. A card added on either side is kept once. A card
//    removed on one side is removed when the other left it as it was in the base, and kept
//    when the other trained or edited it. A card with new texts is a removal and an addition.
//  - Each direction of a card (compartment value, due day, wrong-answer mark) comes from the
//    side that changed it; changed on both, the lower compartment wins (the learner failed it
//    somewhere, so it comes back sooner), then the earlier due day, then this side's. The note
//    and the reserved texts come from the side that changed them, this side's when both did.
//  - Statistics records are matched by their date. The answers, right answers and new cards
//    each side counted since the base add up; a date neither side holds any more is dropped,
//    and the newest 364 dates are kept. The stock and total of today's record are those of the
//    merged cards; of another day, this side's record's (the other's when this side has none).
//  - Header items (banner, fonts, layouts, options, character bar, reserved texts): the side
//    that changed them; both, this side's.
// Without a base every card is "added on both sides" (matched cards take the direction rule,
// unmatched ones are kept), header items are this side's, and a day's counts are the larger of
// the two sides' (the days both files share are the same days, not twice the answers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/day_number.h"
#include "store/card_file.h"
#include "store/card_list.h"
#include "store/statistics.h"

namespace vocanto {

// One version of a card file, as a merge reads it.
struct CardFileSide {
  const CardFileHeader& header;
  const TStatistics* statistics;  // null: the file has none
  const TList& cards;
};
CardFileSide SideOf(const DecodedCardFile& file);

// What the other side brought in.
struct MergeSummary {
  std::int64_t answers = 0;      // answers the other side gave since the base
  std::size_t newCards = 0;      // cards added there that are in the merge
  std::size_t changedCards = 0;  // cards of this side with a direction or text taken from there
  std::size_t removedCards = 0;  // cards removed there and so from the merge
  bool threeWay = false;
};

// "12 answers and 3 new cards from the other copy", in a sentence for the learner.
std::string MergeSummaryText(const MergeSummary& summary);

struct MergedCardFile {
  // status ok, statistics announced as the merged header's format word says, the value counts
  // of the merged cards filled in: ready to be applied as a load or encoded.
  DecodedCardFile file;
  MergeSummary summary;
};

// Merges `theirs` into `ours` (this machine's), with `base` the version both came from, or
// null. `today` is the day whose statistics record takes the merged cards' stock.
// The cards are matched and the merged list built in parts of `cardsPerPart` cards of each
// side, side by side on up to eight threads when the sides hold at least two parts' cards in
// all (0: in one part, on the calling thread); the result is the same.
inline constexpr std::size_t kCardsMergedPerPart = 4096;
MergedCardFile MergeCardFiles(const CardFileSide* base, const CardFileSide& ours,
                              const CardFileSide& theirs, const Date& today,
                              std::size_t cardsPerPart = kCardsMergedPerPart);

// Of the versions this machine kept (`candidates`, newest first), the one to merge from: among
// those whose answers, day by day, neither side has fewer of (answers are only ever added, so
// every version both came from qualifies), the one with the fewest cards that a side no longer
// holds (cards are seldom removed), then the most answers, then the newest. Its index, or -1
// when none qualifies.
int ChooseBase(const std::vector<CardFileSide>& candidates, const CardFileSide& ours,
               const CardFileSide& theirs);

}  // namespace vocanto
