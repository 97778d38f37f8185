// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/card_exchange.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "cards/compartment_move.h"
#include "cards/completeness.h"
#include "cards/new_card.h"
#include "exchange/text_files.h"
#include "exchange/utf8_text.h"
#include "platform/code_page.h"
#include "platform/fill_in.h"
#include "platform/language_names.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/translation.h"
#include "state/global.h"

namespace vocanto {

namespace {

// Moves cards between the user's card list and KVTML or Anki files. Imports parse a file into a
// document or rows, and a CardAdder converts each entry into the fonts' code pages, adds it as a
// card or counts it as rejected, and reports progress. Exports walk the card list with its own
// cursor, decode each card to UTF-8 and gather the output in a buffer that goes to the sink in
// large pieces. The functions at the end add the messages for the user around these steps.
constexpr std::size_t kHeadSize = 4096;
// An export buffer is handed to the sink once it holds at least this much, 1,048,576 bytes.
constexpr std::size_t kFlushSize = 1 << 20;

// The first `limit` characters of UTF-8 text: a field keeps no more, as in the text import.
std::string_view cutCharacters(std::string_view text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them and are not counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cuts at the first byte of the character that is too many, so none is split: with a limit of
    // 2, "aéb" is cut at byte 3 and gives "aé".
    if (characters == limit) return text.substr(0, i);
    ++characters;
  }
  return text;
}

// Makes cards of UTF-8 texts, converted into the code pages of their fields, counting and
// telling what it rejects.
class CardAdder {
 public:
  // Keeps a reference to the callbacks, so they must outlive the adder. The date is taken once,
  // and all new words of one import fall due on the same day.
  CardAdder(Global& g, const TextImportCallbacks& callbacks, RejectedLine::Place place)
      : g_(g),
        callbacks_(callbacks),
        place_(place),
        today_(g.clock.TodayNumber()),
        motherPage_(CodePageOfCharSet(g.header.motherFont.CharSet()), "UTF-8"),
        foreignPage_(CodePageOfCharSet(g.header.foreignFont.CharSet()), "UTF-8") {
    count_.encoding = TextEncoding::utf8;
  }

  // The progress of each direction, nullopt for a new word due today.
  void Add(std::int64_t number, std::string_view mother, std::string_view foreign,
           std::string_view note, std::optional<DirectionProgress> motherProgress = {},
           std::optional<DirectionProgress> foreignProgress = {}) {
    // Counts every entry, also those rejected below. convert() has already told the reason when it
    // fails, and the first failure ends the entry, so an entry is rejected at most once.
    ++count_.read;
    if (!convert(number, motherPage_, mother, texts_[0]) ||
        !convert(number, foreignPage_, foreign, texts_[1]) ||
        !convert(number, motherPage_, note, texts_[2]))
      return;
    // Tested on the converted and shortened texts, the ones the card would hold.
    if (!IsCompleteCard(texts_[1], texts_[0])) {
      reject(number, RejectedLine::Reason::incomplete);
      return;
    }
    // The card enters as a new word in both directions; progress, if given, is laid over it
    // afterwards.
    TCards& card = AddNewCard(g_, MakeNewCard(texts_[1], texts_[0], texts_[2], today_));
    if (motherProgress || foreignProgress) {
      // A direction without progress of its own stays in the new-word compartment, due today.
      const DirectionProgress m = motherProgress.value_or(DirectionProgress{0, today_});
      const DirectionProgress f = foreignProgress.value_or(DirectionProgress{0, today_});
      card.SetSets(ScheduleSet{m.dueDay, kMotherNew + m.compartment, 0},
                   ScheduleSet{f.dueDay, kForeignNew + f.compartment, 0});
      // The card was added as a new word, so the compartment counts must follow it to where
      // SetSets put it. Compartment 3, for example, moves the count from kMotherNew to kMotherNew
      // + 3.
      MoveCompartmentCount(g_, kMotherNew, kMotherNew + m.compartment);
      MoveCompartmentCount(g_, kForeignNew, kForeignNew + f.compartment);
    }
  }

  // For entries that have no pair of texts to give to Add; they count as read too, so that the
  // totals agree.
  void Reject(std::int64_t number) {
    ++count_.read;
    reject(number, RejectedLine::Reason::incomplete);
  }

  void Report(int percent) {
    // Passes on changes only: with 1000 entries, ten in a row share a percentage and make one
    // call. Starting from -1 lets the first 0 through.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    if (callbacks_.progress) callbacks_.progress(percent);
  }

  TextImportCount Count() const { return count_; }

 private:
  void reject(std::int64_t number, RejectedLine::Reason reason, char32_t character = 0) {
    ++count_.rejected;
    if (callbacks_.rejected) callbacks_.rejected(RejectedLine{number, reason, character, place_});
  }

  bool convert(std::int64_t number, CodePageConverter& page, std::string_view text,
               std::string& to) {
    // Shortened before converting, so a character beyond the limit cannot cause a rejection.
    text = cutCharacters(text, kMaxTextFieldLength);
    std::size_t failedAt = 0;
    if (page.ConvertExactly(text, to, failedAt)) return true;
    // If a character can be decoded where the conversion stopped, the code page has no place for
    // it and the message can name it; otherwise the bytes are not valid UTF-8.
    if (const std::optional<char32_t> c = Utf8CharacterAt(text, failedAt))
      reject(number, RejectedLine::Reason::notInCodePage, *c);
    else
      reject(number, RejectedLine::Reason::notUtf8);
    return false;
  }

  // The cards, counts and clock all belong to this shared state; the adder itself holds only the
  // running count and buffers.
  Global& g_;
  const TextImportCallbacks& callbacks_;
  RejectedLine::Place place_;
  DayNumber today_;
  CodePageConverter motherPage_;
  CodePageConverter foreignPage_;
  // Mother tongue, foreign language, note; kept as members and overwritten by each entry.
  std::array<std::string, 3> texts_;
  TextImportCount count_;
  int lastPercent_ = -1;
};

// The cards' texts decoded into UTF-8, with the code pages of their fonts.
class CardTextsInUtf8 {
 public:
  explicit CardTextsInUtf8(const Global& g)
      : mother_("UTF-8", CodePageOfCharSet(g.header.motherFont.CharSet())),
        foreign_("UTF-8", CodePageOfCharSet(g.header.foreignFont.CharSet())) {}
  void Take(const TCards& card) {
    mother = mother_.Convert(card.GetMotherText());
    foreign = foreign_.Convert(card.GetForeignText());
    // The note goes through the mother tongue's code page, as in CardAdder::Add, so that it comes
    // back unchanged.
    note = mother_.Convert(card.GetNote());
  }
  // Replaced by each Take, so views of them hold only until the next card.
  std::string mother, foreign, note;

 private:
  CodePageConverter mother_, foreign_;
};

// Sends the buffer when it is full, or in any case with `always`, which the last call needs for
// the remainder. On failure the sink's status goes into the count and the export must stop.
bool writeOut(TextSink& sink, std::string& buffer, TextExportCount& count, bool always) {
  if (!always && buffer.size() < kFlushSize) return true;
  if (!sink.Write(buffer)) {
    count.status = sink.GetStatus();
    return false;
  }
  buffer.clear();
  return true;
}

// The language identifier in a stored layout name ("00000407": German), as the fonts and
// keyboards dialog reads it.
std::optional<std::uint16_t> languageOf(const std::string& layoutName) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(layoutName.c_str(), &end, 16);
  // No hexadecimal digit was read, as with an empty name.
  if (end == layoutName.c_str()) return std::nullopt;
  // The language is in the low 16 bits; the upper ones tell layouts of one language apart:
  // "00010407" gives 0x0407, as "00000407" does.
  return static_cast<std::uint16_t>(value & 0xFFFFu);
}

// Starts with the fallback name and no locale, and keeps them when the layout name gives no
// language.
KvtmlIdentifier identifierOf(std::string id, const std::string& layoutName,
                             std::string_view fallback) {
  KvtmlIdentifier identifier{std::move(id), std::string(fallback), ""};
  const std::optional<std::uint16_t> language = languageOf(layoutName);
  if (!language) return identifier;
  identifier.locale = LanguageCode(*language);
  // A language ICU does not know keeps the program's own name.
  if (!identifier.locale.empty()) identifier.name = LanguageName(*language);
  return identifier;
}

void tellSummary(Messages& messages, const TextImportCount& count) {
  messages.Show(ImportSummary(count), kApplicationName, MessageIcon::information,
                MessageButtons::ok);
}

}  // namespace

// The extension decides before the contents: a ".csv" file is tsv even if it begins with Anki's
// header lines. Only with other extensions is the head looked at, and tsv is what remains when
// nothing matches.
ExchangeFormat DetectExchangeFormat(const std::filesystem::path& file, std::string_view head) {
  std::string extension = file.extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".kvtml") return ExchangeFormat::kvtml;
  if (extension == ".tsv" || extension == ".tab" || extension == ".csv") return ExchangeFormat::tsv;
  std::string_view text = head;
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  // The tag is searched for in the whole head, since an XML declaration or comments may stand
  // before it.
  if (text.starts_with("<") && head.find("<kvtml") != std::string_view::npos)
    return ExchangeFormat::kvtml;
  // Takes the head with its byte order mark, which that function skips itself. Blanks before the
  // first header line are not skipped, so such a file is not taken for Anki's.
  if (LooksLikeAnkiText(head)) return ExchangeFormat::anki;
  return ExchangeFormat::tsv;
}

// Returns at most kHeadSize bytes for DetectExchangeFormat, fewer for a short file, and nothing
// when the file cannot be opened.
std::string ExchangeFileHead(const std::filesystem::path& file, FileSystem& files) {
  std::unique_ptr<TextFileSource> source;
  if (!TextFileSource::Open(file, source, files).ok()) return {};
  std::string head(kHeadSize, '\0');
  std::size_t got = 0;
  while (got < head.size()) {
    // One read may give less than asked, so reading goes on until the head is full. End of file
    // and a read error both end the loop and keep what has come so far.
    const std::ptrdiff_t n = source->Read(head.data() + got, head.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.resize(got);
  return head;
}

namespace {

// Replaces only the "too large" status, with a message that names the limit; other results,
// success included, pass through. Shifting by 20 turns bytes into MB.
Status tooLargeTold(const std::filesystem::path& file, Status read) {
  if (read.kind() != Status::Kind::tooLarge) return read;
  return Status::error(Status::Kind::tooLarge, file.string(),
                       FillIn(Tr("The file is larger than the {limit} MB that Vocanto reads."),
                              {{"limit", std::to_string(kExchangeFileLimit >> 20)}}));
}

}  // namespace

Status ReadExchangeFile(const std::filesystem::path& file, std::string& bytes, FileSystem& files) {
  return tooLargeTold(file, ReadWholeFile(file, bytes, files, kExchangeFileLimit));
}

Status ReadKvtmlFile(const std::filesystem::path& file, KvtmlDocument& document, FileSystem& files,
                     const std::function<void(int)>& progress) {
  // Parsed where it was read: a large file is not copied once more.
  FileBytes bytes;
  const Status read = tooLargeTold(file, ReadFileBytes(file, bytes, files, kExchangeFileLimit));
  if (!read.ok()) return read;
  return ParseKvtml(bytes.view(), document, progress);
}

std::string ExchangeFileRefusal(const std::filesystem::path& file, const Status& status) {
  return FillIn(Tr("\"{file}\" could not be read. {reason}\nNothing was imported."),
                {{"file", file.filename().string()}, {"reason", status.message()}});
}

std::string KvtmlIdentifierLabel(const KvtmlIdentifier& identifier) {
  // Gives, for example, "German (de)", or the bare id when there is no name.
  std::string label = identifier.name.empty() ? identifier.id : identifier.name;
  if (!identifier.locale.empty()) label += " (" + identifier.locale + ")";
  return label;
}

std::vector<std::string> KvtmlIdentifierLabels(const KvtmlDocument& document) {
  // The unchanged labels are kept for counting. Were duplicates counted in `labels`, the first of
  // two would be altered before the second is looked at, and the second would seem unique.
  std::vector<std::string> plain;
  for (const KvtmlIdentifier& identifier : document.identifiers)
    plain.push_back(KvtmlIdentifierLabel(identifier));
  std::vector<std::string> labels = plain;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (std::count(plain.begin(), plain.end(), plain[i]) < 2) continue;
    for (const KvtmlEntry& entry : document.entries) {
      const KvtmlTranslation* translation = entry.Translation(document.identifiers[i].id);
      // Passes on to the first entry with a text in this language; with none, the label stays as
      // it was.
      if (translation == nullptr || translation->text.empty()) continue;
      std::string_view text = translation->text;
      // The limit is in bytes. If byte 30 continues a character that began at byte 29, the cut
      // moves back to 29 and leaves that character out.
      if (text.size() > 30) {
        std::size_t end = 30;  // never in the middle of a UTF-8 sequence
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
      }
      labels[i] += ": \u201C";
      labels[i] += text;
      labels[i] += "\u201D";
      break;
    }
  }
  return labels;
}

TextImportCount ImportKvtmlCards(Global& g, const KvtmlDocument& document,
                                 std::string_view motherId, std::string_view foreignId,
                                 const TextImportCallbacks& callbacks) {
  CardAdder adder(g, callbacks, RejectedLine::Place::entry);
  adder.Report(0);
  const DayNumber today = g.clock.TodayNumber();
  // The grade is stored with the translation that is asked for, by the language it is asked from.
  // Without one, the direction starts as a new word due today.
  const auto progressOf = [&](const KvtmlTranslation& asked, std::string_view from) {
    const std::optional<KvtmlGrade> grade = asked.GradeFrom(from);
    if (!grade) return DirectionProgress{0, today};
    return ProgressOfGrade(grade->grade, grade->practised, g.cycles, today);
  };
  const std::size_t total = document.entries.size();
  for (std::size_t i = 0; i < total; ++i) {
    const KvtmlEntry& entry = document.entries[i];
    // Entries are numbered from 1 in messages.
    const auto number = static_cast<std::int64_t>(i + 1);
    const KvtmlTranslation* mother = entry.Translation(motherId);
    const KvtmlTranslation* foreign = entry.Translation(foreignId);
    // One language chosen for both sides cannot make a card, so every entry is then rejected.
    if (mother == nullptr || foreign == nullptr || motherId == foreignId) {
      adder.Reject(number);
    } else {
      // A card has one note: the mother tongue's comment goes first, the foreign one fills in when
      // it is empty.
      const std::string_view note = mother->comment.empty() ? foreign->comment : mother->comment;
      adder.Add(number, mother->text, foreign->text, note, progressOf(*mother, foreignId),
                progressOf(*foreign, motherId));
    }
    // Multiplied before dividing, as integer division would otherwise give 0 until the last entry:
    // 3 entries report 33, 66, 100.
    adder.Report(static_cast<int>((i + 1) * 100 / total));
  }
  // Needed for a document without entries, where the loop reports nothing; otherwise it repeats
  // 100 and is dropped.
  adder.Report(100);
  return adder.Count();
}

TextImportCount ImportAnkiCards(Global& g, const AnkiNotes& notes,
                                const TextImportCallbacks& callbacks) {
  CardAdder adder(g, callbacks, RejectedLine::Place::line);
  adder.Report(0);
  const std::size_t total = notes.rows.size();
  for (std::size_t i = 0; i < total; ++i) {
    const AnkiRow& row = notes.rows[i];
    // A short row gives empty texts for the fields it lacks, and the completeness test in Add
    // decides whether a card can still be made.
    const auto field = [&](std::size_t n) -> std::string_view {
      return n < row.fields.size() ? std::string_view(row.fields[n]) : std::string_view();
    };
    // The front is the foreign text, the back the mother tongue, then the note, the same order
    // ExportCardsToAnki writes. No progress is passed, so the cards are new words due today.
    adder.Add(row.line, field(1), field(0), field(2));
    adder.Report(static_cast<int>((i + 1) * 100 / total));
  }
  adder.Report(100);
  return adder.Count();
}

KvtmlWordList WordListOfKvtml(const KvtmlDocument& document, std::string_view motherId,
                              std::string_view foreignId) {
  KvtmlWordList words;
  words.lessons = document.lessons.size();
  // Entries in no lesson stay in lesson 0. An entry listed in several gets the last of them, and
  // lessons beyond the dictionary's range share its highest number.
  std::vector<std::size_t> lessonOf(document.entries.size(), 0);
  for (std::size_t l = 0; l < document.lessons.size(); ++l)
    for (const std::size_t entry : document.lessons[l].entries)
      lessonOf[entry] = std::min(l, kDictionaryLessons - 1);
  // Tabs and line breaks would split a field or a line of the list, so each becomes a blank; CR LF
  // gives two.
  const auto appendFlat = [&](std::string_view text) {
    for (const char c : text) words.list += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  };
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    const KvtmlEntry& entry = document.entries[i];
    const KvtmlTranslation* mother = entry.Translation(motherId);
    const KvtmlTranslation* foreign = entry.Translation(foreignId);
    // Incomplete entries are left out and counted here, before any of their line is written.
    if (mother == nullptr || foreign == nullptr || !IsCompleteCard(foreign->text, mother->text)) {
      ++words.leftOut;
      continue;
    }
    words.list += std::to_string(lessonOf[i]);
    words.list += '\t';
    appendFlat(mother->text);
    words.list += '\t';
    appendFlat(foreign->text);
    words.list += '\t';
    appendFlat(mother->comment.empty() ? foreign->comment : mother->comment);
    words.list += '\n';
    // Maps each written line back to its entry number, from 1: with the second of three entries
    // left out this holds 1, 3.
    words.entryOfLine.push_back(static_cast<std::int64_t>(i + 1));
  }
  return words;
}

// The mother tongue is at index 0 and the foreign language at 1; ExportCardsToKvtml fills its
// translations in the same order.
std::vector<KvtmlIdentifier> UserIdentifiers(const Global& g) {
  std::vector<KvtmlIdentifier> identifiers = {
      identifierOf("0", g.header.motherLayoutName, "Mother tongue"),
      identifierOf("1", g.header.foreignLayoutName, "Foreign language")};
  // Two keyboards of one language name neither side: the file says which is which instead.
  if (identifiers[0].name == identifiers[1].name) {
    identifiers[0].name = "Mother tongue";
    identifiers[1].name = "Foreign language";
  }
  return identifiers;
}

TextExportCount ExportCardsToKvtml(Global& g, TextSink& sink,
                                   const std::function<void(std::int64_t)>& progress) {
  TextExportCount count;
  const std::vector<KvtmlIdentifier> identifiers = UserIdentifiers(g);
  CardTextsInUtf8 texts(g);
  std::string buffer;
  AppendKvtmlHead(buffer, kApplicationName, identifiers, DateOf(g.clock.TodayNumber()));
  std::vector<KvtmlWrittenTranslation> translations(2);
  // The walk uses the list's own cursor, which may stand anywhere, so it is set back first.
  g.cards.ResetCursor();
  while (TCards* card = g.cards.NextCard()) {
    texts.Take(*card);
    const auto gradeOf = [&](Direction direction) {
      return GradeOfProgress(DirectionProgress{CompartmentNumber(card->GetCompartment(direction)),
                                               card->GetDueDay(direction)},
                             g.cycles);
    };
    // The mother-tongue translation is asked in the mother-tongue direction, the foreign one in
    // the foreign-language direction.
    translations[0] = {texts.mother, texts.note, gradeOf(Direction::mother)};
    translations[1] = {texts.foreign, {}, gradeOf(Direction::foreign)};
    // The count before it is raised serves as the entry's number, so entries run from 0 without
    // gaps.
    AppendKvtmlEntry(buffer, static_cast<std::size_t>(count.written), translations, identifiers);
    // On failure the current card is not counted and the sink is not finished; the status tells
    // the caller why.
    if (!writeOut(sink, buffer, count, false)) return count;
    ++count.written;
    if (progress) progress(count.written);
  }
  AppendKvtmlEnd(buffer, kApplicationName, static_cast<std::size_t>(count.written));
  // Sends what is left in the buffer, however little, before the sink is finished.
  if (!writeOut(sink, buffer, count, true)) return count;
  if (!sink.Finish()) count.status = sink.GetStatus();
  return count;
}

TextExportCount ExportCardsToAnki(Global& g, TextSink& sink,
                                  const std::function<void(std::int64_t)>& progress) {
  TextExportCount count;
  CardTextsInUtf8 texts(g);
  std::string buffer = AnkiTextHeader(kApplicationName);
  g.cards.ResetCursor();
  while (TCards* card = g.cards.NextCard()) {
    texts.Take(*card);
    // Same columns as AnkiTextHeader names: front, back, note.
    AppendAnkiRow(buffer, {texts.foreign, texts.mother, texts.note});
    if (!writeOut(sink, buffer, count, false)) return count;
    ++count.written;
    if (progress) progress(count.written);
  }
  if (!writeOut(sink, buffer, count, true)) return count;
  if (!sink.Finish()) count.status = sink.GetStatus();
  return count;
}

TextImportCount ImportKvtmlDocument(Global& g, const KvtmlDocument& document,
                                    std::string_view motherId, std::string_view foreignId,
                                    Messages& messages, const std::function<void(int)>& progress) {
  // Passed by reference below, because std::function would otherwise call a copy of it; it has to
  // live until the import returns.
  RejectedLineMessages tell(messages);
  const TextImportCount count =
      ImportKvtmlCards(g, document, motherId, foreignId, {progress, std::ref(tell)});
  tellSummary(messages, count);
  return count;
}

std::optional<TextImportCount> ImportAnkiFile(Global& g, const std::filesystem::path& file,
                                              Messages& messages,
                                              const std::function<void(int)>& progress) {
  std::string bytes;
  const Status read = ReadExchangeFile(file, bytes, g.files);
  // A file that cannot be read is told to the user and gives nullopt, before any card is added.
  if (!read.ok()) {
    messages.Show(ExchangeFileRefusal(file, read), kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
    return std::nullopt;
  }
  RejectedLineMessages tell(messages);
  const TextImportCount count =
      ImportAnkiCards(g, ParseAnkiText(bytes), {progress, std::ref(tell)});
  tellSummary(messages, count);
  return count;
}

std::optional<TextExportCount> ExportCardFile(Global& g, const std::filesystem::path& file,
                                              ExchangeFormat format, TextEncoding encoding,
                                              Messages& messages,
                                              const std::function<void(std::int64_t)>& progress) {
  // The callback writes the chosen format into the sink it is given. The encoding matters for
  // tab-separated text alone; the other two are written as UTF-8.
  return ExportFileWith(g, file, messages, [&](TextSink& sink) {
    switch (format) {
      case ExchangeFormat::kvtml:
        return ExportCardsToKvtml(g, sink, progress);
      case ExchangeFormat::anki:
        return ExportCardsToAnki(g, sink, progress);
      case ExchangeFormat::tsv:
        break;
    }
    return ExportCardsToText(g, sink, encoding, progress);
  });
}

}  // namespace vocanto
