// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/user_card_file.h"
#include "exchange/text_files.h"
#include "faulty_file_system.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/card_file.h"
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

// Checks the text export, from cards in memory to bytes on disk, together with the rules on which
// files it may overwrite. Tests fill a TestState through addCard, then either run
// ExportCardsToText into an in-memory sink or run ExportTextFile on real files in a temporary
// directory. RecordingMessages supplies the learner's answers and keeps what was shown, and
// FailingFileSystem makes a chosen file call fail. A card added later stands nearer the front of
// the list, so expected text runs in reverse order of the addCard calls. Mind the argument order:
// addCard takes the foreign text first, while an exported line begins with the mother text.
void addCard(Global& g, std::string_view foreign, std::string_view mother, std::string_view note) {
  auto card = std::make_unique<TCards>(1);
  card->SetTexts(foreign, mother, note);
  g.cards.AddCard(std::move(card));
}

// An empty note still gets the tab before it, as in "Haus\thouse\t", so a written line has three
// fields whatever the card holds.
TEST(TextExport, WritesEveryCardInListOrderWithCrLf) {
  TestState s;
  addCard(s.global, "house", "Haus", "");
  addCard(s.global, "tree", "Baum", "a note");
  StringSink sink;
  // Collects what the callback is given: a running number of cards written, here 1 and then 2, not
  // a percentage as in the import.
  std::vector<std::int64_t> progress;
  const TextExportCount count = ExportCardsToText(s.global, sink, TextEncoding::cardBytes,
                                                  [&](std::int64_t n) { progress.push_back(n); });
  EXPECT_EQ(sink.bytes(), "Baum\ttree\ta note\r\nHaus\thouse\t\r\n");
  EXPECT_EQ(count.written, 2);
  EXPECT_EQ(count.changed, 0);
  EXPECT_EQ(progress, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(ExportResultText(count), "Number of cards written: 2");
  // Exporting only reads the cards, so it must not mark the card file as changed.
  EXPECT_FALSE(s.global.cardFileChanged);
}

// An empty list is a success with nothing to write: no heading and no closing line end, and the
// result text still gives the number 0.
TEST(TextExport, NoCardsWriteAnEmptyFile) {
  TestState s;
  StringSink sink;
  const TextExportCount count = ExportCardsToText(s.global, sink, TextEncoding::cardBytes);
  EXPECT_EQ(sink.bytes(), "");
  EXPECT_EQ(ExportResultText(count), "Number of cards written: 0");
}

// A tab or line break left inside a text would be read back as the end of a field or of a line, so
// each is replaced by a blank. A lone LF and a lone CR count as one break each: "n\no\rte" comes
// out as "n o te".
TEST(TextExport, TabsAndLineBreaksInTextsAreWrittenAsBlanksAndCounted) {
  TestState s;
  addCard(s.global, "a\tb", "line\r\nbreak", "n\no\rte");
  addCard(s.global, "plain", "plain", "");
  // A line break is kept as CR LF and written as one blank; two breaks are two blanks, and an
  // LF before a CR is no CR LF.
  addCard(s.global, "two\r\n\r\nbreaks", "x\n\ry", "end\r\n");
  // The texts are plain ASCII, so both encodings have to give the same bytes and the same count.
  for (const TextEncoding encoding : {TextEncoding::cardBytes, TextEncoding::utf8}) {
    StringSink sink;
    const TextExportCount count = ExportCardsToText(s.global, sink, encoding);
    EXPECT_EQ(sink.bytes(),
              "x  y\ttwo  breaks\tend \r\nplain\tplain\t\r\nline break\ta b\tn o te\r\n");
    // Texts are counted, not replaced characters. The first and the third card added have three
    // altered texts each and the plain one has none, which makes 6, although "n\no\rte" alone held
    // two breaks.
    EXPECT_EQ(count.changed, 6);
    EXPECT_EQ(ExportResultText(count),
              "Number of cards written: 3\nTexts with tabs or line breaks, written with blanks: 6");
  }
}

// The bytes are picked so that decoding with the wrong font shows. With the Cyrillic set, C4 EE EC
// becomes U+0414 U+043E U+043C, while E4 in the mother text becomes U+00E4. The note's 80 has to
// become the euro sign, U+20AC; in Windows-1251 that byte is U+0402, so a note decoded with the
// foreign font would fail here.
TEST(TextExport, UtfEightDecodesEachTextWithItsFont) {
  TestState s;
  s.global.header.foreignFont.bytes[FontRecord::kCharSet] = 204;  // Cyrillic
  addCard(s.global, "\xC4\xEE\xEC", "H\xE4user", "\x80");
  StringSink bytes, utf8;
  ExportCardsToText(s.global, bytes, TextEncoding::cardBytes);
  ExportCardsToText(s.global, utf8, TextEncoding::utf8);
  EXPECT_EQ(bytes.bytes(), "H\xE4user\t\xC4\xEE\xEC\t\x80\r\n");
  // The UTF-8 text has no byte order mark in front, so whoever reads it has to tell the encoding
  // from the bytes.
  EXPECT_EQ(utf8.bytes(), "H\xC3\xA4user\t\xD0\x94\xD0\xBE\xD0\xBC\t\xE2\x82\xAC\r\n");
}

TEST(TextExport, ExportedAndImportedIntoAnotherUserGivesTheSameTextsAnew) {
  for (const TextEncoding encoding : {TextEncoding::cardBytes, TextEncoding::utf8}) {
    TestState from;
    addCard(from.global, "house", "H\xE4user", "");
    addCard(from.global, "tree, (plant)", "Baum", "\xE9t\xE9");
    // A schedule no new card would have. Only texts travel through the file, and the check of
    // GetForeignSet below would catch a schedule that came along.
    from.global.cards.At(0).SetForeignSet({5, 3, 1});
    StringSink sink;
    ExportCardsToText(from.global, sink, encoding);

    // A date given explicitly, so the imported cards can be seen to start on the importing user's
    // day.
    TestState to(Date{2027, 1, 5});
    // The encoding is not handed over; the import finds it from the bytes. In the cardBytes round
    // E4 followed by "u" is not valid UTF-8, so the bytes are taken as they are. In the other
    // round the same letter arrives as C3 A4 and is decoded.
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

// A failed write still returns a count, with the failure in its status. An empty optional is for
// exports that ended before any writing, so callers have to check both before they tell the
// learner of success.
TEST(TextExport, AFailedWriteIsToldNeverCountedAsWritten) {
  // On Linux this device can be opened but refuses every write as if the disk were full, which
  // gives a genuine system error without a fake file system.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TestState s;
  // 20000 lines of 31 bytes make 620000 bytes, so the error can strike in the middle of the cards
  // and not only when the file is finished.
  for (int i = 0; i < 20000; ++i) addCard(s.global, "a foreign text", "a mother text", "");
  RecordingMessages messages;
  const std::optional<TextExportCount> count =
      ExportTextFile(s.global, "/dev/full", TextEncoding::cardBytes, messages);
  ASSERT_TRUE(count);
  EXPECT_FALSE(count->status.ok());
  EXPECT_EQ(ExportResultText(*count).find("Number of cards written"), std::string::npos);
  // The file is there: replacing it is asked first (and answered "Yes").
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::yesNo);
  // Only the beginning is compared, because the rest is the system's own wording of the error.
  EXPECT_EQ(messages.shown[1].text.rfind("File write error\n/dev/full: ", 0), 0u)
      << messages.shown[1].text;
}

// One fault for each step of saving, in the order open, write, sync, close, rename. Whichever step
// fails, the learner gets exactly one message, no file stays open and neither the chosen file nor
// the temporary one is left behind.
TEST(TextExport, EachFailureOfTheFileIsToldAsSuch) {
  const TempDir dir;
  const std::filesystem::path file = dir / "out.txt";
  // The faults are aimed at the temporary file's name, yet the write messages name the file the
  // learner chose. Rows without an error code expect the text of an input/output error.
  const struct {
    const char* what;
    FileFault fault;
    std::string message;
  } cases[] = {
      // The text goes to a new file beside the one chosen, which takes its place when whole.
      {"the file does not open",
       {FileCall::open, ".out.txt.new", 0, -1, EACCES},
       "File open error"},
      {"the disk is full",
       {FileCall::write, ".out.txt.new", 0, -1, ENOSPC},
       "File write error\n" + file.string() + ": No space left on device"},
      {"the file cannot be flushed",
       {FileCall::sync, ".out.txt.new"},
       "File write error\n" + file.string() + ": Input/output error"},
      {"the file cannot be closed",
       {FileCall::close, ".out.txt.new"},
       "File write error\n" + file.string() + ": Input/output error"},
      {"the file cannot take the place of the one chosen",
       {FileCall::rename, ".out.txt.new"},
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
    // Only a failed open gives no count at all. From the first write on, a count comes back and
    // carries the failing status.
    EXPECT_EQ(count.has_value(), c.fault.call != FileCall::open);
    EXPECT_TRUE(!count || !count->status.ok());
    EXPECT_EQ(files.openFiles(), 0u);
    // The chosen file did not exist before, so a failed export must not leave it there, not even
    // empty or cut short.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir / ".out.txt.new"));
  }
}

// The old text survives because nothing touches it until the rename, the last step. Opening the
// chosen file for writing directly would empty it before the first card was written.
TEST(TextExport, AFailedExportLeavesThePreviousFileWhole) {
  const TempDir dir;
  const std::filesystem::path file = dir / "out.txt";
  testing::WriteFile(file, "the previous export\r\n");
  ::chmod(file.c_str(), 0640);
  // The rounds share one file on disk, so each depends on the one before having left the old text
  // whole.
  for (const FileFault& fault :
       {FileFault{FileCall::write, ".out.txt.new", 0, -1, ENOSPC},
        FileFault{FileCall::sync, ".out.txt.new"}, FileFault{FileCall::rename, ".out.txt.new"}}) {
    FailingFileSystem files(fault);
    TestState s(files);
    for (int i = 0; i < 20000; ++i) addCard(s.global, "a foreign text", "a mother text", "");
    RecordingMessages messages;
    const std::optional<TextExportCount> count =
        ExportTextFile(s.global, file, TextEncoding::cardBytes, messages);
    // A count shows that the replacement was agreed to and that writing began, so the failure
    // comes from the fault and not from a refusal.
    ASSERT_TRUE(count);
    EXPECT_FALSE(count->status.ok());
    EXPECT_EQ(ReadFile(file), "the previous export\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / ".out.txt.new"));
  }
  // A whole export takes the previous file's place, with its permissions.
  TestState s;
  addCard(s.global, "b", "a", "");
  RecordingMessages messages;
  ASSERT_TRUE(ExportTextFile(s.global, file, TextEncoding::cardBytes, messages));
  EXPECT_EQ(ReadFile(file), "a\tb\t\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The text arrives in a newly created file, so the old permissions have to be carried over to
  // it. Without that step, 0640 would give way to the defaults for new files. The mask drops the
  // file type bits of st_mode.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TextExport, AnExistingFileIsReplacedOnlyWhenTheLearnerSaysSo) {
  const TempDir dir;
  testing::WriteFile(dir / "words.txt", "mine");
  std::filesystem::create_symlink(dir / "words.txt", dir / "link.txt");
  TestState s;
  addCard(s.global, "b", "a", "");
  RecordingMessages messages;
  // "No" ends the export before anything is written: no count is returned and no second message
  // follows the question.
  messages.answers = {kAnswerNo};
  EXPECT_FALSE(ExportTextFile(s.global, dir / "words.txt", TextEncoding::cardBytes, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "words.txt already exists.\nDo you want to replace it?");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::question);
  EXPECT_EQ(ReadFile(dir / "words.txt"), "mine");
  // Through a link: the file it names is replaced, the link stays a link.
  messages.answers = {kAnswerYes};
  ASSERT_TRUE(ExportTextFile(s.global, dir / "link.txt", TextEncoding::cardBytes, messages));
  // A rename onto the link's own path would put a plain file in the link's place, so the link has
  // to be followed before the target is replaced.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadFile(dir / "words.txt"), "a\tb\t\r\n");
}

// A card file of stream version 0 (no stream header), format word 1, with one card.
std::string versionZeroCardFile() {
  testing::StreamBytes b(0, false);
  // The card is the last item in the stream, so cutting bytes off the end, as a test below does,
  // damages the card and not what comes before it.
  b.word(1).word(1).str("banner").emptyStatistics().card("la casa", "das Haus", "", 0, 0, 0, false);
  return b.str();
}

// A dictionary of stream version `version`.
std::string dictionaryFile(std::uint32_t version) {
  // The second argument asks for the stream header, which version 0 does not have. The first word
  // is 2 here, where the card file above has 1.
  testing::StreamBytes b(version, version != 0);
  b.word(2).word(1).str("English - German").card("house", "Haus", "", 1, 0, 0, false);
  return b.str();
}

// Covers two grounds for refusal: the name of a file in the data directory, and what a file is
// wherever it lies. Each target is judged after links are followed, and before any question about
// replacing it.
TEST(TextExport, NeverWritesOverTheProgramsFilesNorAnyCardFileOrDictionary) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  std::filesystem::create_directories(dir / "elsewhere");
  const std::filesystem::path data = dir / "data";
  testing::WriteFile(data / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
  // These hold plain words and no card data, so their refusal has to rest on name and directory,
  // not on contents.
  for (const char* name : {"dates.vkt", "vkhlp.html", ".vocanto.lock", "UV0.VKT.damaged",
                           "UV0.BAK.kept.1", "UV0.VKT.changed", "EN_DE.DIC", "other.BAK"})
    testing::WriteFile(data / name, std::string("kept text of ") + name);
  testing::WriteFile(dir / "elsewhere" / "old.VKT", versionZeroCardFile());
  testing::WriteFile(dir / "elsewhere" / "words.DIC", dictionaryFile(257));
  testing::WriteFile(dir / "elsewhere" / "old.DIC", dictionaryFile(0));
  // Has the settings file's name but lies outside the data directory, so it counts as an ordinary
  // file and may be replaced.
  testing::WriteFile(dir / "elsewhere" / "lexo.ini", "not the program's: elsewhere");
  testing::WriteFile(dir / "elsewhere" / "empty.txt", "");
  // The link's own name looks harmless; judging by it alone would let the export overwrite the
  // settings.
  std::filesystem::create_symlink(data / "lexo.ini", dir / "elsewhere" / "settings.txt");
  const struct {
    std::filesystem::path target;
    const char* refusal;  // empty: replaced
  } cases[] = {
      {data / "lexo.ini", "is one of Vocanto's own files"},
      {data / "dates.vkt", "is one of Vocanto's own files"},
      {data / "vkhlp.html", "is one of Vocanto's own files"},
      {data / ".vocanto.lock", "is one of Vocanto's own files"},
      {data / "UV0.VKT.damaged", "is one of Vocanto's own files"},
      {data / "UV0.BAK.kept.1", "is one of Vocanto's own files"},
      {data / "UV0.VKT.changed", "is one of Vocanto's own files"},
      {data / "EN_DE.DIC", "is one of Vocanto's own files"},
      {data / "other.BAK", "is one of Vocanto's own files"},
      {data / "new.DIC", "is one of Vocanto's own files"},                    // not there yet
      {dir / "elsewhere" / "settings.txt", "is one of Vocanto's own files"},  // a link to one
      {dir / "elsewhere" / "old.VKT", "is a card file"},
      {dir / "elsewhere" / "words.DIC", "is a dictionary"},
      {dir / "elsewhere" / "old.DIC", "is a dictionary"},
      {dir / "elsewhere" / "lexo.ini", ""},
      {dir / "elsewhere" / "empty.txt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    TestState s;
    s.global.dataDirectory = data.string();
    s.global.cardFileName = "UV0.VKT";
    addCard(s.global, "b", "a", "");
    // Noted before the export because new.DIC is not there yet: a refusal has to leave it absent,
    // just as it leaves the bytes of the others alone.
    const bool existed = std::filesystem::exists(c.target);
    const std::string before = existed ? ReadFile(c.target) : std::string();
    RecordingMessages messages;
    const std::optional<TextExportCount> count =
        ExportTextFile(s.global, c.target, TextEncoding::cardBytes, messages);
    // Guards the use of shown[0] below. It holds for the accepted rows as well, since both of
    // those files exist and replacing them is asked first.
    ASSERT_FALSE(messages.shown.empty());
    if (*c.refusal != '\0') {
      EXPECT_FALSE(count);
      // The refusal comes instead of the yes/no question, so the learner cannot agree to the
      // overwriting.
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.shown[0].text.find(c.refusal), std::string::npos)
          << messages.shown[0].text;
      EXPECT_EQ(std::filesystem::exists(c.target), existed);
      if (existed) {
        EXPECT_EQ(ReadFile(c.target), before);
      }
    } else {
      ASSERT_TRUE(count);
      EXPECT_EQ(ReadFile(c.target), "a\tb\t\r\n");
    }
  }
}

// Version 0 has no header to go by, so its contents have to make sense up to the first card. Cut
// by 3 bytes and said to be whole, the file cannot complete that card and is not recognised; a
// file saved now is known from its first 5 bytes. Dictionaries answer true as well, despite the
// function's name.
TEST(ReadsAsCardFile, EveryStreamVersionWholeOrDamagedButNoText) {
  const std::string zero = versionZeroCardFile();
  TestState s;
  addCard(s.global, "house", "Haus", "");
  const std::string current = SerializeCardFile(s.global);
  const struct {
    const char* what;
    std::string bytes;
    // True when the bytes are the entire file, false when they are only its beginning and more may
    // follow.
    bool whole;
    bool reads;
  } cases[] = {
      {"a card file as saved", current, true, true},
      {"its first bytes", current.substr(0, 5), false, true},
      {"version 0, whole", zero, true, true},
      {"version 0, its first card cut short", zero.substr(0, zero.size() - 3), true, false},
      {"version 0, the head of a longer file", zero, false, true},
      {"a dictionary of version 0", dictionaryFile(0), true, true},
      {"a dictionary of version 1", dictionaryFile(1), true, true},
      {"an empty file", "", true, false},
      {"a text file", "Haus\thouse\t\r\n", true, false},
      {"a text beginning with ':'", ":-)\tsmile\r\n", true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadsAsCardFile(c.bytes, c.whole), c.reads) << c.what;
}

// The parent directory is missing, so there is no file to replace and no question comes first. The
// one message is the error, and no count is returned.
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
  // Has to exist on disk, or the target "elsewhere/../UV0.VKT" would not lead back to the card
  // file.
  std::filesystem::create_directory(dir / "elsewhere");
  testing::WriteFile(dir / "lexo.ini",
                     "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n"
                     "[User1]\nName=Bob\nVoc=UV100.VKT\n");
  TestState anna;
  addCard(anna.global, "tree", "Baum", "");
  // Real card file bytes, also used for UV200.VKT. No settings entry names that file, so its
  // contents have to give it away.
  const std::string cardFile = SerializeCardFile(anna.global);
  testing::WriteFile(dir / "UV0.VKT", cardFile);
  testing::WriteFile(dir / "UV0.BAK", cardFile);
  testing::WriteFile(dir / "elsewhere" / "UV200.VKT", cardFile);  // a deleted user's
  std::filesystem::create_symlink(dir / "UV0.VKT", dir / "link.txt");
  // Far longer than the 6 bytes that replace it, so any tail of the old text left behind would
  // show in the comparison.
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
    // A failed open gives an empty result too, so the message text is checked below to make sure
    // this was a refusal.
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
      // An existing file is replaced once the learner says so; a new one without a question.
      ASSERT_EQ(messages.shown.size(), existed ? 1u : 0u) << c.target;
      if (existed) {
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::yesNo);
        EXPECT_EQ(messages.shown[0].text,
                  c.target.filename().string() + " already exists.\nDo you want to replace it?");
      }
      EXPECT_EQ(ReadFile(target), "a\tb\t\r\n") << c.target;
    }
  }
  // The rows share one directory; this last look confirms that none of them, the accepted ones
  // included, touched the current user's cards.
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), cardFile);
}

// The order is part of the check: the current card file, then those of the settings in their
// order, then the backup of each with .BAK for .VKT. Eve's "../up.VKT" leads out of the data
// directory, so it is left out along with its backup. Gaps in the user numbers do not end the
// search: User9 is found after User0 and User3.
TEST(TextExport, CardFilesKnownAreTheUsersOfTheSettingsAndTheirBackups) {
  TempDir dir;
  testing::WriteFile(dir / "lexo.ini",
                     "[User0]\nName=Anna\nVoc=UV0.VKT\n[User3]\nName=Eve\nVoc=../up.VKT\n"
                     "[User9]\nName=Zoe\nVoc=Z.VKT\n");
  TestState s;
  EXPECT_TRUE(KnownCardFiles(s.global).empty());  // no data directory
  s.global.dataDirectory = dir.path().string();
  // No settings entry names this file; it is listed because it is the card file in use.
  s.global.cardFileName = "OLD.VKT";
  const std::string d = dir.path().string() + "/";
  const std::vector<std::filesystem::path> expected = {d + "OLD.VKT", d + "UV0.VKT", d + "Z.VKT",
                                                       d + "OLD.BAK", d + "UV0.BAK", d + "Z.BAK"};
  EXPECT_EQ(KnownCardFiles(s.global), expected);
}

}  // namespace
}  // namespace vocanto
