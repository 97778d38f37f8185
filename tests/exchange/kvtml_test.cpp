// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/kvtml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cards/new_card.h"
#include "exchange/card_exchange.h"
#include "exchange/grades.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "text_in_memory.h"

namespace vocanto {
namespace {

using testing::StringSink;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// Days until a card is due again, indexed by its compartment.
constexpr std::array<std::int32_t, 6> kCycles = {0, 1, 3, 9, 29, 90};
// A fixed day keeps the expected due days constant. The import tests rely on a fresh TestState
// having the same day as today.
const DayNumber kToday = DayNumberOf(Date{2026, 12, 22});

TEST(Grades, GradesBecomeCompartmentsAndDueDays) {
  // The due day is the practice day plus the cycle of the grade, but no earlier than today. Grade
  // 2 practised yesterday gives -1 + 3, two days from now; grade 4 practised 100 days ago gives
  // -100 + 29, which is past and becomes today.
  const struct {
    int grade;
    std::optional<DayNumber> practised;
    DirectionProgress progress;
  } cases[] = {
      {0, kToday - 5, {0, kToday}},        // grade 0: a new word, its day unused
      {1, std::nullopt, {1, kToday}},      // no day: due today
      {1, kToday - 1, {1, kToday}},        // practised yesterday, cycle 1
      {2, kToday - 1, {2, kToday + 2}},    // cycle 3
      {3, kToday, {3, kToday + 9}},        //
      {4, kToday - 100, {4, kToday}},      // long past: due today
      {5, kToday - 10, {5, kToday + 80}},  //
      {6, kToday - 10, {5, kToday + 80}},  // above 5: compartment 5
      {7, kToday - 10, {5, kToday + 80}},  //
      {-3, kToday - 10, {0, kToday}},      // a damaged grade: new
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgressOfGrade(c.grade, c.practised, kCycles, kToday), c.progress)
        << "grade " << c.grade;
}

TEST(Grades, WrittenAndReadBackGiveTheSameCompartmentsAndDueDays) {
  // A new word has no grade to write, so its due day is not kept; it is due today when read back.
  EXPECT_EQ(GradeOfProgress({0, kToday + 4}, kCycles), std::nullopt);
  for (std::int32_t compartment = 1; compartment <= 5; ++compartment)
    for (const DayNumber due : {kToday, kToday + 1, kToday + 200}) {
      // The practice day is worked out backwards as the due day minus the cycle, and may lie in
      // the future. Compartment 3 due in 200 days gives a practice day 191 days ahead, and reading
      // adds the 9 days again.
      const std::optional<Grade> grade = GradeOfProgress({compartment, due}, kCycles);
      ASSERT_TRUE(grade);
      EXPECT_EQ(grade->grade, compartment);
      EXPECT_EQ(ProgressOfGrade(grade->grade, grade->practised, kCycles, kToday),
                (DirectionProgress{compartment, due}))
          << compartment << " " << due;
    }
  // An overdue card comes back due today, in its compartment.
  const std::optional<Grade> overdue = GradeOfProgress({3, kToday - 7}, kCycles);
  // The practice day is 16 days back, 7 overdue plus the cycle of 9. Adding 9 gives a day a week
  // ago, which is raised to today.
  EXPECT_EQ(ProgressOfGrade(overdue->grade, overdue->practised, kCycles, kToday),
            (DirectionProgress{3, kToday}));
}

// A file as KDE's trainers write it: several identifiers, grades with and without "fromid",
// dates of both kinds, nested lessons.
const char kParleyFile[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0" >
  <information>
    <generator>Parley 1.0</generator>
    <title>Animals &amp; plants</title>
  </information>
  <identifiers>
    <identifier id="0"><name>English</name><locale>en</locale></identifier>
    <identifier id="1"><name>German</name><locale>de</locale></identifier>
    <identifier id="2"><name>French</name><locale>fr</locale></identifier>
  </identifiers>
  <entries>
    <entry id="7">
      <translation id="0"><text>dog</text><comment>a pet</comment>
        <grade><currentgrade>2</currentgrade><count>3</count><date>2026-12-21T18:30:00</date></grade>
      </translation>
      <translation id="1"><text>Hund</text>
        <grade fromid="2"><currentgrade>6</currentgrade><date>2026-12-01T10:00:00</date></grade>
        <grade fromid="0"><currentgrade>4</currentgrade><date>1766361600</date></grade>
      </translation>
      <translation id="2"><text>chien</text></translation>
    </entry>
    <entry id="3">
      <translation id="0"><text><![CDATA[tree <oak>]]></text></translation>
      <translation id="1"><text>Baum</text></translation>
    </entry>
    <entry id="9"><translation id="2"><text>chat</text></translation></entry>
  </entries>
  <lessons>
    <container><name>Pets</name><inpractice>true</inpractice><entry id="7"/>
      <container><name>Trees</name><entry id="3"/><entry id="7"/></container>
    </container>
    <container><name>Empty</name></container>
  </lessons>
</kvtml>
)";

TEST(Kvtml, ReadsIdentifiersEntriesGradesAndLessons) {
  KvtmlDocument d;
  ASSERT_TRUE(ParseKvtml(kParleyFile, d).ok());
  EXPECT_EQ(d.title, "Animals & plants");
  ASSERT_EQ(d.identifiers.size(), 3u);
  EXPECT_EQ(d.identifiers[1].name, "German");
  EXPECT_EQ(d.identifiers[1].locale, "de");
  ASSERT_EQ(d.entries.size(), 3u);
  const KvtmlEntry& dog = d.entries[0];
  EXPECT_EQ(dog.id, "7");
  // A translation is looked up by its identifier and comes as a pointer, null if the entry has
  // none in that language; so it is asserted before it is used.
  ASSERT_NE(dog.Translation("0"), nullptr);
  EXPECT_EQ(dog.Translation("0")->text, "dog");
  EXPECT_EQ(dog.Translation("0")->comment, "a pet");
  EXPECT_EQ(dog.Translation("3"), nullptr);
  // The grade without "fromid" serves any question; one naming the identifier is preferred.
  const std::optional<KvtmlGrade> english = dog.Translation("0")->GradeFrom("1");
  ASSERT_TRUE(english);
  EXPECT_EQ(english->grade, 2);
  EXPECT_EQ(english->practised, DayNumberOf(Date{2026, 12, 21}));
  // The grade from "2" comes first in the file, but the one from "0" is asked for and found, so
  // the order of grades does not matter.
  const std::optional<KvtmlGrade> german = dog.Translation("1")->GradeFrom("0");
  EXPECT_EQ(german->grade, 4);
  // 1766361600 seconds are exactly 20444 days after 1 January 1970, which is 22 December 2025.
  EXPECT_EQ(german->practised, DayNumberOf(Date{2025, 12, 22}));  // seconds since 1970
  EXPECT_EQ(dog.Translation("1")->GradeFrom("2")->grade, 6);
  EXPECT_EQ(dog.Translation("2")->GradeFrom("0"), std::nullopt);
  EXPECT_EQ(d.entries[1].Translation("0")->text, "tree <oak>");
  // Lessons in file order; an entry belongs to the first that names it; empty ones go.
  ASSERT_EQ(d.lessons.size(), 2u);
  EXPECT_EQ(d.lessons[0].name, "Pets");
  // Lessons hold indexes into d.entries and not the ids of the file: the entry with id "7" is
  // index 0.
  EXPECT_EQ(d.lessons[0].entries, std::vector<std::size_t>{0});
  // The container nested in "Pets" becomes a lesson of its own beside it. It names entry "7" as
  // well, but that already belongs to "Pets", so only index 1 is left.
  EXPECT_EQ(d.lessons[1].name, "Trees");
  EXPECT_EQ(d.lessons[1].entries, std::vector<std::size_t>{1});
}

// Two languages of one name (a file written where both keyboards were English) are told
// apart by a text of each; distinct names stay as they are.
TEST(Kvtml, IdentifiersOfOneNameAreShownWithATextOfEach) {
  KvtmlDocument d;
  d.identifiers = {{"0", "English", "en"}, {"1", "English", "en"}, {"2", "German", "de"}};
  KvtmlEntry first;
  // The first entry has an empty text for identifier "0", which must be passed over; the label
  // takes "the dog" from the second entry.
  first.translations = {{"0", "", "", {}}, {"2", "Hund", "", {}}};
  KvtmlEntry second;
  second.translations = {{"0", "the dog", "", {}},
                         {"1", "twenty-nine bytes before it: \u00FC and more", "", {}}};
  d.entries = {first, second};
  const std::vector<std::string> labels = KvtmlIdentifierLabels(d);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0], "English (en): \u201Cthe dog\u201D");
  // Cut to 30 bytes, never inside a letter: the 30th byte is the first of the two of "\u00FC".
  EXPECT_EQ(labels[1], "English (en): \u201Ctwenty-nine bytes before it: \u201D");
  // A name that occurs once gets no sample text, although "Hund" would be available.
  EXPECT_EQ(labels[2], "German (de)");
}

TEST(Kvtml, EntriesWithBothChosenIdentifiersBecomeCardsWithTheirProgress) {
  KvtmlDocument d;
  ASSERT_TRUE(ParseKvtml(kParleyFile, d).ok());
  TestState s;
  // Due days are computed from the cycles of the state that imports, so they are set to the table
  // the expected days are based on.
  s.global.cycles = kCycles;
  std::vector<RejectedLine> rejected;
  // The identifier of the mother tongue comes first, then that of the foreign language: German is
  // "1" and English is "0" in this file.
  const TextImportCount count = ImportKvtmlCards(
      s.global, d, "1", "0", {{}, [&](const RejectedLine& r) { rejected.push_back(r); }});
  EXPECT_EQ(count.read, 3);
  EXPECT_EQ(count.rejected, 1);
  ASSERT_EQ(rejected.size(), 1u);
  // The number is the place of the entry in the file counted from 1, not its id, which is "9". It
  // is rejected because it has only a French text.
  EXPECT_EQ(rejected[0].line, 3);
  EXPECT_EQ(rejected[0].place, RejectedLine::Place::entry);
  EXPECT_EQ(RejectedLineMessage(rejected[0]),
            "Entry 3 has no mother-tongue or no foreign-language text.");
  ASSERT_EQ(s.global.cards.Size(), 2u);
  const TCards& dog = s.global.cards.At(1);  // the first entry, added first, is behind
  EXPECT_EQ(dog.GetMotherText(), "Hund");
  EXPECT_EQ(dog.GetForeignText(), "dog");
  EXPECT_EQ(dog.GetNote(), "a pet");
  // Foreign language asked (English): its grade 2 from 21 December, cycle 3.
  EXPECT_EQ(dog.GetForeignSet(), (ScheduleSet{DayNumberOf(Date{2026, 12, 24}), 2, 0}));
  // Mother tongue asked (German from English): grade 4 a year ago: due today.
  EXPECT_EQ(dog.GetMotherSet(), (ScheduleSet{kToday, 6 + 4, 0}));
  // This entry has no grades, so both directions start as a new word due today: compartment 0 and
  // its mother-tongue counterpart 6.
  const TCards& tree = s.global.cards.At(0);
  EXPECT_EQ(tree.GetForeignText(), "tree <oak>");
  EXPECT_EQ(tree.GetForeignSet(), (ScheduleSet{kToday, 0, 0}));
  EXPECT_EQ(tree.GetMotherSet(), (ScheduleSet{kToday, 6, 0}));
  // The counters follow each direction's compartment.
  EXPECT_EQ(s.global.counters[0], 1);
  // "dog" is counted in 2 and in 6 + 4 = 10, "tree" in 0 and 6.
  EXPECT_EQ(s.global.counters[2], 1);
  EXPECT_EQ(s.global.counters[6], 1);
  EXPECT_EQ(s.global.counters[10], 1);
  EXPECT_TRUE(s.global.cardFileChanged);
}

TEST(Kvtml, ACharacterTheCodePageCannotHoldRejectsItsEntryByNumber) {
  KvtmlDocument d;
  ASSERT_TRUE(ParseKvtml(R"(<kvtml version="2.0"><entries>
      <entry id="0"><translation id="0"><text>Haus</text></translation>
                    <translation id="1"><text>дом</text></translation></entry>
      <entry id="1"><translation id="0"><text>Stra&#xDF;e</text></translation>
                    <translation id="1"><text>street</text></translation></entry>
      </entries></kvtml>)",
                         d)
                  .ok());
  TestState s;
  std::vector<RejectedLine> rejected;
  // The German side is the mother tongue here. The Cyrillic word fails on the foreign side, and
  // only its own entry is dropped; the next one is still imported.
  ImportKvtmlCards(s.global, d, "0", "1",
                   {{}, [&](const RejectedLine& r) { rejected.push_back(r); }});
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(RejectedLineMessage(rejected[0]),
            "Entry 1: the character U+0434 cannot be held in the character set of its field.");
  ASSERT_EQ(s.global.cards.Size(), 1u);
  // The literal is split after \xDF because a hexadecimal escape takes in every following hex
  // digit, and the "e" would become part of it.
  EXPECT_EQ(s.global.cards.At(0).GetMotherText(),
            "Stra\xDF"
            "e");
  // With a Cyrillic font for the foreign language both come in.
  TestState cyrillic;
  // The character set of each side's font decides which characters its texts can hold, so only the
  // foreign side is changed and the ß of the mother tongue still fits.
  cyrillic.global.header.foreignFont.bytes[FontRecord::kCharSet] = 204;
  EXPECT_EQ(ImportKvtmlCards(cyrillic.global, d, "0", "1").rejected, 0);
  // The first entry is the second card, since later ones go in front. The three bytes are the word
  // in Windows-1251, one for each letter.
  EXPECT_EQ(cyrillic.global.cards.At(1).GetForeignText(), "\xE4\xEE\xEC");
}

TEST(Kvtml, AHostileOrDamagedFileIsRefusedWithAClearMessage) {
  // A file that declares entities is refused for the declaration itself, however little they would
  // expand to: "&c;" here would be just 8 * 10 * 10 = 800 letters. A root element without a
  // version attribute is taken as version 1, even if it is empty.
  const struct {
    const char* name;
    std::string file;
    std::string said;  // a part of the message
  } cases[] = {
      {"unclosed element", "<kvtml version=\"2.0\"><entries><entry>", "ends before"},
      {"mismatched tag", "<kvtml version=\"2.0\"><entries></entry></kvtml>", "not well-formed"},
      {"external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
       "<kvtml version=\"2.0\"><information><title>&x;</title></information></kvtml>",
       "declares entities"},
      {"entity expansion",
       "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaaaa\">"
       "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
       "<kvtml version=\"2.0\"><information><title>&c;</title></information></kvtml>",
       "declares entities"},
      {"parameter entity",
       "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY % p SYSTEM \"http://x.invalid/p\"> %p;]>"
       "<kvtml version=\"2.0\"/>",
       "declares entities"},
      {"undefined entity with an outside DTD",
       "<!DOCTYPE kvtml SYSTEM \"kvtml2.dtd\"><kvtml version=\"2.0\"><information><title>&nbsp;"
       "</title></information></kvtml>",
       "does not define"},
      {"deep nesting", "<kvtml version=\"2.0\">" + std::string(10000 * 3, ' ') + "</kvtml>",
       ""},  // replaced below
      {"another XML file", "<html><body/></html>", "first element is \"html\""},
      {"version 1", "<kvtml encoding=\"UTF-8\"><e><o>dog</o></e></kvtml>", "version 1"},
      {"no version, an empty root", "<kvtml d=\"2\"/>", "version 1"},
      {"no XML", "dog\tHund\n", "not well-formed"},
      {"empty", "", "ends before"},
  };
  // Taken by value because the table is constant and the case "deep nesting" gets its file and
  // message here.
  for (auto c : cases) {
    if (std::string_view(c.name) == "deep nesting") {
      c.file = "<kvtml version=\"2.0\">";
      for (int i = 0; i < 10000; ++i) c.file += "<a>";
      // None of the 10000 elements is closed, so the message also shows that the depth limit stops
      // the parser before it reaches the end of the text. The part looked for must not stay empty,
      // as an empty string is found in every message.
      c.said = "nested more deeply";
    }
    KvtmlDocument d;
    const Status status = ParseKvtml(c.file, d);
    ASSERT_FALSE(status.ok()) << c.name;
    EXPECT_NE(status.message().find(c.said), std::string::npos)
        << c.name << ": " << status.message();
  }
}

TEST(Kvtml, ElementsOutOfTheirPlaceArePassedOver) {
  // An entry inside a translation, a text outside one, a grade inside a text: none of them is
  // taken, and the texts in their places are.
  KvtmlDocument d;
  ASSERT_TRUE(ParseKvtml(R"(<kvtml version="2.0"><text>stray</text><entries>
      <entry id="0"><translation id="0"><entries><entry id="9"/></entries>
        <text>dog<grade><currentgrade>4</currentgrade></grade></text></translation>
        <text>lost</text></entry></entries></kvtml>)",
                         d)
                  .ok());
  // The inner entry "9" must neither count as an entry of its own nor take the place of the outer
  // one.
  ASSERT_EQ(d.entries.size(), 1u);
  ASSERT_EQ(d.entries[0].translations.size(), 1u);
  // The child element inside the text adds nothing to it, and the text continues to belong to its
  // translation; "lost" outside a translation does not replace it.
  EXPECT_EQ(d.entries[0].translations[0].text, "dog");
  EXPECT_TRUE(d.entries[0].translations[0].grades.empty());
}

TEST(Kvtml, AFileLargerThanTheLimitIsRefusedUnread) {
  TempDir dir;
  const std::filesystem::path file = dir / "huge.kvtml";
  // The file starts as proper KVTML, so nothing but its size can be the reason for the refusal.
  // truncate then extends it to 2 GiB, and the cast to off_t is needed because 2 << 30 does not
  // fit into a 32-bit int.
  WriteFile(file, "<kvtml version=\"2.0\">");
  // Two gigabytes without writing them: the size alone refuses it.
  ASSERT_EQ(::truncate(file.c_str(), off_t{2} << 30), 0);
  KvtmlDocument d;
  const Status status = ReadKvtmlFile(file, d);
  // The status has a kind of its own for this, from which the message with the limit is made; it
  // shows the file name without its directory.
  EXPECT_EQ(status.kind(), Status::Kind::tooLarge);
  EXPECT_EQ(ExchangeFileRefusal(file, status),
            "\"huge.kvtml\" could not be read. The file is larger than the 256 MB that Vocanto "
            "reads.\nNothing was imported.");
}

// The texts come foreign first but the sets come mother tongue first, in the order SetSets takes
// them. Mother-tongue compartments are written as 6 plus the compartment.
void addCard(Global& g, std::string_view foreign, std::string_view mother, std::string_view note,
             ScheduleSet motherSet, ScheduleSet foreignSet) {
  TCards& card = AddNewCard(g, MakeNewCard(foreign, mother, note, kToday));
  card.SetSets(motherSet, foreignSet);
}

TEST(Kvtml, CardsWrittenAndReadBackKeepTextsCompartmentsAndDueDays) {
  TestState from;
  from.global.cycles = kCycles;
  // This Windows layout name stands for German (Germany); the export derives both the name and the
  // locale of the identifier from it.
  from.global.header.motherLayoutName = "00000407";
  from.global.header.foreignLayoutName.clear();  // no layout known: a name of the program's own
  from.global.header.foreignFont.bytes[FontRecord::kCharSet] = 204;  // Cyrillic
  // The texts hold what XML has to escape, a line break and Cyrillic letters as single bytes. The
  // sets are due exactly one cycle from today, 3 days for compartment 2 and 90 for compartment 5,
  // so their practice day is today.
  addCard(from.global, "\xE4\xEE\xEC", "Haus & <Hof>", "a \"note\"\r\nline two",
          {kToday + 3, 6 + 2, 0}, {kToday + 90, 5, 1});
  addCard(from.global, "tab\there", "neu", "", {kToday, 6, 0}, {kToday, 0, 0});
  // Here the foreign side is in compartment 1, due tomorrow, and the mother-tongue side in 4, due
  // in 29 days, so mixing up the two directions would show.
  addCard(from.global, "x", "y", "\xE9t\xE9", {kToday + 29, 6 + 4, 0}, {kToday + 1, 1, 0});
  StringSink sink;
  const TextExportCount written = ExportCardsToKvtml(from.global, sink);
  EXPECT_EQ(written.written, 3);
  EXPECT_NE(sink.bytes().find("<name>German (Germany)</name>"), std::string::npos);
  EXPECT_NE(sink.bytes().find("<locale>de</locale>"), std::string::npos);

  KvtmlDocument d;
  ASSERT_TRUE(ParseKvtml(sink.bytes(), d).ok());
  ASSERT_EQ(d.identifiers.size(), 2u);
  EXPECT_EQ(d.identifiers[1].name, "Foreign language");
  TestState to;
  // The file holds a grade and a practice day but no due day. The reading side needs the same
  // cycles as the writing side, or the due days would shift by the difference.
  to.global.cycles = kCycles;
  // The font is not taken from the file, so the reading state needs the Cyrillic character set set
  // by hand; without it the first word could not be held.
  to.global.header.foreignFont.bytes[FontRecord::kCharSet] = 204;
  // The export writes the mother tongue as identifier "0" and the foreign language as "1".
  const TextImportCount read = ImportKvtmlCards(to.global, d, "0", "1");
  EXPECT_EQ(read.rejected, 0);
  ASSERT_EQ(to.global.cards.Size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const TCards& a = from.global.cards.At(i);
    const TCards& b = to.global.cards.At(2 - i);  // read back in list order, each to the front
    EXPECT_EQ(a.GetMotherText(), b.GetMotherText());
    EXPECT_EQ(a.GetForeignText(), b.GetForeignText());
    EXPECT_EQ(a.GetNote(), b.GetNote());
    // Compartment and due day are compared one by one and not as a whole set, because the file
    // does not promise to keep the set's last value, such as the 1 on the first card.
    for (const Direction direction : kBothDirections) {
      EXPECT_EQ(a.GetCompartment(direction), b.GetCompartment(direction)) << i;
      EXPECT_EQ(a.GetDueDay(direction), b.GetDueDay(direction)) << i;
    }
  }
  // Foreign-language values 5, 0, 1 and mother-tongue values 8, 6, 10, counted.
  EXPECT_EQ(to.global.counters, (CompartmentCounters{1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 0}));
}

// Both keyboards of one language: the identifiers are named by their side, not both "English".
TEST(Kvtml, KeyboardsOfOneLanguageNameTheIdentifiersByTheirSide) {
  TestState state;
  // Both sides have the layout for English (United States), so a name derived from the layout
  // would be the same twice and give no way to choose between them.
  state.global.header.motherLayoutName = "00000409";
  state.global.header.foreignLayoutName = "00000409";
  KvtmlDocument d;
  StringSink sink;
  addCard(state.global, "cat", "Katze", "", {kToday, 6, 0}, {kToday, 0, 0});
  ExportCardsToKvtml(state.global, sink);
  ASSERT_TRUE(ParseKvtml(sink.bytes(), d).ok());
  ASSERT_EQ(d.identifiers.size(), 2u);
  EXPECT_EQ(d.identifiers[0].name, "Mother tongue");
  EXPECT_EQ(d.identifiers[1].name, "Foreign language");
  // Only the name falls back to the side; the locale still comes from the layout.
  EXPECT_EQ(d.identifiers[0].locale, "en");
}

}  // namespace
}  // namespace vocanto
