// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cards to and from the other trainers' files: KVTML (KDE's trainers) with each direction's
// progress as grades, and Anki's notes text. Which format a file has; reading one (bounded in
// size) into cards as the text import does, converting every text into the code page of its
// field and rejecting an entry with a character it cannot hold; writing every card in UTF-8
// through the export's safe path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/anki_text.h"
#include "exchange/kvtml.h"
#include "exchange/text_export.h"
#include "exchange/text_import.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace vocanto {

class Global;
class Messages;
class TextSink;

enum class ExchangeFormat { tsv, kvtml, anki };

// The largest KVTML or Anki file read (they are read whole).
inline constexpr std::uint64_t kExchangeFileLimit = std::uint64_t{256} << 20;

// A file's format: by the name's extension (".kvtml"; ".tsv", ".tab", ".csv" tab-separated),
// else by its content: KVTML's root element, Anki's header line, or else tab-separated text. `head`
// is the file's first bytes.
ExchangeFormat DetectExchangeFormat(const std::filesystem::path& file, std::string_view head);
// The first bytes of a file (at most 4 KiB), empty when it does not open.
std::string ExchangeFileHead(const std::filesystem::path& file,
                             FileSystem& files = SystemFileSystem());

// Reads a whole KVTML or Anki file, at most kExchangeFileLimit bytes. Not ok with the message
// for the learner when it does not open, cannot be read or is too large.
Status ReadExchangeFile(const std::filesystem::path& file, std::string& bytes,
                        FileSystem& files = SystemFileSystem());

// Reads and parses a KVTML file; not ok with the message for the learner.
Status ReadKvtmlFile(const std::filesystem::path& file, KvtmlDocument& document,
                     FileSystem& files = SystemFileSystem(),
                     const std::function<void(int)>& progress = {});

// What the learner is told when a file could not be read as its format: nothing was changed.
std::string ExchangeFileRefusal(const std::filesystem::path& file, const Status& status);

// An identifier as a line of the learner's choice: "German (de)", or its id when it has no name.
std::string KvtmlIdentifierLabel(const KvtmlIdentifier& identifier);
// The identifiers of `document` as lines of the learner's choice. Where two lines would read
// the same (a file whose two languages carry one name), each of those also shows the text of
// the first entry that has one for it, cut to 30 bytes: English (en): "the cat".
std::vector<std::string> KvtmlIdentifierLabels(const KvtmlDocument& document);

// Adds a card for each entry with texts for both chosen identifiers (the others are rejected
// as incomplete, by their number counted from 1), each at the front: the note from the
// mother-tongue translation's comment (the foreign one's when that has none), each direction's
// compartment and due day from the grade of its asked translation (see grades.h). Counts as the
// text import does: `read` the entries.
TextImportCount ImportKvtmlCards(Global& global, const KvtmlDocument& document,
                                 std::string_view motherId, std::string_view foreignId,
                                 const TextImportCallbacks& callbacks = {});

// Adds a card for each row: front the foreign language, back the mother tongue, the third
// field the note; new in both directions and due today. Rows are counted by their first line.
TextImportCount ImportAnkiCards(Global& global, const AnkiNotes& notes,
                                const TextImportCallbacks& callbacks = {});

// A KVTML file's entries as a dictionary's word list (lesson, mother tongue, foreign language,
// note; tab-separated, UTF-8; see dictionary_builder.h): its lessons numbered 0 to 11 in file
// order, those after the twelfth into lesson 11, entries in no lesson in lesson 0. Entries
// without a text for both identifiers are left out; tabs and line breaks in texts become
// blanks.
inline constexpr std::size_t kDictionaryLessons = 12;
struct KvtmlWordList {
  std::string list;
  std::vector<std::int64_t> entryOfLine;  // the entry number (from 1) of each line
  std::size_t lessons = 0;                // lessons holding entries in the file
  std::size_t leftOut = 0;                // entries without both texts
};
KvtmlWordList WordListOfKvtml(const KvtmlDocument& document, std::string_view motherId,
                              std::string_view foreignId);

// The identifiers the program writes: "0" the mother tongue, "1" the foreign language, named by
// the languages of the user's keyboard layouts where they are known.
std::vector<KvtmlIdentifier> UserIdentifiers(const Global& global);

// Every card of the card list in card-list order, texts in UTF-8 decoded with their fonts' code
// pages. `progress` gets the number of cards written so far.
TextExportCount ExportCardsToKvtml(Global& global, TextSink& sink,
                                   const std::function<void(std::int64_t)>& progress = {});
TextExportCount ExportCardsToAnki(Global& global, TextSink& sink,
                                  const std::function<void(std::int64_t)>& progress = {});

// The desktop's import of a chosen KVTML document or Anki file: tells each rejected entry
// (until the learner skips the rest) and the summary.
TextImportCount ImportKvtmlDocument(Global& global, const KvtmlDocument& document,
                                    std::string_view motherId, std::string_view foreignId,
                                    Messages& messages, const std::function<void(int)>& progress);
// Nullopt (told) when the file cannot be read as Anki's notes text.
std::optional<TextImportCount> ImportAnkiFile(Global& global, const std::filesystem::path& file,
                                              Messages& messages,
                                              const std::function<void(int)>& progress = {});

// The export in `format` after a file was chosen, as ExportTextFile (the same refusals, the
// question before replacing, the safe write).
std::optional<TextExportCount> ExportCardFile(
    Global& global, const std::filesystem::path& file, ExchangeFormat format, TextEncoding encoding,
    Messages& messages, const std::function<void(std::int64_t)>& progress = {});

}  // namespace vocanto
