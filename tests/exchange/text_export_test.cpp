#include "exchange/text_export.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/text_files.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::TestState;

void addCard(Global& g, std::string_view foreign, std::string_view mother, std::string_view note) {
  auto card = std::make_unique<TCards>(1);
  card->setTexts(foreign, mother, note);
  g.cards.AddCard(std::move(card));
}

TEST(TextExport, WritesEveryCardInListOrderWithCrLf) {
  TestState s;
  addCard(s.global, "house", "Haus", "");
  addCard(s.global, "tree", "Baum", "a note");
  StringSink sink;
  std::vector<std::int64_t> progress;
  const TextExportCount count = ExportCardsToText(s.global, sink, TextEncoding::cardBytes,
                                                  [&](std::int64_t n) { progress.push_back(n); });
  EXPECT_EQ(sink.bytes(), "Baum\ttree\ta note\r\nHaus\thouse\t\r\n");
  EXPECT_EQ(count.written, 2);
  EXPECT_EQ(count.changed, 0);
  EXPECT_EQ(progress, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(ExportResultText(count), "Number of cards written: 2");
  EXPECT_FALSE(s.global.cardFileChanged);
}

TEST(TextExport, NoCardsWriteAnEmptyFile) {
  TestState s;
  StringSink sink;
  const TextExportCount count = ExportCardsToText(s.global, sink, TextEncoding::cardBytes);
  EXPECT_EQ(sink.bytes(), "");
  EXPECT_EQ(ExportResultText(count), "Number of cards written: 0");
}

TEST(TextExport, TabsAndLineBreaksInTextsAreWrittenAsBlanksAndCounted) {
  TestState s;
  addCard(s.global, "a\tb", "line\r\nbreak", "n\no\rte");
  addCard(s.global, "plain", "plain", "");
  StringSink sink;
  const TextExportCount count = ExportCardsToText(s.global, sink, TextEncoding::cardBytes);
  EXPECT_EQ(sink.bytes(), "plain\tplain\t\r\nline  break\ta b\tn o te\r\n");
  EXPECT_EQ(count.changed, 3);
  EXPECT_EQ(ExportResultText(count),
            "Number of cards written: 2\nTexts with tabs or line breaks, written with blanks: 3");
}

TEST(TextExport, UtfEightDecodesEachTextWithItsFont) {
  TestState s;
  s.global.foreignFont.bytes[FontRecord::kCharSet] = 204;  // Cyrillic
  addCard(s.global, "\xC4\xEE\xEC", "H\xE4user", "\x80");
  StringSink bytes, utf8;
  ExportCardsToText(s.global, bytes, TextEncoding::cardBytes);
  ExportCardsToText(s.global, utf8, TextEncoding::utf8);
  EXPECT_EQ(bytes.bytes(), "H\xE4user\t\xC4\xEE\xEC\t\x80\r\n");
  EXPECT_EQ(utf8.bytes(), "H\xC3\xA4user\t\xD0\x94\xD0\xBE\xD0\xBC\t\xE2\x82\xAC\r\n");
}

TEST(TextExport, ExportedAndImportedIntoAnotherUserGivesTheSameTextsAnew) {
  for (const TextEncoding encoding : {TextEncoding::cardBytes, TextEncoding::utf8}) {
    TestState from;
    addCard(from.global, "house", "H\xE4user", "");
    addCard(from.global, "tree, (plant)", "Baum", "\xE9t\xE9");
    from.global.cards.at(0).foreignSet = {5, 3, 1};
    StringSink sink;
    ExportCardsToText(from.global, sink, encoding);

    TestState to(Date{2027, 1, 5});
    TextBytes source(sink.bytes());
    const TextImportCount count = ImportCardsFromText(to.global, source);
    EXPECT_EQ(count.rejected, 0);
    ASSERT_EQ(to.global.cards.size(), 2u);
    // Read back in file order, so the list is reversed.
    for (std::size_t i = 0; i < 2; ++i) {
      const TCards& a = from.global.cards.at(i);
      const TCards& b = to.global.cards.at(1 - i);
      EXPECT_EQ(a.motherText(), b.motherText());
      EXPECT_EQ(a.foreignText(), b.foreignText());
      EXPECT_EQ(a.note(), b.note());
      EXPECT_EQ(b.foreignSet, (ScheduleSet{DayNumberOf(Date{2027, 1, 5}), 0, 0}));
    }
  }
}

TEST(TextExport, AFailedWriteIsToldNeverCountedAsWritten) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TestState s;
  for (int i = 0; i < 20000; ++i) addCard(s.global, "a foreign text", "a mother text", "");
  RecordingMessages messages;
  const std::optional<TextExportCount> count =
      ExportTextFile(s.global, "/dev/full", TextEncoding::cardBytes, messages);
  ASSERT_TRUE(count);
  EXPECT_FALSE(count->status.ok());
  EXPECT_EQ(ExportResultText(*count).find("Number of cards written"), std::string::npos);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("File write error\n/dev/full: ", 0), 0u)
      << messages.shown[0].text;
}

TEST(TextExport, AFileThatDoesNotOpenIsTold) {
  TestState s;
  TempDir dir;
  RecordingMessages messages;
  EXPECT_FALSE(
      ExportTextFile(s.global, dir / "gone" / "out.txt", TextEncoding::cardBytes, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "File open error");
}

TEST(TextExport, ReplacesAnExistingFile) {
  TestState s;
  addCard(s.global, "b", "a", "");
  TempDir dir;
  testing::WriteFile(dir / "out.txt", std::string(1000, 'z'));
  RecordingMessages messages;
  ASSERT_TRUE(ExportTextFile(s.global, dir / "out.txt", TextEncoding::cardBytes, messages));
  EXPECT_EQ(ReadFile(dir / "out.txt"), "a\tb\t\r\n");
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace vocanto
