// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/dictionary_files.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/messages.h"
#include "platform/regular_file.h"
#include "state/global.h"
#include "store/dictionary_file.h"

namespace vocanto {

namespace fs = std::filesystem;

namespace {

// Finds dictionary files by name, lists their titles for the choice dialog and loads the chosen
// one into the global dictionary card list. ListDictionaries takes its order from
// FindDictionaryFiles; ChooseDictionary looks a title up in those slots and loads the file with
// ReadDictionary. The card list carries the outcome: it is cleared before each read, so an empty
// list afterwards means there is nothing to pick from. Letters are folded for ASCII only, so the
// order does not depend on the locale.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithDic(const std::string& name) {
  if (name.size() < 4) return false;
  const std::string_view end(name.data() + name.size() - 4, 4);
  return end[0] == '.' && lowerAscii(end[1]) == 'd' && lowerAscii(end[2]) == 'i' &&
         lowerAscii(end[3]) == 'c';
}

// Compares in both directions to tell a tie from a difference. "a.dic" comes before "B.DIC";
// "A.dic" and "a.dic" tie when folded, and the plain comparison puts "A.dic" first. Only identical
// names are equal, so the sorted order is fully determined.
bool listedBefore(const std::string& a, const std::string& b) {
  const bool less =
      std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Where char is signed, bytes from 0x80 up would be negative and sort before the ASCII
        // letters without the cast.
        return static_cast<unsigned char>(lowerAscii(x)) <
               static_cast<unsigned char>(lowerAscii(y));
      });
  const bool greater =
      std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(lowerAscii(x)) <
               static_cast<unsigned char>(lowerAscii(y));
      });
  if (less || greater) return less;
  return a < b;
}

std::string fileNameOf(const fs::path& file) {
  return file.filename().string();
}

}  // namespace

std::vector<std::string> FindDictionaryFiles(const fs::path& directory, FileSystem& files) {
  std::vector<std::string> entries;
  files.ListDirectory(directory, entries);  // a listing that fails midway gives what it read
  std::vector<std::string> names;
  for (std::string& name : entries) {
    struct stat info {};
    // The name is tested first, so the status is asked only for names with the right ending.
    if (endsWithDic(name) && files.PathStatus(directory / name, info) == 0 && S_ISREG(info.st_mode))
      names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), listedBefore);
  return names;
}

std::vector<DictionarySlot> ListDictionaries(const fs::path& directory, Messages& messages,
                                             FileSystem& files) {
  std::vector<DictionarySlot> slots;
  for (const std::string& name : FindDictionaryFiles(directory, files)) {
    // Tested before the file is opened, so a file beyond the last slot is neither read nor
    // reported.
    if (slots.size() == kDictionarySlots) break;
    const fs::path file = directory / name;
    std::string bytes;
    if (!ReadWholeFile(file, bytes, files)) {
      messages.Show(kListedFileNotOpened, fileNameOf(file), MessageIcon::exclamation,
                    MessageButtons::ok);
      break;
    }
    DictionaryHeader header = DecodeDictionaryHeader(bytes);
    if (header.fileType != kDictionaryFileType) break;
    slots.push_back(DictionarySlot{file, std::move(header.title)});
  }
  return slots;
}

bool ReadDictionary(Global& g, const fs::path& file, std::string_view caption, Messages& messages) {
  // Cleared before anything can fail, so a failed read leaves an empty list and not the cards of
  // the dictionary read before. The lesson bounds change only once the file type has been
  // accepted.
  g.dictionaryCards.ClearCards();
  std::string bytes;
  if (!ReadWholeFile(file, bytes, g.files)) {
    messages.Show(kChosenFileNotOpened, caption, MessageIcon::exclamation, MessageButtons::ok);
    return false;
  }
  DecodedDictionary decoded = DecodeDictionary(bytes);
  if (decoded.header.fileType != kDictionaryFileType) {
    messages.Show(kBadDictionaryType, caption, MessageIcon::exclamation, MessageButtons::ok);
    return false;
  }
  // Start values that the first entry replaces: with lessons 4, 2 and 7 the bounds end at 2 and 7.
  g.lowestLesson = kNoLowestLesson;
  g.highestLesson = 0;
  g.dictionaryCards.Reserve(decoded.entries.size());
  for (std::unique_ptr<TCards>& entry : decoded.entries) {
    // The lesson is held as the compartment of the foreign set. It is read before the move below,
    // which leaves `entry` null.
    const std::int32_t lesson = entry->GetForeignSet().compartment;
    g.dictionaryCards.AddCard(std::move(entry));
    if (lesson > g.highestLesson) g.highestLesson = lesson;
    if (lesson < g.lowestLesson) g.lowestLesson = lesson;
  }
  g.dictionaryCards.ResetCursor();
  return true;
}

DictionaryChoice ChooseDictionary(Global& g, const std::vector<DictionarySlot>& slots,
                                  std::optional<std::string_view> selected, Messages& messages) {
  // Matches the least title length that BuildDictionary accepts; a shorter selection closes the
  // dialog without a message.
  if (!selected || selected->size() < 2) return DictionaryChoice::close;
  const auto slot = std::find_if(slots.begin(), slots.end(),
                                 [&](const DictionarySlot& s) { return s.title == *selected; });
  if (slot == slots.end()) {
    messages.Show(kDictionaryNotFound, *selected, MessageIcon::exclamation, MessageButtons::ok);
    return DictionaryChoice::close;
  }
  // The return value is not needed, as a failed read leaves the list empty. The user then sees the
  // message of ReadDictionary followed by the one below.
  ReadDictionary(g, slot->path, slot->path.string(), messages);
  if (g.dictionaryCards.IsEmpty()) {
    messages.Show(kDictionaryEmpty, *selected, MessageIcon::exclamation, MessageButtons::ok);
    return DictionaryChoice::close;
  }
  return DictionaryChoice::pickWords;
}

}  // namespace vocanto
