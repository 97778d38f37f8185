// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/user_card_file.h"
#include "exchange/text_files.h"
#include "faulty_file_system.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "text_in_memory.h"

namespace vocanto {
namespace {

using testing::FailingFileSystem;
using testing::FileCall;
using testing::FileFault;
using testing::ReadFile;
using testing::StringSink;
using testing::TempDir;
using testing::TestState;
using testing::TextBytes;

void addCard(Global& g, std::string_view foreign, std::string_view mother, std::string_view note) {
  auto card = std::make_unique<TCards>(1);
  card->SetTexts(foreign, mother, note);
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
  s.global.header.foreignFont.bytes[FontRecord::kCharSet] = 204;  // Cyrillic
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
    from.global.cards.At(0).SetForeignSet({5, 3, 1});
    StringSink sink;
    ExportCardsToText(from.global, sink, encoding);

    TestState to(Date{2027, 1, 5});
    TextBytes source(sink.bytes());
    const TextImportCount count = ImportCardsFromText(to.global, source);
    EXPECT_EQ(count.rejected, 0);
    ASSERT_EQ(to.global.cards.Size(), 2u);
    // Read back in file order, so the list is reversed.
    for (std::size_t i = 0; i < 2; ++i) {
      const TCards& a = from.global.cards.At(i);
      const TCards& b = to.global.cards.At(1 - i);
      EXPECT_EQ(a.GetMotherText(), b.GetMotherText());
      EXPECT_EQ(a.GetForeignText(), b.GetForeignText());
      EXPECT_EQ(a.GetNote(), b.GetNote());
      EXPECT_EQ(b.GetForeignSet(), (ScheduleSet{DayNumberOf(Date{2027, 1, 5}), 0, 0}));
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

TEST(TextExport, EachFailureOfTheFileIsToldAsSuch) {
  const TempDir dir;
  const std::filesystem::path file = dir / "out.txt";
  const struct {
    const char* what;
    FileFault fault;
    std::string message;
  } cases[] = {
      {"the file does not open", {FileCall::open, "out.txt", 0, -1, EACCES}, "File open error"},
      {"the disk is full",
       {FileCall::write, "out.txt", 0, -1, ENOSPC},
       "File write error\n" + file.string() + ": No space left on device"},
      {"the file cannot be flushed",
       {FileCall::sync, "out.txt"},
       "File write error\n" + file.string() + ": Input/output error"},
      {"the file cannot be closed",
       {FileCall::close, "out.txt"},
       "File write error\n" + file.string() + ": Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FailingFileSystem files(c.fault);
    TestState s(files);
    addCard(s.global, "house", "Haus", "");
    RecordingMessages messages;
    const std::optional<TextExportCount> count =
        ExportTextFile(s.global, file, TextEncoding::cardBytes, messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(count.has_value(), c.fault.call != FileCall::open);
    EXPECT_TRUE(!count || !count->status.ok());
    EXPECT_EQ(files.openFiles(), 0u);
  }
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

TEST(TextExport, NeverWritesOverACardFileButReplacesOtherFiles) {
  TempDir dir;
  std::filesystem::create_directory(dir / "elsewhere");
  testing::WriteFile(dir / "lexo.ini",
                     "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n"
                     "[User1]\nName=Bob\nVoc=UV100.VKT\n");
  TestState anna;
  addCard(anna.global, "tree", "Baum", "");
  const std::string cardFile = SerializeCardFile(anna.global);
  testing::WriteFile(dir / "UV0.VKT", cardFile);
  testing::WriteFile(dir / "UV0.BAK", cardFile);
  testing::WriteFile(dir / "elsewhere" / "UV200.VKT", cardFile);  // a deleted user's
  std::filesystem::create_symlink(dir / "UV0.VKT", dir / "link.txt");
  testing::WriteFile(dir / "notes.txt", std::string(1000, 'z'));
  testing::WriteFile(dir / "smile.txt", ":-)\tsmile\r\n");
  const struct {
    std::filesystem::path target;
    bool refused;
  } cases[] = {
      {"UV0.VKT", true},               // the current user's
      {"elsewhere/../UV0.VKT", true},  // the same, spelled otherwise
      {"link.txt", true},              // the same, through a link
      {"UV100.VKT", true},             // another user's, not written yet
      {"UV0.BAK", true},               // the backup
      {"elsewhere/UV200.VKT", true},   // reads as a card file
      {"notes.txt", false},            // an ordinary text file is replaced
      {"smile.txt", false},            // a text that starts as a stream does, but is text
      {"new.txt", false},
  };
  for (const auto& c : cases) {
    TestState s;
    s.global.dataDirectory = dir.path().string();
    s.global.cardFileName = "UV0.VKT";
    addCard(s.global, "b", "a", "");
    const std::filesystem::path target = dir / c.target;
    const bool existed = std::filesystem::exists(target);
    const std::string before = existed ? ReadFile(target) : std::string();
    RecordingMessages messages;
    const std::optional<TextExportCount> count =
        ExportTextFile(s.global, target, TextEncoding::cardBytes, messages);
    EXPECT_EQ(!count, c.refused) << c.target;
    if (c.refused) {
      ASSERT_EQ(messages.shown.size(), 1u) << c.target;
      EXPECT_NE(messages.shown[0].text.find("is a card file"), std::string::npos)
          << messages.shown[0].text;
      EXPECT_EQ(messages.shown[0].icon, MessageIcon::exclamation);
      EXPECT_EQ(std::filesystem::exists(target), existed) << c.target;
      if (existed) {
        EXPECT_EQ(ReadFile(target), before) << c.target;
      }
    } else {
      EXPECT_TRUE(messages.shown.empty()) << c.target;
      EXPECT_EQ(ReadFile(target), "a\tb\t\r\n") << c.target;
    }
  }
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), cardFile);
}

TEST(TextExport, CardFilesKnownAreTheUsersOfTheSettingsAndTheirBackups) {
  TempDir dir;
  testing::WriteFile(dir / "lexo.ini",
                     "[User0]\nName=Anna\nVoc=UV0.VKT\n[User3]\nName=Eve\nVoc=../up.VKT\n"
                     "[User9]\nName=Zoe\nVoc=Z.VKT\n");
  TestState s;
  EXPECT_TRUE(KnownCardFiles(s.global).empty());  // no data directory
  s.global.dataDirectory = dir.path().string();
  s.global.cardFileName = "OLD.VKT";
  const std::string d = dir.path().string() + "/";
  const std::vector<std::filesystem::path> expected = {d + "OLD.VKT", d + "UV0.VKT", d + "Z.VKT",
                                                       d + "OLD.BAK", d + "UV0.BAK", d + "Z.BAK"};
  EXPECT_EQ(KnownCardFiles(s.global), expected);
}

}  // namespace
}  // namespace vocanto
