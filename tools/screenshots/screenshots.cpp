// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenshots/screenshots.h"

#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "app/user_card_file.h"
#include "dictionary/dictionary_files.h"
#include "exchange/card_exchange.h"
#include "options/font_choice.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/messages.h"
#include "platform/safe_save.h"
#include "state/global.h"
#include "store/dictionary_file.h"
#include "training/scheduling.h"
#include "ui/cards/card_edit_dialogs.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/cards/compartment_five_dialog.h"
#include "ui/character_bar/char_bar.h"
#include "ui/character_bar/char_bar_dialog.h"
#include "ui/dictionary/dictionary_dialogs.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/exchange/kvtml_identifiers_dialog.h"
#include "ui/kit/card_field.h"
#include "ui/kit/card_font.h"
#include "ui/kit/font_chooser.h"
#include "ui/options/font_dialog.h"
#include "ui/options/option_dialogs.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"
#include "ui/shell/help_window.h"
#include "ui/statistics/results_chart_window.h"
#include "ui/statistics/statistics_dialogs.h"
#include "ui/training/feedback_dialogs.h"
#include "ui/training/learn_dialog.h"
#include "ui/training/training_dialogs.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {

namespace {

// The pictures are taken without a learner: a message is answered with its first button.
class QuietMessages final : public Messages {
 public:
  // No message box opens, so a message raised while a window is built or runs cannot leave the
  // tour waiting in an event loop for a click. A question of the yesNo kind is answered with yes,
  // and the caller goes on down its confirmed path.
  int Show(std::string_view, std::string_view, MessageIcon, MessageButtons buttons) override {
    return buttons == MessageButtons::yesNo ? kAnswerYes : kAnswerOk;
  }
};

// The export's file dialog answered with a file of the sample directory.
class SampleFiles final : public ExchangeFileChooser {
 public:
  explicit SampleFiles(QString exportFile) : exportFile_(std::move(exportFile)) {}
  // Opening has no sample file: the null string is what QFileDialog itself gives for a cancelled
  // choice.
  QString OpenFile(QWidget*, const QString&, const QStringList&) override { return {}; }
  // The filter is an output as well, so it is set together with the name; the caller gets index 0
  // whatever it passed in.
  QString SaveFile(QWidget*, const QString&, const QStringList&, int& filter) override {
    filter = 0;
    return exportFile_;
  }

 private:
  QString exportFile_;
};

// Lets a window show and settle (on a real screen the window manager frames it first).
void settle(QWidget& window) {
  // Two waits follow one another: for the window to be exposed, at most 3000 ms, and then for its
  // events to be worked off. Running out of time is not reported, and the visit goes on with the
  // window as it then is.
  QElapsedTimer clock;
  clock.start();
  // A widget has no window handle until its native window is made, so the null test must come
  // before isExposed().
  const auto shown = [&window] {
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
  };
  while (!shown() && clock.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // One more round after the exposure handles what it left in the queue, such as layout and paint
  // events.
  QApplication::processEvents();
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    // An event loop of its own, and no sleep, so that the window manager's answers (frame, place,
    // size) are handled during the 300 ms.
    QEventLoop wait;
    QTimer::singleShot(300, &wait, &QEventLoop::quit);
    wait.exec();
  }
}

// For windows that are not modal. The widget stays open afterwards, and closing it is left to the
// caller.
bool visitShown(QWidget& widget, const WindowTour& tour, const QString& name) {
  widget.show();
  settle(widget);
  return tour.visit(widget, name);
}

// The character bars a dialog shows: windows of their own beside it.
bool visitBars(QWidget& dialog, const WindowTour& tour, const QString& name) {
  // The bars are windows on the screen but children of the dialog as objects, which is why
  // findChildren reaches them. One that is not visible is passed over without counting as a
  // failure.
  bool ok = true;
  for (TCharBar* bar : dialog.findChildren<TCharBar*>())
    if (bar->isVisible()) ok = tour.visit(*bar, name + QStringLiteral("_bar")) && ok;
  return ok;
}

// Runs a dialog as the program does (modally, so that it sets itself up), visits it once it
// shows and closes it.
bool visitModal(QDialog& dialog, const WindowTour& tour, const QString& name) {
  // Stays false when the dialog ends before the timer fires, so a dialog that was not visited
  // counts as failed.
  bool ok = false;
  // The timer is set before exec(), which does not return until the dialog closes; the visit
  // therefore runs inside the dialog's own event loop, 150 ms after the timer is set at the
  // earliest. With the dialog as its context the call is dropped should the dialog be destroyed
  // first, so the captured references are not used after their time.
  QTimer::singleShot(150, &dialog, [&] {
    settle(dialog);
    ok = tour.visit(dialog, name);
    ok = visitBars(dialog, tour, name) && ok;
    // Ends exec(); without it the tour would stop at this dialog. The result 2 is neither
    // QDialog::Rejected (0) nor QDialog::Accepted (1).
    dialog.done(2);
  });
  dialog.exec();
  return ok;
}

// Builds the data directory the program is started on: the list of users, a card file for each,
// two dictionaries and the help texts. Gives its path, or an empty string when the directory could
// not be made. Removing it is the caller's task.
std::string sampleDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vocanto-shots-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X in the string itself, so `pattern` holds a real
  // path from here on and must be writable.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path dir = pattern;
  // The Voc entries must match the names of the card files written below, UV0.VKT and UV100.VKT.
  ReplaceFile(dir / "lexo.ini",
              "[State]\r\nLastUser=0\r\n[User0]\r\nName=Anna - Spanish\r\nVoc=UV0.VKT\r\n"
              "[User1]\r\nName=Ben - French\r\nVoc=UV100.VKT\r\n",
              nullptr);
  {
    // A few cards for the learn and training dialogs.
    InMemoryKeyboardLayouts keyboards;
    // The same day as the newest statistics record below and as the clock in screenshots_main.cpp,
    // so the sample does not change with the day it is made on.
    FixedClock clock(Date{2026, 12, 22});
    // A Global apart from the one the tour runs on. It is filled here, written out as UV0.VKT and
    // dropped at the end of the block; the program then works from the file.
    Global sample(clock, keyboards);
    sample.header.formatWord = 5;
    // Texts in the order SetTexts takes them, the foreign one first. The string is broken after
    // \xF1 because a hex escape takes in every hex digit that follows, and the "a" of "ana" is
    // one. The texts hold single-byte characters, not UTF-8.
    const char* words[][3] = {{"la casa", "das Haus", "feminine"},
                              {"(to) go, went, gone", "gehen", "irregular"},
                              {"el perro / el can", "der Hund", ""},
                              {"la ma\xF1"
                               "ana",
                               "der Morgen / morgen", "two meanings"}};
    for (const auto& w : words) {
      auto card = std::make_unique<TCards>(sample.today);
      card->SetTexts(w[0], w[1], w[2]);
      card->SetWrongFlag(Direction::foreign, 1);
      sample.cards.AddCard(std::move(card));
    }
    // Some days of training for the statistics and the chart: record 0 is the newest day.
    sample.statistics = std::make_unique<TStatistics>();
    // The figures are worked out from k and n without chance, so every run draws the same chart.
    for (int k = 0; k < 12; ++k) {
      DayRecord& day = sample.statistics->days[static_cast<std::size_t>(k)];
      day.day = 22 - 2 * k;
      day.month = 12;
      day.year = 2026;
      for (std::size_t n = 0; n < 4; ++n) {
        // Between 2 and 14 answers, of which at most 2 are wrong, so `right` cannot fall below 0.
        // For k = 3 and n = 1: (21 + 5) % 13 + 2 = 2 answers, less 4 % 3 = 1, leaves 1 right.
        day.answered[n] = (k * 7 + static_cast<int>(n) * 5) % 13 + 2;
        day.right[n] = day.answered[n] - (k + static_cast<int>(n)) % 3;
      }
      // From 0 to 6 new cards: k = 5 gives 15 % 7 = 1.
      day.newToday = (k * 3) % 7;
    }
    ReplaceFile(dir / "UV0.VKT", SerializeCardFile(sample), nullptr);
  }
  ReplaceFile(dir / "UV100.VKT", NewUserCardFileBytes("Vocanto V1.2"), nullptr);
  // Two dictionaries for the choice and the word picker.
  ReplaceFile(dir / "ES.DIC",
              EncodeDictionary("Spanish - German basics", {{1, "das Haus", "la casa", "feminine"},
                                                           {1, "der Hund", "el perro", ""},
                                                           {1, "die Katze", "el gato", ""},
                                                           {2, "gehen", "ir", "irregular"},
                                                           {2, "essen", "comer", ""},
                                                           {4, "der Morgen",
                                                            "la ma\xF1"
                                                            "ana",
                                                            ""}}),
              nullptr);
  ReplaceFile(dir / "FR.DIC",
              EncodeDictionary("French - German basics", {{1, "das Haus", "la maison", ""}}),
              nullptr);
  // The help document and its translations.
  for (const QString& name : QDir(QStringLiteral(":/help")).entryList()) {
    // The texts are compiled into the program as Qt resources and are copied out as plain files
    // under their own names. An entry that cannot be opened is left out.
    QFile help(QStringLiteral(":/help/") + name);
    if (!help.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = help.readAll();
    // The view is given its length, so the bytes are written as they are, a zero byte included. It
    // points into `text`, which must live until the call is done.
    ReplaceFile(dir / name.toStdString(),
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())), nullptr);
  }
  return dir.string();
}

}  // namespace

bool VisitEveryWindow(Global& global, const WindowTour& tour) {
  const std::string data = sampleDirectory();
  if (data.empty()) return false;
  // Declared before the application, and so destroyed after it: the application and the dialogs
  // are handed this object and do not own it.
  QuietMessages messages;
  Application application(global, messages, InstallationValues{data, data, true, {}});
  if (!application.start()) return false;
  if (tour.cardFontPoints > 0) {
    const int perInch = ScreenDotsPerInch();
    // The character set is read from the old record before the assignment replaces it. Family and
    // size thus change for both fonts while each keeps its own character set.
    for (FontRecord* font : {&global.header.motherFont, &global.header.foreignFont})
      *font = RecordOfChoice({"DejaVu Sans", tour.cardFontPoints, 400, false, font->CharSet()},
                             perInch);
  }
  // A bar of two columns, shown with the card dialogs.
  global.header.barDefinition =
      "20,225,233,237,243,250,241,252,191,161,193,201,205,211,218,209,220,"
      "231,199,171,187";
  global.header.barSwitchedOn = 1;
  // Each visit stands to the left of `&& ok`, so it runs even after an earlier one failed. A
  // failure does not cut the tour short; it turns the final result false.
  bool ok = true;
  MainFrame& frame = application.frame();
  for (int i = 0; i < 6; ++i) frame.Client().Tick();
  ok = visitShown(frame, tour, "main_window") && ok;
  // The help window is opened by the menu's command and not made here, so it has to be looked up
  // afterwards by its type and object name.
  frame.RunCommand(kHelpContents);
  if (auto* help = frame.findChild<HelpWindow*>(QStringLiteral("helpWindow"))) {
    ok = visitShown(*help, tour, "help_window") && ok;
    help->close();
  }

  // Pairs of a picture's name and a function that makes the dialog. Nothing is built until the
  // loop at the end calls the function, so a dialog sees `global` as the dialogs before it left
  // it, and the order of the entries matters. The functions hold references to locals, which must
  // stay alive until that loop is done.
  std::vector<std::pair<QString, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
      {"about_4100",
       [&] {
         return std::make_unique<TAppAboutDialog>(&frame, global,
                                                  application.pictures().background);
       }},
      {"users_3500",
       [&] {
         return std::make_unique<TAppUsersDialog>(&frame, global, application.pictures().background,
                                                  messages);
       }},
      {"new_user_3600",
       [&] {
         return std::make_unique<TAppNewUserDialog>(
             &frame, global, application.pictures().background, messages, false);
       }},
      {"first_start_3600",
       [&] {
         // The same class as the entry before, but with no parent window and with the last
         // argument true.
         return std::make_unique<TAppNewUserDialog>(
             nullptr, global, application.pictures().background, messages, true);
       }},
      {"delete_user_3610",
       [&] {
         return std::make_unique<TAppDeleteUserDialog>(&frame, global,
                                                       application.pictures().background, messages);
       }},
  };
  const QPixmap& background = application.pictures().background;
  dialogs.push_back({"new_card_3700", [&] {
                       return std::make_unique<TCardInputDialog>(&frame, global, background,
                                                                 messages, CardInputMode::empty);
                     }});
  dialogs.push_back({"training_language_3770", [&] {
                       return std::make_unique<TTestLanguageDialog>(&frame, global, background);
                     }});
  dialogs.push_back({"learning_delay_4240", [&] {
                       return std::make_unique<TOptionDelayDialog>(&frame, global, background);
                     }});
  dialogs.push_back({"fonts_keyboards_4260", [&] {
                       return std::make_unique<TOptionFontDialog>(&frame, global, background);
                     }});
  dialogs.push_back({"font_chooser", [&] {
                       return std::make_unique<FontChooser>(
                           &frame, ChoiceOfRecord(global.header.foreignFont, ScreenDotsPerInch()));
                     }});
  dialogs.push_back({"character_bar_4300", [&] {
                       return std::make_unique<TDefCharBar>(&frame, global, background, messages);
                     }});
  dialogs.push_back({"learn_3900", [&] {
                       // The run must be started before its dialog is made, and with the same
                       // selection flags. Standing inside the function it happens just before the
                       // dialog opens, not while the list is put together.
                       StartLearnRun(global, kSelectNew | kSelectWrong, messages);
                       return std::make_unique<TLearnDialog>(&frame, global, background, messages,
                                                             kSelectNew | kSelectWrong);
                     }});
  dialogs.push_back(
      {"written_training_3800",
       [&] { return std::make_unique<TTestWrittenDialog>(&frame, global, background, messages); }});
  dialogs.push_back(
      {"oral_training_3820",
       [&] { return std::make_unique<TTestOralDialog>(&frame, global, background, messages); }});
  dialogs.push_back({"congratulations_3860", [&] {
                       // The question holds the address of a card in the pool, so the card must
                       // stay there while the dialog lives. Index 1 exists because the sample file
                       // has four cards.
                       return std::make_unique<TWowDialog>(
                           &frame, global, background,
                           TrainingQuestion{&global.cards.At(1), Direction::foreign});
                     }});
  dialogs.push_back({"sorry_3870", [&] {
                       return std::make_unique<TBadDialog>(
                           &frame, global, background,
                           TrainingQuestion{&global.cards.At(1), Direction::foreign});
                     }});
  // After a typed answer: one alternative right, one wrong.
  dialogs.push_back({"sorry_3870_typed", [&] {
                       // Looked up by its text, so the entry does not depend on where the pool
                       // keeps the card. The card reads "el perro / el can"; the answer given
                       // below keeps "el perro" and puts "el gato" for "el can".
                       std::size_t dog = 0;
                       for (std::size_t i = 0; i < global.cards.Size(); ++i)
                         if (global.cards.At(i).GetForeignText().starts_with("el perro")) dog = i;
                       return std::make_unique<TBadDialog>(
                           &frame, global, background,
                           TrainingQuestion{&global.cards.At(dog), Direction::foreign},
                           "el perro / el gato");
                     }});
  dialogs.push_back(
      {"edit_list_3720",
       [&] { return std::make_unique<TCardEditDialog>(&frame, global, background, messages); }});
  dialogs.push_back({"edit_card_3730", [&] {
                       // The dialog is not told which card to edit except through `global`, so
                       // this has to be set before it is made. It is taken back after the loop.
                       global.currentCard = &global.cards.At(0);
                       return std::make_unique<TCardEdit2Dialog>(&frame, global, background,
                                                                 messages);
                     }});
  dialogs.push_back({"compartment_5_to_1_4200",
                     [&] { return std::make_unique<TF5F1Words>(&frame, global, background); }});
  dialogs.push_back({"daily_statistics_4000", [&] {
                       return std::make_unique<TStatDayDialog>(&frame, global, background, 0);
                     }});
  dialogs.push_back({"card_inventory_4120", [&] {
                       return std::make_unique<TStatFachDialog>(&frame, global, background);
                     }});
  dialogs.push_back(
      {"results_chart", [&] { return std::make_unique<ResultsChartWindow>(&frame, global); }});
  dialogs.push_back({"choose_dictionary_4150", [&] {
                       return std::make_unique<TChooseDict>(&frame, global, background, messages);
                     }});
  dialogs.push_back({"pick_words_4160", [&] {
                       const std::string file = (std::filesystem::path(data) / "ES.DIC").string();
                       // The word picker is given no file, only `global`, so the dictionary must
                       // be read before the dialog is made.
                       ReadDictionary(global, file, file, messages);
                       return std::make_unique<TDictPickWords>(&frame, global, background);
                     }});
  // Shared by the import and the export entry, and alive until both have run. The export's name
  // lies in the sample directory, so a file written there goes away with it.
  SampleFiles files(QString::fromStdString(data + "/export.txt"));
  dialogs.push_back({"import_4360", [&] {
                       return std::make_unique<TImportDialog>(&frame, global, background, messages,
                                                              files);
                     }});
  dialogs.push_back({"export_4390", [&] {
                       return std::make_unique<TExportDialog>(&frame, global, background, messages,
                                                              files);
                     }});
  KvtmlDocument languagesFile;
  languagesFile.identifiers = {
      {"0", "English", "en"}, {"1", "German", "de"}, {"2", "Portuguese (Brazil)", "pt_BR"}};
  // A reference into `languagesFile`, not a copy: the document must outlive the loop below, as
  // must the labels made from it.
  const std::vector<KvtmlIdentifier>& languages = languagesFile.identifiers;
  const std::vector<std::string> languageLines = KvtmlIdentifierLabels(languagesFile);
  dialogs.push_back({"kvtml_languages_4370", [&] {
                       return std::make_unique<TKvtmlIdentifiersDialog>(&frame, global, background,
                                                                        languages, languageLines);
                     }});
  // One dialog at a time: it is destroyed at the end of its round, before the next one is made.
  for (const auto& [name, make] : dialogs) {
    std::unique_ptr<QDialog> dialog = make();
    ok = visitModal(*dialog, tour, name) && ok;
  }
  // The card editor's entry left this pointing at a card of the pool. `global` belongs to the
  // caller and lives on after this function, so the pointer is cleared.
  global.currentCard = nullptr;
  // The frame closes while the sample directory is still there; the directory is removed after
  // that.
  frame.close();
  std::error_code ec;
  // With an error code the call does not throw, and leftovers in the temporary directory do not
  // change the result.
  std::filesystem::remove_all(data, ec);
  return ok;
}

// `dir` must exist already, since saving a picture does not make directories. The visit holds
// `dir` by reference, which is enough because the whole tour runs within this call.
bool RenderScreenshots(Global& global, const QString& dir, int cardFontPoints) {
  WindowTour tour;
  tour.cardFontPoints = cardFontPoints;
  tour.visit = [&dir](QWidget& window, const QString& name) {
    // grab() draws the widget itself, without the window manager's frame, and so works offscreen
    // too.
    bool ok = window.grab().save(dir + "/" + name + ".png");
    // On a real screen the screen too, with the window's frame and its place.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      if (QScreen* screen = window.screen())
        ok = screen->grabWindow(0).save(dir + "/screen_" + name + ".png") && ok;
    return ok;
  };
  return VisitEveryWindow(global, tour);
}

}  // namespace vocanto
