// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <set>

#include "app/user_card_file.h"
#include "cards/new_card.h"
#include "gui_support.h"
#include "platform/messages.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/kit/qt_messages.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;
using testing::WriteFile;

// Answers the file dialogs and remembers what they were asked.
struct ChosenFiles final : ExchangeFileChooser {
  // Hands back the prepared `open` without showing a dialog. Titles pile up over a whole test,
  // while the filters hold just the latest request.
  QString OpenFile(QWidget*, const QString& title, const QStringList& filters) override {
    titles << title;
    seenFilters = filters;
    return open;
  }
  // The filter choice leaves through `chosen`, so a test picks the export format by setting
  // `filter` before it runs the command.
  QString SaveFile(QWidget*, const QString& title, const QStringList& filters,
                   int& chosen) override {
    titles << title;
    seenFilters = filters;
    chosen = filter;
    return save;
  }
  QString open, save;
  // Index into the filter list passed to SaveFile; 0 is the first entry, plain text in the code
  // page of the cards.
  int filter = 0;
  // An empty `titles` after a command proves that no file was asked for, since both methods append
  // to it before returning.
  QStringList titles, seenFilters;
};

// Every test starts with its own temporary folder holding one user with two cards, already loaded
// by a started application. Tests then run menu commands and look at the state, the recorded
// messages and the files on disk.
class ExchangeGui : public ::testing::Test {
 protected:
  // The ini file and the card file must be on disk before `start()`, which loads the last user
  // from them. A fatal failure here makes googletest skip the test body.
  void SetUp() override {
    WriteFile(dir / "lexo.ini", "[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n");
    // The cards are built in a separate state, so the two cards later found in `s.global` can have
    // come only from the file.
    TestState other;
    for (const char* word : {"eins", "zwei"}) {
      auto card = std::make_unique<TCards>(other.global.today);
      // The foreign text comes first and the mother-tongue text second: the first card is "eins-f"
      // / "eins", which a text export writes as "eins", tab, "eins-f".
      card->SetTexts(std::string(word) + "-f", word, "");
      other.global.cards.AddCard(std::move(card));
    }
    WriteFile(dir / "UV0.VKT", SerializeCardFile(other.global));
    ASSERT_TRUE(application.start());
    // From here on the exchange commands ask `files` for their paths, so no real file dialog opens
    // and waits for input.
    application.exchangeFiles = &files;
  }
  QString path(const char* name) const { return QString::fromStdString((dir / name).string()); }

  // Declared before `application`, whose initializer reads the folder's path. Members are built in
  // the order of declaration, so `s` and `messages` must stand above it as well.
  TempDir dir;
  TestState s;
  RecordingMessages messages;
  Application application{s.global, messages,
                          InstallationValues{dir.path().string(), dir.path().string(), true, {}}};
  ChosenFiles files;
  // Starts counting when the fixture is built, before SetUp. After eight seconds it closes the
  // modal windows still open, which turns a hang into failed expectations.
  testing::Watchdog watchdog;
};

TEST_F(ExchangeGui, AddImportsIntoThePresentCardsWithMovingProgress) {
  std::string list;
  // Blank lines stand at i = 7, 507, 1007, 1507, 2007 and 2507. That makes 6 lines to reject and
  // 2994 cards out of 3000 lines, with the umlaut in UTF-8.
  for (int i = 0; i < 3000; ++i)
    list += i % 500 == 7 ? "\n" : "H\xC3\xA4user " + std::to_string(i) + "\thouses\n";
  WriteFile(dir / "list.txt", list);
  files.open = path("list.txt");
  // Answers for the messages in the order they appear: OK for the first rejected line, then skip
  // the rest at the second, which silences the other four.
  messages.answers = {kAnswerOk, kAnswerSkipTheRest};
  // A set keeps distinct values, so its size tells how often the bar really moved and its last
  // element is the highest value reached.
  std::set<int> progress;
  QString caption, addLabel, newUserLabel;
  // Must be set up before RunCommand, which returns only after the dialog has closed. The captured
  // locals are still alive because the callback runs inside that call.
  WhenModal([&](QWidget* dialog) {
    caption = dialog->windowTitle();
    addLabel = controlOf<QLabel>(dialog, 101)->text();
    newUserLabel = controlOf<QLabel>(dialog, 102)->text();
    // Connected before the click, because the import starts with it and earlier values of the bar
    // would be lost.
    QObject::connect(controlOf<QProgressBar>(dialog, 4361), &QProgressBar::valueChanged,
                     [&](int v) { progress.insert(v); });
    controlOf<QPushButton>(dialog, 1)->click();
  });
  application.frame().RunCommand(kCardfileImport);

  EXPECT_EQ(caption, "Import Cardfile");
  EXPECT_EQ(addLabel, "Add to present Cardfile ?");
  EXPECT_EQ(newUserLabel, "Create a new User ?");
  EXPECT_EQ(files.titles, QStringList{"Choose import file"});
  EXPECT_EQ(files.seenFilters, ImportFilters());
  EXPECT_GE(progress.size(), 50u);
  EXPECT_EQ(*progress.rbegin(), 100);
  // The import adds to the 2 cards already loaded; the 6 blank lines leave no card.
  EXPECT_EQ(s.global.cards.Size(), 2u + 2994u);
  // The line read last (i = 2999) stands first in the card list. Its UTF-8 umlaut C3 A4 is now the
  // single byte E4, the form in which cards hold their text.
  EXPECT_EQ(s.global.cards.At(0).GetMotherText(), "H\xE4user 2999");
  // Two line messages (the second skips the rest), then the summary of all six.
  ASSERT_EQ(messages.shown.size(), 3u);
  // The number read includes the rejected lines: 3000 - 6 = 2994 new cards.
  EXPECT_EQ(messages.shown[2].text, "Number of cards read 3000\nCards rejected 6");
  EXPECT_EQ(s.global.currentUserName, "Anna");
}

// Follows the path where the import goes to a new user: the old user's cards must reach the disk
// before the state is taken over, and the imported card must land in the new user's file.
TEST_F(ExchangeGui, NewUserTakesTheImportAndTheOldCardsAreSaved) {
  WriteFile(dir / "list.txt", "Baum\ttree\n");
  files.open = path("list.txt");
  AddNewCard(s.global, MakeNewCard("drei-f", "drei", "", s.global.today));  // unsaved change
  WhenModal([&](QWidget* dialog) {
    // The handler for the second dialog is prepared before the click that opens it. Passing
    // `dialog` excludes the import dialog, which is still the active modal window when the polling
    // begins.
    WhenModal(
        [&](QWidget* newUser) {
          controlOf<QLineEdit>(newUser, 3601)->setText("Bob");
          controlOf<QPushButton>(newUser, 1)->click();
        },
        dialog);
    // Button 2 chooses a new user. The click opens the name dialog, where the inner handler takes
    // over.
    controlOf<QPushButton>(dialog, 2)->click();
  });
  application.frame().RunCommand(kCardfileImport);

  EXPECT_EQ(s.global.currentUserName, "Bob");
  EXPECT_EQ(s.global.cardFileName, "UV100.VKT");
  EXPECT_EQ(application.frame().windowTitle(), "Vocanto   -   User:   Bob");
  ASSERT_EQ(s.global.cards.Size(), 1u);
  EXPECT_EQ(s.global.cards.At(0).GetForeignText(), "tree");
  // Reads the file back into a fresh state, since `s.global` now belongs to the new user. Two
  // cards were on disk, so a count of 3 shows that the unsaved one was written.
  TestState anna;
  LoadCardFile(anna.global, dir / "UV0.VKT");
  EXPECT_EQ(anna.global.cards.Size(), 3u);  // her new card was saved first
  // The import was saved into Bob's card file when the command ended.
  EXPECT_FALSE(s.global.cardFileChanged);
  // The cleared change flag alone would not prove a write, so the new user's file is loaded as
  // well.
  TestState bob;
  LoadCardFile(bob.global, dir / "UV100.VKT");
  ASSERT_EQ(bob.global.cards.Size(), 1u);
  EXPECT_EQ(bob.global.cards.At(0).GetForeignText(), "tree");
}

// Escape must act like button 2 and not like a plain cancel. The inner handler would otherwise
// find no name dialog to close.
TEST_F(ExchangeGui, EscapeIsNewUserAndCancellingItImportsNothing) {
  files.open = path("never.txt");
  WhenModal([&](QWidget* dialog) {
    // Button 2 of the name dialog cancels it; the import must then end before it asks for a file.
    WhenModal([&](QWidget* newUser) { controlOf<QPushButton>(newUser, 2)->click(); }, dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  application.frame().RunCommand(kCardfileImport);
  EXPECT_TRUE(files.titles.isEmpty());  // no file was asked for
  EXPECT_EQ(s.global.currentUserName, "Anna");
  EXPECT_EQ(s.global.cards.Size(), 2u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExchangeGui, ExportWritesBothEncodingsAndShowsTheCount) {
  // The mother-tongue text contains a CR LF pair, which would break the line format. The export
  // turns the pair into one blank and counts the card's text in its result.
  AddNewCard(s.global, MakeNewCard("houses", "H\xE4user\r\nalt", "", s.global.today));
  // A line is mother tongue, tab, foreign text, tab, note, CR LF; the notes are empty here. The
  // two cases differ just in the umlaut: E4 for the plain filter, C3 A4 for UTF-8.
  const struct {
    int filter;
    std::string bytes;
  } cases[] = {
      {0, "H\xE4user alt\thouses\t\r\neins\teins-f\t\r\nzwei\tzwei-f\t\r\n"},
      {kUtf8ExportFilter, "H\xC3\xA4user alt\thouses\t\r\neins\teins-f\t\r\nzwei\tzwei-f\t\r\n"},
  };
  for (const auto& c : cases) {
    files.filter = c.filter;
    // Both rounds write to the same path, so the second meets the first one's file and has to ask
    // before replacing it.
    files.save = path("out.txt");
    QString caption, result;
    // Neither value is one the bar is expected to show, so a callback that never ran cannot pass
    // unnoticed.
    int value = -1, maximum = -1;
    // The result label is read as soon as the dialog is found and before its button is pressed:
    // writing needs no click to start.
    WhenModal([&](QWidget* dialog) {
      caption = dialog->windowTitle();
      result = controlOf<QLabel>(dialog, 4392)->text();
      value = controlOf<QProgressBar>(dialog, 4391)->value();
      maximum = controlOf<QProgressBar>(dialog, 4391)->maximum();
      controlOf<QPushButton>(dialog, 1)->click();
    });
    application.frame().RunCommand(kCardfileExport);
    EXPECT_EQ(caption, "Export Cardfile");
    EXPECT_EQ(result,
              "Number of cards written: 3\nTexts with tabs or line breaks, written with blanks: 1");
    // Three cards are written, but the card added in memory does not raise the bar's maximum above
    // the two loaded.
    EXPECT_EQ(maximum, 2);  // the card total of the last load
    EXPECT_EQ(value, 2);
    // Compares bytes, not decoded text, so encoding and line ends both count. The filter number
    // tells which round failed.
    EXPECT_EQ(ReadFile(dir / "out.txt"), c.bytes) << c.filter;
  }
  EXPECT_EQ(files.titles.first(), "Choose export file");
  EXPECT_EQ(files.seenFilters, ExportFilters());
  // The second export replaces the first one's file, once the learner says so.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "out.txt already exists.\nDo you want to replace it?");
}

TEST_F(ExchangeGui, ExportThatCannotOpenOrWriteSaysSo) {
  // The folder "gone" does not exist, so opening fails. No modal handler is prepared because the
  // export dialog does not stay open.
  files.save = path("gone/out.txt");
  application.frame().RunCommand(kCardfileExport);  // closes before it shows
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "File open error");

  // On Linux this device opens normally but reports a full disk on writing, which separates a
  // write error from an open error. Systems without it end the test here.
  if (!std::filesystem::exists("/dev/full")) return;
  // Each of these cards gives 27 bytes of text, together about 540 KB. That is far more than a
  // usual stream buffer holds, so data reaches the device while cards are still being written.
  for (int i = 0; i < 20000; ++i)
    AddNewCard(s.global, MakeNewCard("foreign text", "mother text", "", s.global.today));
  files.save = "/dev/full";
  QString result;
  WhenModal([&](QWidget* dialog) {
    result = controlOf<QLabel>(dialog, 4392)->text();
    controlOf<QPushButton>(dialog, 1)->click();
  });
  application.frame().RunCommand(kCardfileExport);
  EXPECT_TRUE(result.startsWith("The file could not be written: ")) << result.toStdString();
  // The three messages are the open error from above, the question about replacing, and the write
  // error.
  ASSERT_EQ(messages.shown.size(), 3u);  // /dev/full is there: replacing it is asked first
  EXPECT_EQ(messages.shown[1].buttons, MessageButtons::yesNo);
  // `rfind(text, 0) == 0` means "starts with"; the rest of the message is left open.
  EXPECT_EQ(messages.shown[2].text.rfind("File write error", 0), 0u);
}

// The bytes are taken before the export and compared afterwards, which shows that the file was not
// even emptied before the refusal.
TEST_F(ExchangeGui, ExportOverTheUsersCardFileIsRefused) {
  const std::string cards = ReadFile(dir / "UV0.VKT");
  files.save = path("UV0.VKT");
  application.frame().RunCommand(kCardfileExport);  // closes before it shows
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "\"UV0.VKT\" is a card file: exporting to it would replace its cards with text.\n"
            "Please choose another file.");
  EXPECT_EQ(ReadFile(dir / "UV0.VKT"), cards);
}

// The file dialogs show each filter by its caption; the text files are .txt, .tsv and .csv
// files, and "All Files (*.*)" lists every file, also one without a dot.
const char kKvtml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0"><identifiers>
  <identifier id="0"><name>English</name><locale>en</locale></identifier>
  <identifier id="1"><name>German</name><locale>de</locale></identifier>
  <identifier id="2"><name>Spanish</name></identifier></identifiers>
 <entries>
  <entry id="0"><translation id="0"><text>house</text>
    <grade><currentgrade>2</currentgrade><date>2026-12-21</date></grade></translation>
   <translation id="1"><text>Häuser</text><comment>pl.</comment></translation></entry>
  <entry id="1"><translation id="0"><text>tree</text></translation></entry>
 </entries></kvtml>
)";

// In the sample, entry 1 has English and German texts while entry 2 lacks German. With German as
// mother tongue, one card comes in and one entry is rejected.
TEST_F(ExchangeGui, AKvtmlFileAsksForItsTwoLanguagesByName) {
  WriteFile(dir / "words.kvtml", kKvtml);
  files.open = path("words.kvtml");
  QStringList names;
  QString caption, motherName, foreignName;
  bool sameRefused = false;
  WhenModal([&](QWidget* dialog) {
    // The language dialog opens from within the import dialog's command, so `dialog` is excluded
    // from this second wait.
    WhenModal(
        [&](QWidget* languages) {
          caption = languages->windowTitle();
          auto* mother = controlOf<QComboBox>(languages, 4372);
          auto* foreign = controlOf<QComboBox>(languages, 4374);
          for (int i = 0; i < mother->count(); ++i) names << mother->itemText(i);
          motherName = mother->accessibleName();
          foreignName = foreign->accessibleName();
          // The mother tongue also stands at index 0 when the dialog opens. Choosing English here
          // makes both languages the same, and OK must be disabled.
          foreign->setCurrentIndex(0);
          sameRefused = !controlOf<QPushButton>(languages, 1)->isEnabled();
          // By keyboard: the mother tongue is German, the foreign language English.
          mother->setFocus();
          // One step down moves the mother tongue from index 0, English, to index 1, German. The
          // languages now differ, so Return can accept the dialog.
          QTest::keyClick(mother, Qt::Key_Down);
          QTest::keyClick(languages, Qt::Key_Return);
        },
        dialog);
    controlOf<QPushButton>(dialog, 1)->click();
  });
  application.frame().RunCommand(kCardfileImport);
  EXPECT_EQ(caption, "KVTML Languages");
  // The locale follows in parentheses where the file gives one; the Spanish identifier has none.
  EXPECT_EQ(names, (QStringList{"English (en)", "German (de)", "Spanish"}));
  EXPECT_EQ(motherName, "Mother tongue:");
  EXPECT_EQ(foreignName, "Foreign language:");
  EXPECT_TRUE(sameRefused);
  ASSERT_EQ(s.global.cards.Size(), 3u);
  const TCards& house = s.global.cards.At(0);
  EXPECT_EQ(house.GetMotherText(), "H\xE4user");
  EXPECT_EQ(house.GetForeignText(), "house");
  EXPECT_EQ(house.GetNote(), "pl.");
  // The grade 2 belongs to the English translation, the foreign language chosen here, and so
  // becomes the compartment of the foreign direction.
  EXPECT_EQ(house.GetCompartment(Direction::foreign), 2);
  // The entry without German is told by its number, then the summary.
  ASSERT_EQ(messages.shown.size(), 2u);
  // Entries are counted from 1 in messages: the one with id "1" is told as entry 2.
  EXPECT_EQ(messages.shown[0].text, "Entry 2 has no mother-tongue or no foreign-language text.");
  EXPECT_EQ(messages.shown[1].text, "Number of cards read 2\nCards rejected 1");
}

TEST_F(ExchangeGui, ADamagedKvtmlFileIsToldAndChangesNothing) {
  // 200 bytes end inside the list of identifiers, before any entry, so the XML has open elements
  // and no card could be read.
  WriteFile(dir / "words.kvtml", std::string(kKvtml).substr(0, 200));
  files.open = path("words.kvtml");
  WhenModal([&](QWidget* dialog) { controlOf<QPushButton>(dialog, 1)->click(); });
  application.frame().RunCommand(kCardfileImport);
  EXPECT_EQ(s.global.cards.Size(), 2u);
  // A single message: a failed read shows no summary of read and rejected cards.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("\"words.kvtml\" could not be read. The file ends "
                                         "before its elements are closed",
                                         0),
            0u)
      << messages.shown[0].text;
}

TEST_F(ExchangeGui, ExportWritesKvtmlAndAnkiNotesByTheChosenType) {
  // The chosen filter decides the format even if the name ends in .txt. With filter 1, "All
  // Files", the ending .kvtml decides instead. The file names differ, so no round asks about
  // replacing.
  const struct {
    int filter;
    const char* file;
    std::string start;
  } cases[] = {
      {kKvtmlExportFilter, "out.txt", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
      {1, "out.kvtml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
      {kAnkiExportFilter, "anki.txt", "#separator:tab\n#html:false\n"},
  };
  for (const auto& c : cases) {
    files.filter = c.filter;
    files.save = path(c.file);
    QString result;
    WhenModal([&](QWidget* dialog) {
      result = controlOf<QLabel>(dialog, 4392)->text();
      controlOf<QPushButton>(dialog, 1)->click();
    });
    application.frame().RunCommand(kCardfileExport);
    EXPECT_EQ(result, "Number of cards written: 2") << c.file;
    EXPECT_TRUE(ReadFile(dir / c.file).starts_with(c.start)) << c.file;
    // The start of the file shows the format; the second card's text shows that the cards follow
    // it.
    EXPECT_NE(ReadFile(dir / c.file).find("zwei-f"), std::string::npos) << c.file;
  }
}

TEST(ExchangeFileDialogs, ShowTheCaptionsAndListWhatTheySay) {
  testing::Watchdog watchdog;
  TempDir dir;
  // "words" has no dot and "notes.doc" is no text file, so both may appear only under "All Files".
  for (const char* name : {"words", "list.txt", "list.tsv", "list.csv", "notes.doc"})
    WriteFile(dir / name, "a\tb\n");
  const struct {
    QStringList filters;
    QStringList captions;
  } dialogs[] = {
      {ImportFilters(),
       {"Text Files (*.txt)", "All Files (*.*)", "KVTML Files (*.kvtml)",
        "Anki Notes Text (*.txt)"}},
      {ExportFilters(),
       {"Text Files (*.txt)", "All Files (*.*)", "Text Files, UTF-8 (*.txt)",
        "KVTML Files (*.kvtml)", "Anki Notes Text (*.txt)"}},
  };
  for (const auto& d : dialogs) {
    QFileDialog dialog;
    // Qt's own dialog is needed: the child widgets searched for below do not exist in a native
    // one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    PrepareExchangeFileDialog(dialog, d.filters);
    dialog.setDirectory(QString::fromStdString(dir.path().string()));
    dialog.show();
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    QStringList captions;
    for (int i = 0; i < types->count(); ++i) captions << types->itemText(i);
    EXPECT_EQ(captions, d.captions);
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    // Reads the names below the folder on display and sorts them, so the order in the view does
    // not matter.
    const auto shown = [&] {
      QStringList names;
      for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
      names.sort();
      return names;
    };
    const QStringList text = {"list.csv", "list.tsv", "list.txt"};
    // The file model fills in the background, so the list is polled for up to three seconds. The
    // first filter must list .tsv and .csv files too, although its caption names just *.txt.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == text; }, 3000))
        << shown().join(' ').toStdString();
    dialog.selectNameFilter(d.filters.at(1));
    const QStringList all = {"list.csv", "list.tsv", "list.txt", "notes.doc", "words"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == all; }, 3000))
        << shown().join(' ').toStdString();
    EXPECT_EQ(ChosenFilter(dialog.selectedNameFilter(), d.filters), 1);
    // The last filter shares *.txt in its caption with the first one, yet must be found as itself:
    // index 3 for import, 4 for export.
    dialog.selectNameFilter(d.filters.last());
    EXPECT_EQ(ChosenFilter(dialog.selectedNameFilter(), d.filters), d.filters.size() - 1);
  }
}

TEST(ExchangeMessages, SkipTheRestIsASecondButton) {
  testing::Watchdog watchdog;
  QtMessages messages(nullptr);
  // A null button name stands for pressing Return, which must give the OK answer as the default.
  const struct {
    const char* button;
    int answer;
  } cases[] = {{"skipTheRest", kAnswerSkipTheRest}, {nullptr, kAnswerOk}};
  for (const auto& c : cases) {
    QString text;
    WhenModal([&](QWidget* box) {
      auto* skip = box->findChild<QPushButton*>("skipTheRest");
      // A fatal assertion leaves just this callback. The box then stays open until the watchdog
      // closes it.
      ASSERT_NE(skip, nullptr);
      text = skip->text();
      if (c.button != nullptr)
        skip->click();
      else
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(messages.Show("Incomplete card entry", "Vocanto", MessageIcon::exclamation,
                            MessageButtons::okSkipTheRest),
              c.answer);
    EXPECT_EQ(text, "Skip the rest");
  }
}

}  // namespace
}  // namespace vocanto
