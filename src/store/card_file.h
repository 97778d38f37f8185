// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's card file: header, per-user options, statistics and cards, as an object stream.
// Decoding gives the file's items as stored; encoding writes them back. What the program does
// with a decoded file (range fixes, counters, the card order, keyboard layouts) is applying it,
// elsewhere.
//
// After the stream header (3A 01 01 00 00), in this order:
//    1 format word                          word     always
//    2 card count N                         word     always
//    3 banner                               string   always
//    4 user name                            string   format word >= 4
//    5 statistics                           object   (format word AND 2) = 0
//    6 mother-tongue font                   60 bytes format word >= 4
//    7 foreign-language font                60 bytes format word >= 4
//    8 spare font (copy of 6)               60 bytes format word >= 4
//    9 mother-tongue layout name            string   format word >= 4
//   10 foreign-language layout name         string   format word >= 4
//   11 spare layout name (copy of 9)        string   format word >= 4
//   12 bar definition                       string   format word >= 4
//   13..16 bar offset x, y, strip flag, bar switched on      words, format word >= 4
//   17..19 learning delay, training language, last training kind  words, format word >= 4
//   20..24 five reserved texts              strings  format word >= 4
//   25 N card objects                                always
// A save writes the format word OR 4, so a saved file always has the extended layout.
//
// Reading tolerates damage: items 1 and 2 take what the reader gives (0 once it has failed);
// from item 3 on, header reading stops at the first item that does not come back (or a header
// string of 2000 characters or more), and what was not read keeps the value it had before
// decoding. Cards are read until the first one that does not come back whole. Statistics that
// were announced but did not come back are an empty object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "store/card_list.h"
#include "store/cards.h"
#include "store/font_record.h"
#include "store/statistics.h"

namespace vocanto {

inline constexpr std::size_t kHeaderStringBuffer = 2000;

// Which directions training asks (item 18). A damaged card file may hold another value; it is
// kept as read (and trains as the mother tongue does) until the learner chooses.
enum class TrainingLanguage : std::int32_t { mother = 0, foreign = 1, both = 2 };

// How a training run asks (item 19): the learner types the answer (written), or says it and
// judges himself (oral). A damaged card file may hold another value; it is kept as read until
// a training run sets the kind.
enum class TrainingKind : std::int32_t { written = 0, oral = 1 };

// The header items of a card file (items 1 to 24 but the statistics and the spare copies).
struct CardFileHeader {
  std::int32_t formatWord = 0;
  std::int32_t cardCount = 0;
  std::string banner;
  std::string userName;
  FontRecord motherFont = DefaultCardFont();
  FontRecord foreignFont = DefaultCardFont();
  std::string motherLayoutName;
  std::string foreignLayoutName;
  std::string barDefinition = "0";
  std::int32_t barOffsetX = 0;
  std::int32_t barOffsetY = 0;
  std::int32_t stripFlag = 0;
  std::int32_t barSwitchedOn = 0;
  std::int32_t learningDelay = 8000;  // milliseconds
  TrainingLanguage trainingLanguage = TrainingLanguage::foreign;
  TrainingKind lastTrainingKind = TrainingKind::written;
  std::array<std::string, 5> reservedTexts;
};

// A card file as decoded.
struct DecodedCardFile {
  // Ok when the whole file came back; `incomplete` when reading stopped early (what came back
  // is here, the message says why, for the learner); `unregisteredType` when the stream named a
  // class that is not registered (the reading ended there).
  Status status;
  // All that was announced came back, and only bytes after it make the file incomplete.
  bool onlyBytesLeftOver = false;
  CardFileHeader header;
  FontRecord spareFont;
  std::string spareLayoutName;
  // Both layout names were reached (whether or not a null string left one as it was).
  bool layoutNamesRead = false;
  bool statisticsAnnounced = false;
  std::unique_ptr<TStatistics> statistics;  // when announced: the file's, or an empty one
  // The cards as a list holds them after a load: each card read is put first, so the file's
  // last card is at the front. Compartment values as stored; the texts in the list's arena.
  TList cards;
  // How many parts the cards were decoded in side by side (0: one after another).
  std::size_t decodedInParts = 0;
  // How many of the cards hold each compartment value in the mother-tongue ([0]) and the
  // foreign-language ([1]) direction, counted where they were decoded (the decoder puts a value
  // outside 0 to 11 into its direction's range; one of the other direction's stays as it is).
  using ValueCounts = std::array<std::array<std::size_t, 12>, 2>;
  ValueCounts valueCounts{};
};

// Decodes a card file. Header items the file does not carry, or that do not come back, keep
// their value in `start`.
// `headerStringBuffer` is the buffer the header strings are read into (see above).
// With more than 2 * `cardsPerPart` cards, the cards of a file as the program writes it are
// decoded in parts of about `cardsPerPart` cards or more, side by side, one thread a part, up to
// eight parts and as many as the processors (0: never); the result is the same as one after
// another.
inline constexpr std::size_t kCardsDecodedPerPart = 8192;
DecodedCardFile DecodeCardFile(std::string_view bytes, CardFileHeader start,
                               std::size_t headerStringBuffer = kHeaderStringBuffer,
                               std::size_t cardsPerPart = kCardsDecodedPerPart);

// The format word a save writes: the one read, OR 4, always at least 4.
std::int32_t SavedFormatWord(std::int32_t formatWord);

// Encodes a card file: the header (its format word as SavedFormatWord, its card count ignored:
// the cards' number is written), the statistics when the format word announces them, and the
// cards of the list, front first; handed to `sink` in blocks of about `blockSize` bytes as they
// are encoded (AppendingTo(bytes) gathers them in memory). Not ok for an unregistered class,
// which the program's own objects never are, and when the sink refused a block; what the sink
// took then is no card file.
inline constexpr std::size_t kEncodedBlockBytes = 256 * 1024;
Status EncodeCardFile(const CardFileHeader& header, const TStatistics* statistics,
                      const TList& cards, const opstream::Sink& sink,
                      std::size_t blockSize = kEncodedBlockBytes);

// The bytes BeginsAsCardFile looks at.
inline constexpr std::size_t kCardFileHeadSize = 5;
// True when `head`, the first bytes of a file, begins as every card file the program writes
// (and reads) begins: the stream header with a stream version of 1 to 257. No text file does:
// its version bytes would hold NUL characters.
bool BeginsAsCardFile(std::string_view head);

// The bytes ReadsAsCardFile looks at: a file of stream version 0 (which has no stream header)
// holds its first card within them.
inline constexpr std::size_t kCardFileSniffSize = 64 * 1024;
// True when the first bytes of a file (`head`, at most kCardFileSniffSize of them; `whole`: the
// file ends there) read as a card file or a dictionary (a card file of format word 2) of any
// stream version, whole or damaged: they begin as one does (BeginsAsCardFile), or, without a
// stream header, they decode as a card file up to at least its first card, or whole.
bool ReadsAsCardFile(std::string_view head, bool whole);

// The file of a new user: format word 1, no cards, the banner and an empty statistics object.
std::string NewUserCardFileBytes(std::string_view banner);

}  // namespace vocanto
