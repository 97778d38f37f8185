// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sync/card_file_merge.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/fill_in.h"
#include "platform/translation.h"

namespace vocanto {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

struct TextKey {
  std::string_view foreign;
  std::string_view mother;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

// Card texts are short: eight bytes at a time, mixed by multiplication.
std::uint64_t hashText(std::string_view text, std::uint64_t h) {
  constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ULL;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, text.data() + i, text.size() - i);
  h = (h ^ tail ^ (static_cast<std::uint64_t>(text.size()) << 56)) * kMul;
  return h ^ (h >> 32);
}

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const noexcept {
    return hashText(key.mother, hashText(key.foreign, 0x51ed270b27d3a7c1ULL));
  }
};

// The groups of cards with the same two texts: an open-addressing table of group numbers,
// sized for every card of every side (no rehashing, no node per entry).
class TextGroups {
 public:
  explicit TextGroups(std::size_t cards) {
    std::size_t size = 16;
    while (size < cards * 2) size <<= 1;
    slots_.assign(size, kEmpty);
    mask_ = size - 1;
    keys_.reserve(cards);
  }
  // Asks the memory for the slot a later Find of this hash looks at first.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  // The group of a key with its hash, a new one when it is new.
  std::uint32_t Find(const TextKey& key, std::uint64_t hash) {
    // A slot holds the hash's upper half beside the group, so that most other keys are passed
    // without looking at their texts.
    const std::uint64_t tag = hash & ~std::uint64_t{0xffffffff};
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const std::uint64_t slot = slots_[i];
      if (slot == kEmpty) {
        const auto g = static_cast<std::uint32_t>(keys_.size());
        slots_[i] = tag | g;
        keys_.push_back(key);
        return g;
      }
      const auto g = static_cast<std::uint32_t>(slot);
      if ((slot & ~std::uint64_t{0xffffffff}) == tag && keys_[g] == key) return g;
    }
  }
  std::size_t size() const { return keys_.size(); }

 private:
  static constexpr std::uint64_t kEmpty = std::numeric_limits<std::uint64_t>::max();
  std::vector<std::uint64_t> slots_;
  std::vector<TextKey> keys_;
  std::size_t mask_ = 0;
};

enum Side : std::size_t { kBase, kOurs, kTheirs, kSides };

// The card of one position of a side: its group (the cards with its two texts) and which of
// the group it is, in list order.
struct Occurrence {
  std::uint32_t group;
  std::uint32_t nth;
};

bool sameExtraTexts(const CardTexts::All& a, const CardTexts::All& b) {
  return std::equal(a.begin() + CardTexts::kNote, a.end(), b.begin() + CardTexts::kNote);
}

bool sameExtraTexts(const TCards& a, const TCards& b) {
  return sameExtraTexts(a.GetAllTexts(), b.GetAllTexts());
}

bool sameCard(const TCards& a, const TCards& b) {
  return a.GetMotherSet() == b.GetMotherSet() && a.GetForeignSet() == b.GetForeignSet() &&
         sameExtraTexts(a, b);
}

// Both sides changed a direction (or there is no base): the lower compartment, then the
// earlier due day, then this side's.
const ScheduleSet& bothChanged(const ScheduleSet& ours, const ScheduleSet& theirs) {
  const std::int32_t o = CompartmentNumber(ours.compartment);
  const std::int32_t t = CompartmentNumber(theirs.compartment);
  if (o != t) return t < o ? theirs : ours;
  if (ours.dueDay != theirs.dueDay) return theirs.dueDay < ours.dueDay ? theirs : ours;
  return ours;
}

const ScheduleSet& mergeSet(const ScheduleSet* base, const ScheduleSet& ours,
                            const ScheduleSet& theirs, bool& fromTheirs) {
  fromTheirs = false;
  if (ours == theirs) return ours;
  if (base != nullptr && ours == *base) {
    fromTheirs = true;
    return theirs;
  }
  if (base != nullptr && theirs == *base) return ours;
  const ScheduleSet& won = bothChanged(ours, theirs);
  fromTheirs = &won == &theirs;
  return won;
}

template <typename T>
const T& pick(const T* base, const T& ours, const T& theirs) {
  if (base != nullptr && ours == *base) return theirs;
  return ours;
}

CardFileHeader mergeHeader(const CardFileHeader* b, const CardFileHeader& o,
                           const CardFileHeader& t) {
  CardFileHeader h = o;
  if (b == nullptr) return h;
  h.formatWord = pick(&b->formatWord, o.formatWord, t.formatWord);
  h.banner = pick(&b->banner, o.banner, t.banner);
  h.motherFont = pick(&b->motherFont, o.motherFont, t.motherFont);
  h.foreignFont = pick(&b->foreignFont, o.foreignFont, t.foreignFont);
  h.motherLayoutName = pick(&b->motherLayoutName, o.motherLayoutName, t.motherLayoutName);
  h.foreignLayoutName = pick(&b->foreignLayoutName, o.foreignLayoutName, t.foreignLayoutName);
  h.barDefinition = pick(&b->barDefinition, o.barDefinition, t.barDefinition);
  h.barOffsetX = pick(&b->barOffsetX, o.barOffsetX, t.barOffsetX);
  h.barOffsetY = pick(&b->barOffsetY, o.barOffsetY, t.barOffsetY);
  h.stripFlag = pick(&b->stripFlag, o.stripFlag, t.stripFlag);
  h.barSwitchedOn = pick(&b->barSwitchedOn, o.barSwitchedOn, t.barSwitchedOn);
  h.learningDelay = pick(&b->learningDelay, o.learningDelay, t.learningDelay);
  h.trainingLanguage = pick(&b->trainingLanguage, o.trainingLanguage, t.trainingLanguage);
  h.lastTrainingKind = pick(&b->lastTrainingKind, o.lastTrainingKind, t.lastTrainingKind);
  for (std::size_t i = 0; i < h.reservedTexts.size(); ++i)
    h.reservedTexts[i] = pick(&b->reservedTexts[i], o.reservedTexts[i], t.reservedTexts[i]);
  return h;
}

std::int32_t clamped(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t clampedSum(std::int64_t a, std::int64_t b) {
  return clamped(a + b);
}

// The day records of a file by their date (Julian day); unused records and dates that are no
// calendar date are left out. A program that ran since the day before opens a second record of
// a date another machine's file already held: the counts of both are that day's.
std::map<std::int64_t, DayRecord> byDate(const TStatistics* statistics) {
  std::map<std::int64_t, DayRecord> records;
  if (statistics == nullptr) return records;
  for (const DayRecord& r : statistics->days) {
    if (r.day == 0 || !IsValidDate(r.year, r.month, r.day)) continue;
    const auto [at, added] = records.try_emplace(JulianDay(r.year, r.month, r.day), r);
    if (added) continue;
    DayRecord& day = at->second;
    for (std::size_t c = 0; c < 4; ++c) {
      day.answered[c] = clampedSum(day.answered[c], r.answered[c]);
      day.right[c] = clampedSum(day.right[c], r.right[c]);
    }
    day.newToday = clampedSum(day.newToday, r.newToday);
  }
  return records;
}

// The counted fields of a record: answered 1..4, right 1..4, new today.
constexpr std::size_t kCounts = 9;
std::int32_t& countOf(DayRecord& r, std::size_t i) {
  return i < 4 ? r.answered[i] : i < 8 ? r.right[i - 4] : r.newToday;
}
std::int64_t countOf(const DayRecord* r, std::size_t i) {
  if (r == nullptr) return 0;
  return i < 4 ? r->answered[i] : i < 8 ? r->right[i - 4] : r->newToday;
}

std::unique_ptr<TStatistics> mergeStatistics(const CardFileSide* base, const CardFileSide& ours,
                                             const CardFileSide& theirs, std::int64_t& answers) {
  answers = 0;
  if (ours.statistics == nullptr && theirs.statistics == nullptr) return nullptr;
  const auto b = byDate(base != nullptr ? base->statistics : nullptr);
  const auto o = byDate(ours.statistics);
  const auto t = byDate(theirs.statistics);
  std::vector<std::int64_t> dates;
  for (const auto& entry : o) dates.push_back(entry.first);
  for (const auto& entry : t)
    if (!o.contains(entry.first)) dates.push_back(entry.first);
  std::sort(dates.begin(), dates.end(), std::greater<>());
  if (dates.size() > TStatistics::kDays) dates.resize(TStatistics::kDays);

  auto merged = std::make_unique<TStatistics>();
  merged->reserved =
      ours.statistics != nullptr ? ours.statistics->reserved : theirs.statistics->reserved;
  const auto find = [](const auto& records, std::int64_t date) -> const DayRecord* {
    const auto found = records.find(date);
    return found == records.end() ? nullptr : &found->second;
  };
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const DayRecord* br = find(b, dates[i]);
    const DayRecord* orr = find(o, dates[i]);
    const DayRecord* tr = find(t, dates[i]);
    DayRecord& m = merged->days[i];
    m = orr != nullptr ? *orr : *tr;  // the date, the stock and the total; the counts follow
    for (std::size_t c = 0; c < kCounts; ++c) {
      const std::int64_t bv = countOf(br, c), ov = countOf(orr, c), tv = countOf(tr, c);
      std::int64_t came = 0;  // what the other side added to the day
      if (base == nullptr) {
        countOf(m, c) = clamped(std::max(ov, tv));
        came = tv - ov;
      } else {
        // A side without the date has rolled it out: it added nothing to it.
        const std::int64_t dO = orr != nullptr ? ov - bv : 0;
        const std::int64_t dT = tr != nullptr ? tv - bv : 0;
        countOf(m, c) = clamped(bv + dO + dT);
        came = dT;
      }
      if (c < 4 && came > 0) answers += came;
    }
  }
  return merged;
}

// A count as the messages show it: 1234567 as "1,234,567".
std::string withThousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

}  // namespace

CardFileSide SideOf(const DecodedCardFile& file) {
  return CardFileSide{file.header, file.statisticsAnnounced ? file.statistics.get() : nullptr,
                      file.cards};
}

std::string MergeSummaryText(const MergeSummary& summary) {
  const std::string answers = withThousands(static_cast<std::size_t>(summary.answers));
  const std::string cards = withThousands(summary.newCards);
  const bool oneAnswer = summary.answers == 1;
  const bool oneCard = summary.newCards == 1;
  if (oneAnswer && oneCard)
    return FillIn(Tr("%1 answer and %2 new card from the other copy."), {answers, cards});
  if (oneAnswer)
    return FillIn(Tr("%1 answer and %2 new cards from the other copy."), {answers, cards});
  if (oneCard)
    return FillIn(Tr("%1 answers and %2 new card from the other copy."), {answers, cards});
  return FillIn(Tr("%1 answers and %2 new cards from the other copy."), {answers, cards});
}

MergedCardFile MergeCardFiles(const CardFileSide* base, const CardFileSide& ours,
                              const CardFileSide& theirs, const Date& today) {
  MergedCardFile result;
  MergeSummary& summary = result.summary;
  summary.threeWay = base != nullptr;
  const CardFileSide* sides[kSides] = {base, &ours, &theirs};

  // Every card's group and which of its group it is, on each side. The keys' hashes are
  // computed for the sides side by side.
  std::vector<std::uint64_t> hashes[kSides];
  {
    const auto hashSide = [&](std::size_t s) {
      if (sides[s] == nullptr) return;
      const TList& cards = sides[s]->cards;
      hashes[s].resize(cards.Size());
      for (std::size_t p = 0; p < cards.Size(); ++p) {
        const TCards& card = cards.At(p);
        hashes[s][p] = TextKeyHash{}(TextKey{card.GetForeignText(), card.GetMotherText()});
      }
    };
    std::thread other([&] { hashSide(kTheirs); });
    hashSide(kOurs);
    hashSide(kBase);
    other.join();
  }
  std::size_t total = 0;
  for (const CardFileSide* side : sides)
    if (side != nullptr) total += side->cards.Size();
  TextGroups groups(total);
  std::vector<std::uint32_t> width;  // the most cards of a group on one side
  std::vector<Occurrence> occurrences[kSides];
  {
    std::vector<std::uint32_t> seen[kSides];
    for (std::size_t s = 0; s < kSides; ++s) {
      if (sides[s] == nullptr) continue;
      const TList& cards = sides[s]->cards;
      occurrences[s].resize(cards.Size());
      seen[s].reserve(total);
      constexpr std::size_t kAhead = 16;
      for (std::size_t p = 0; p < cards.Size(); ++p) {
        if (p + kAhead < cards.Size()) groups.Prefetch(hashes[s][p + kAhead]);
        const TCards& card = cards.At(p);
        const std::uint32_t g =
            groups.Find(TextKey{card.GetForeignText(), card.GetMotherText()}, hashes[s][p]);
        if (g >= width.size()) width.resize(g + 1, 0);
        if (g >= seen[s].size()) seen[s].resize(width.size(), 0);
        const std::uint32_t nth = seen[s][g]++;
        occurrences[s][p] = Occurrence{g, nth};
        width[g] = std::max(width[g], nth + 1);
      }
    }
  }
  // One slot for each matched card: a group's slots follow each other.
  std::vector<std::uint32_t> firstSlot(width.size() + 1, 0);
  for (std::size_t g = 0; g < width.size(); ++g) firstSlot[g + 1] = firstSlot[g] + width[g];
  const std::size_t slots = firstSlot.back();
  std::vector<std::uint32_t> at[kSides];
  for (std::size_t s = 0; s < kSides; ++s) {
    if (sides[s] == nullptr) continue;
    at[s].assign(slots, kNone);
    for (std::size_t p = 0; p < occurrences[s].size(); ++p) {
      const Occurrence& occurrence = occurrences[s][p];
      at[s][firstSlot[occurrence.group] + occurrence.nth] = static_cast<std::uint32_t>(p);
    }
  }
  const auto cardOf = [&](std::size_t s, std::size_t slot) -> const TCards* {
    if (sides[s] == nullptr || at[s][slot] == kNone) return nullptr;
    return &sides[s]->cards.At(at[s][slot]);
  };
  const auto keep = [&](std::size_t slot) {
    const TCards* b = cardOf(kBase, slot);
    const TCards* o = cardOf(kOurs, slot);
    const TCards* t = cardOf(kTheirs, slot);
    if (o != nullptr && t != nullptr) return true;
    if (b == nullptr) return o != nullptr || t != nullptr;  // added on one side
    // Removed on one side: kept when the other trained or edited it.
    if (o != nullptr) return !sameCard(*o, *b);
    if (t != nullptr) return !sameCard(*t, *b);
    return false;
  };

  // The merged cards in this side's order, then the other side's cards this side has not.
  std::vector<std::uint32_t> order;
  order.reserve(ours.cards.Size() + theirs.cards.Size() / 8 + 16);
  for (std::size_t p = 0; p < occurrences[kOurs].size(); ++p) {
    const Occurrence& occurrence = occurrences[kOurs][p];
    const std::uint32_t slot = firstSlot[occurrence.group] + occurrence.nth;
    if (keep(slot)) {
      order.push_back(slot);
    } else {
      ++summary.removedCards;
    }
  }
  for (std::size_t p = 0; p < occurrences[kTheirs].size(); ++p) {
    const Occurrence& occurrence = occurrences[kTheirs][p];
    const std::uint32_t slot = firstSlot[occurrence.group] + occurrence.nth;
    if (at[kOurs][slot] != kNone || !keep(slot)) continue;
    order.push_back(slot);
    if (cardOf(kBase, slot) == nullptr) ++summary.newCards;
  }

  TList& cards = result.file.cards;
  cards.Reserve(order.size());
  DecodedCardFile::ValueCounts& counts = result.file.valueCounts;
  // The list grows at its front: the last card first.
  for (std::size_t i = order.size(); i-- > 0;) {
    const std::uint32_t slot = order[i];
    const TCards* b = cardOf(kBase, slot);
    const TCards* o = cardOf(kOurs, slot);
    const TCards* t = cardOf(kTheirs, slot);
    TCards& card = cards.AddBlankCard();
    ScheduleSet mother, foreign;
    if (o != nullptr && t != nullptr) {
      bool m = false, f = false;
      const ScheduleSet bm = b != nullptr ? b->GetMotherSet() : ScheduleSet{};
      const ScheduleSet bf = b != nullptr ? b->GetForeignSet() : ScheduleSet{};
      mother = mergeSet(b != nullptr ? &bm : nullptr, o->GetMotherSet(), t->GetMotherSet(), m);
      foreign = mergeSet(b != nullptr ? &bf : nullptr, o->GetForeignSet(), t->GetForeignSet(), f);
      const CardTexts::All ot = o->GetAllTexts();
      bool textsFromTheirs = false;
      CardTexts::All tt;
      if (b != nullptr) {
        const CardTexts::All bt = b->GetAllTexts();
        tt = t->GetAllTexts();
        textsFromTheirs = sameExtraTexts(ot, bt) && !sameExtraTexts(tt, bt);
      }
      card.SetAllTexts(textsFromTheirs ? tt : ot, &cards.GetTextArena());
      if (m || f || textsFromTheirs) ++summary.changedCards;
    } else {
      const TCards& only = o != nullptr ? *o : *t;
      card.SetAllTexts(only.GetAllTexts(), &cards.GetTextArena());
      only.GetSets(mother, foreign);
    }
    card.SetSets(mother, foreign);
    ++counts[0][static_cast<std::size_t>(std::clamp(mother.compartment, 0, 11))];
    ++counts[1][static_cast<std::size_t>(std::clamp(foreign.compartment, 0, 11))];
  }
  DecodedCardFile& file = result.file;
  file.status = Status();
  file.header = mergeHeader(base != nullptr ? &base->header : nullptr, ours.header, theirs.header);
  file.header.cardCount = static_cast<std::int32_t>(
      std::min<std::size_t>(cards.Size(), std::numeric_limits<std::int32_t>::max()));
  file.spareFont = file.header.motherFont;
  file.spareLayoutName = file.header.motherLayoutName;
  file.layoutNamesRead = true;
  file.statistics = mergeStatistics(base, ours, theirs, summary.answers);
  file.statisticsAnnounced = file.statistics != nullptr && (file.header.formatWord & 2) == 0;
  if (!file.statisticsAnnounced) file.statistics.reset();
  if (file.statistics != nullptr) {
    // Today's record holds the stock of the merged cards, as a record opened today would.
    const std::int64_t todayDate = JulianDay(today.year, today.month, today.day);
    for (DayRecord& r : file.statistics->days) {
      if (r.day == 0 || JulianDay(r.year, r.month, r.day) != todayDate) continue;
      const auto n = [&](std::size_t value) {
        return static_cast<std::int32_t>(counts[0][value] + counts[1][value]);
      };
      r.stock = {n(0) + n(6) + n(1) + n(7), n(2) + n(8), n(3) + n(9), n(4) + n(10), n(5) + n(11)};
      r.total = file.header.cardCount;
      break;
    }
  }
  return result;
}

int ChooseBase(const std::vector<CardFileSide>& candidates, const CardFileSide& ours,
               const CardFileSide& theirs) {
  const auto o = byDate(ours.statistics);
  const auto t = byDate(theirs.statistics);
  // How many cards of each pair of texts a side holds.
  using Counts = std::unordered_map<TextKey, std::uint32_t, TextKeyHash>;
  const auto countCards = [](const TList& cards) {
    Counts counts;
    counts.reserve(cards.Size());
    for (std::size_t p = 0; p < cards.Size(); ++p)
      ++counts[TextKey{cards.At(p).GetForeignText(), cards.At(p).GetMotherText()}];
    return counts;
  };
  const Counts oc = countCards(ours.cards);
  const Counts tc = countCards(theirs.cards);
  int chosen = -1;
  std::size_t fewestMissing = 0;
  std::int64_t most = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    bool below = true;
    std::int64_t answers = 0;
    for (const auto& [date, record] : byDate(candidates[i].statistics)) {
      for (const auto* side : {&o, &t}) {
        const auto at = side->find(date);
        static const DayRecord kNothing{};
        // A side whose records are all in use may have rolled the day out; otherwise it never
        // had the day's answers.
        if (at == side->end() && side->size() >= TStatistics::kDays) continue;
        const DayRecord& r = at == side->end() ? kNothing : at->second;
        for (std::size_t c = 0; c < 4; ++c)
          below = below && record.answered[c] <= r.answered[c] && record.right[c] <= r.right[c];
        below = below && record.newToday <= r.newToday;
      }
      for (std::size_t c = 0; c < 4; ++c) answers += record.answered[c];
      answers += record.newToday;
    }
    if (!below) continue;
    // Cards are seldom removed: a version with cards that neither side still holds is more
    // likely one that went apart from the other side than one both came from.
    std::size_t missing = 0;
    for (const auto& [key, n] : countCards(candidates[i].cards)) {
      for (const Counts* side : {&oc, &tc}) {
        const auto at = side->find(key);
        const std::uint32_t held = at == side->end() ? 0 : at->second;
        if (held < n) missing += n - held;
      }
    }
    if (chosen < 0 || missing < fewestMissing || (missing == fewestMissing && answers > most)) {
      chosen = static_cast<int>(i);
      fewestMissing = missing;
      most = answers;
    }
  }
  return chosen;
}

}  // namespace vocanto
