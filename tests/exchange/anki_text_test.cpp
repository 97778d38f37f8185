// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/anki_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/card_exchange.h"
#include "state/global.h"
#include "test_support.h"
#include "text_in_memory.h"

namespace vocanto {
namespace {

using testing::StringSink;
using testing::TestState;
using Rows = std::vector<std::vector<std::string>>;

Rows rowsOf(const AnkiNotes& notes) {
  Rows rows;
  for (const AnkiRow& row : notes.rows) rows.push_back(row.fields);
  return rows;
}

TEST(AnkiText, HeaderLinesAreObeyed) {
  // The guess of the separator applies only without a header. Blank lines give no row, a doubled
  // quote inside a quoted field stands for one, and line breaks come out as CR LF. Tag columns are
  // counted from 1, so 2 removes the middle field. With html on, tags go before entities are
  // decoded: "&lt;m&gt;" survives as the text "<m>".
  const struct {
    const char* name;
    std::string file;
    Rows rows;
  } cases[] = {
      {"tab, plain", "#separator:tab\n#html:false\ndog\tHund\tpet\n", {{"dog", "Hund", "pet"}}},
      {"named separator",
       "#separator:Semicolon\ndog;Hund\r\n\r\ncat;Katze\r\n",
       {{"dog", "Hund"}, {"cat", "Katze"}}},
      {"one character", "#separator:|\na|b\n", {{"a", "b"}}},
      {"guessed without header", "dog,Hund\n", {{"dog", "Hund"}}},
      {"quoted fields",
       "#separator:tab\n\"a\tb\"\t\"say \"\"hi\"\"\"\t\"two\nlines\"\n",
       {{"a\tb", "say \"hi\"", "two\r\nlines"}}},
      {"tags column left out",
       "#separator:tab\n#tags column:2\ndog\tanimal pets\tHund\n",
       {{"dog", "Hund"}}},
      {"html",
       "#separator:tab\n#html:true\n<b>dog</b>\tHund<br>Rüde\t&lt;m&gt; &amp; "
       "&#228;&#x00DF;&nbsp;.\n",
       {{"dog", "Hund\r\nRüde", "<m> & äß\xC2\xA0."}}},
      {"html off keeps markup",
       "#separator:tab\n#html:false\n<b>dog</b>\t&amp;\n",
       {{"<b>dog</b>", "&amp;"}}},
      {"byte order mark", "\xEF\xBB\xBF#separator:tab\na\tb\n", {{"a", "b"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(rowsOf(ParseAnkiText(c.file)), c.rows) << c.name;
}

TEST(AnkiText, RowsBecomeCardsFrontForeignBackMotherTongue) {
  const AnkiNotes notes =
      ParseAnkiText("#separator:tab\n#deck:German\ndog\tHund\ta pet\n\ncat\t\n\"x\ny\"\tz\n");
  EXPECT_EQ(notes.deck, "German");
  TestState s;
  std::vector<std::int64_t> rejected;
  // Fields are taken by position: the first is the foreign text, the second the mother-tongue
  // text, the third the note.
  const TextImportCount count = ImportAnkiCards(
      s.global, notes, {{}, [&](const RejectedLine& r) { rejected.push_back(r.line); }});
  EXPECT_EQ(count.read, 3);
  EXPECT_EQ(rejected, std::vector<std::int64_t>{5});  // the row of line 5 has no back
  ASSERT_EQ(s.global.cards.Size(), 2u);
  // Each imported card goes to the front, so the first row ends up last.
  EXPECT_EQ(s.global.cards.At(1).GetForeignText(), "dog");
  EXPECT_EQ(s.global.cards.At(1).GetMotherText(), "Hund");
  EXPECT_EQ(s.global.cards.At(1).GetNote(), "a pet");
  EXPECT_EQ(s.global.cards.At(0).GetForeignText(), "x\r\ny");
}

TEST(AnkiText, CardsWrittenAndReadBackKeepEveryText) {
  TestState from;
  // The texts hold what could break the format: quotes, the separator, a line break, a leading
  // "#", a letter above ASCII and markup. "#not a header" is added last, so it is at the front and
  // written first, right after the real header lines, where it must still be read as a card.
  for (const auto& [foreign, mother, note] :
       std::vector<std::array<std::string, 3>>{{"dog", "Hund", ""},
                                               {"\"quoted\"", "tab\there", "two\r\nlines"},
                                               {"#not a header", "H\xE4user", "<b>&amp;</b>"}}) {
    auto card = std::make_unique<TCards>(1);
    card->SetTexts(foreign, mother, note);
    from.global.cards.AddCard(std::move(card));
  }
  StringSink sink;
  EXPECT_EQ(ExportCardsToAnki(from.global, sink).written, 3);
  // The header states that html is off; otherwise "<b>&amp;</b>" would come back as "&".
  EXPECT_TRUE(sink.bytes().starts_with("#separator:tab\n#html:false\n"));
  // A file the program writes must be recognised as this format by its content, as the extension
  // .txt does not settle it.
  EXPECT_EQ(DetectExchangeFormat("cards.txt", sink.bytes()), ExchangeFormat::anki);
  TestState to;
  EXPECT_EQ(ImportAnkiCards(to.global, ParseAnkiText(sink.bytes())).rejected, 0);
  ASSERT_EQ(to.global.cards.Size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const TCards& a = from.global.cards.At(i);
    // Writing starts at the front and reading puts each card in front of the one before, so the
    // order is reversed: card 0 comes back as card 2.
    const TCards& b = to.global.cards.At(2 - i);
    EXPECT_EQ(a.GetForeignText(), b.GetForeignText());
    EXPECT_EQ(a.GetMotherText(), b.GetMotherText());
    EXPECT_EQ(a.GetNote(), b.GetNote());
  }
}

TEST(ExchangeFormat, RecognisedByNameAndContent) {
  // The extensions .kvtml, in either case, and .tsv decide by themselves, even against the
  // content. For .txt, .xml or no extension the content decides. A leading "#" alone is not
  // enough: "#a comment" stays tab-separated text, while a known header such as "#html:" means
  // Anki, also behind a byte order mark.
  const struct {
    const char* file;
    std::string head;
    ExchangeFormat format;
  } cases[] = {
      {"words.kvtml", "", ExchangeFormat::kvtml},
      {"words.KVTML", "dog\tHund", ExchangeFormat::kvtml},
      {"words.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml>\n<kvtml version=\"2.0\">",
       ExchangeFormat::kvtml},
      {"words.txt", "\xEF\xBB\xBF#separator:tab\n", ExchangeFormat::anki},
      {"words.txt", "#html:true\n", ExchangeFormat::anki},
      {"words.txt", "#a comment\tHund\n", ExchangeFormat::tsv},
      {"words.txt", "dog\tHund\n", ExchangeFormat::tsv},
      {"words.tsv", "<kvtml>\tHund\n", ExchangeFormat::tsv},
      {"words", "<kvtml version=\"2.0\">", ExchangeFormat::kvtml},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DetectExchangeFormat(c.file, c.head), c.format) << c.file << " " << c.head;
}

}  // namespace
}  // namespace vocanto
