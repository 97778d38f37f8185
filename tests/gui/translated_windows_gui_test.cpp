// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window in German and in French: no caption, label or button cut off (the dialogs grow
// with their texts), and no text of the program left in English where the language has its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextBrowser>
#include <cstdlib>
#include <optional>
#include <string>

#include "gui_support.h"
#include "platform/local_dates.h"
#include "platform/translation.h"
#include "screenshots/screenshots.h"
#include "screenshots/window_checks.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/kit/text.h"

namespace vocanto {
namespace {

using testing::TestState;

// The desktop's language for one test, and English again after it.
class DesktopLanguage {
 public:
  explicit DesktopLanguage(const char* language) {
    if (const char* before = std::getenv("LANGUAGE")) before_ = before;
    setenv("LANGUAGE", language, 1);
    chosen_ =
        StartTranslations(LocaleDirectoryOf(QCoreApplication::applicationDirPath().toStdString()));
    FollowLocaleDates(true);
  }
  ~DesktopLanguage() {
    StopTranslations();
    FollowLocaleDates(false);
    if (before_)
      setenv("LANGUAGE", before_->c_str(), 1);
    else
      unsetenv("LANGUAGE");
  }
  const TranslationChoice& chosen() const { return chosen_; }

 private:
  std::optional<std::string> before_;
  TranslationChoice chosen_;
};

// The program's texts a window shows: its title, its labels, buttons, group boxes and menus.
QStringList shownTexts(QWidget& window) {
  QStringList texts{window.windowTitle()};
  for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    texts << button->text();
  for (const QGroupBox* group : window.findChildren<QGroupBox*>()) texts << group->title();
  if (auto* main = qobject_cast<QMainWindow*>(&window))
    for (const QAction* menu : main->menuBar()->actions()) texts << menu->text();
  return texts;
}

class TranslatedWindows : public ::testing::TestWithParam<const char*> {};

TEST_P(TranslatedWindows, FitTheirTextsAndLeaveNoTextInEnglish) {
  testing::Watchdog watchdog(60000);
  const DesktopLanguage language(GetParam());
  ASSERT_EQ(language.chosen().language, GetParam());
  TestState s;
  QStringList faults, visited;
  QString help;
  WindowTour tour;
  tour.visit = [&](QWidget& window, const QString& name) {
    visited << name;
    if (name == QStringLiteral("help_window"))
      for (const QTextBrowser* browser : window.findChildren<QTextBrowser*>())
        help += browser->toPlainText();
    for (const QString& fault : LayoutProblems(window))
      faults << name + QStringLiteral(": ") + fault;
    // A text that is still one of the English message ids was shown without translation.
    for (const QString& text : shownTexts(window)) {
      const QByteArray bytes = text.toUtf8();
      if (!text.isEmpty() && QTr(bytes.constData()) != text)
        faults << name + QStringLiteral(": in English: ") + text;
    }
    return true;
  };
  EXPECT_TRUE(VisitEveryWindow(s.global, tour));
  EXPECT_GE(visited.size(), 30) << visited.join(' ').toStdString();
  EXPECT_EQ(faults, QStringList()) << GetParam() << ": " << faults.join('\n').toStdString();
  // The help document in the language too.
  EXPECT_TRUE(help.contains(QTr("Vocanto Help"))) << help.left(200).toStdString();
  EXPECT_FALSE(help.contains(QStringLiteral("Getting started"))) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(GermanAndFrench, TranslatedWindows, ::testing::Values("de", "fr"));

// The main window's menus and the due line in German; English again when the language ends.
TEST(Translations, MenusInTheLanguageAndEnglishWithout) {
  {
    const DesktopLanguage language("de");
    EXPECT_EQ(QTr("&User"), QStringLiteral("&Benutzer"));
    EXPECT_EQ(QTrN("%1 card", "%1 cards", 0).arg(0), QStringLiteral("0 Karten"));
  }
  {
    const DesktopLanguage language("fr");
    EXPECT_EQ(QTrN("%1 card", "%1 cards", 0).arg(0), QStringLiteral("0 fiche"));
    EXPECT_EQ(QTr("Cancel"), QStringLiteral("Annuler"));
  }
  EXPECT_EQ(QTr("&User"), QStringLiteral("&User"));
  EXPECT_EQ(QTrN("%1 card", "%1 cards", 1).arg(1), QStringLiteral("1 card"));
}

}  // namespace
}  // namespace vocanto
