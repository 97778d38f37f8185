// The user's card file: header, per-user options, statistics and cards, as an object stream.
//
// After the stream header (3A 01 01 00 00), in this order:
//    1 format word                          word     always
//    2 card count N                         word     always
//    3 banner                               string   always
//    4 user name (ignored on reading)       string   format word >= 4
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
// string of 2000 characters or more), and what was not read keeps its value in memory. Cards
// are read until the first one that does not come back whole. Statistics that were announced
// but did not come back are replaced by an empty object.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/safe_save.h"

namespace vocanto {

class Global;

inline constexpr std::size_t kHeaderStringBuffer = 2000;

struct CardFileLoad {
  enum class Result {
    loaded,            // the whole file came back
    damaged,           // reading stopped early; what came back is in memory
    notOpened,         // the file is missing or does not open; the card list is empty
    unregisteredType,  // the stream named a class that is not registered; the load ended there
  };
  Result result = Result::notOpened;
  std::string error;  // the message for unregisteredType
  std::size_t cardsRead = 0;
};

// Reads a card file into the shared user state (full path).
CardFileLoad LoadCardFile(Global& global, const std::filesystem::path& file);
// The same, for the bytes of a file that opened.
CardFileLoad LoadCardFileBytes(Global& global, std::string_view bytes);

// The format word a save writes: the one read, OR 4, always at least 4.
std::int32_t SavedFormatWord(std::int32_t formatWord);

// The bytes a save writes. Leaves the card list cursor at the end. Throws StreamError only for
// an unregistered class, which cannot happen for the program's own objects.
std::string SerializeCardFile(Global& global);
// Saves the shared user state as `file`, keeping its previous contents as the ".BAK" file.
// An empty file name writes nothing.
SaveResult SaveCardFile(Global& global, const std::filesystem::path& file,
                        const SaveFault& fault = {});

// The file of a new user: format word 1, no cards, the banner and an empty statistics object.
std::string NewUserCardFileBytes(std::string_view banner);
SaveResult WriteNewUserCardFile(const std::filesystem::path& file, std::string_view banner);

}  // namespace vocanto
