// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto: the desktop program.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/card_file_read_ahead.h"
#include "app/card_file_sync.h"
#include "app/personal_installation.h"
#include "app/save_moments.h"
#include "app/startup.h"
#include "app/user_card_file.h"
#include "options/fonts_keyboards.h"
#include "platform/clock.h"
#include "platform/installation.h"
#include "platform/local_dates.h"
#include "platform/translation.h"
#include "state/global.h"
#include "ui/keyboards/desktop_keyboard_layouts.h"
#include "ui/kit/qt_messages.h"
#include "ui/shell/application.h"
#include "ui/shell/command_line.h"
#include "ui/shell/session_end.h"

namespace {
bool haveDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return true;  // the learner chose one
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Fills the font database (it may be from any thread) while the pictures are rendered: the
// menu bar would otherwise wait for it. Without a thread the menu bar fills it.
std::jthread fillFontDatabase() {
  try {
    return std::jthread([] { QFontDatabase::families(); });
  } catch (const std::system_error&) {
    return {};
  }
}
}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const vocanto::CommandLine line = vocanto::ReadCommandLine(arguments);
  switch (line.action) {
    case vocanto::CommandLine::Action::help:
    case vocanto::CommandLine::Action::version:
      std::fputs(line.text.toLocal8Bit().constData(), stdout);
      return 0;
    case vocanto::CommandLine::Action::wrong:
      std::fputs(line.text.toLocal8Bit().constData(), stderr);
      return vocanto::kWrongCommandLine;
    case vocanto::CommandLine::Action::run:
      break;
  }
  // The messages before the window system comes up in the desktop's language too.
  vocanto::StartTranslations(vocanto::LocaleDirectoryOf(vocanto::ProgramDirectory()));
  if (!haveDisplay()) {
    std::fputs(vocanto::TrUtf8("vocanto: no display to show its window on (DISPLAY is not set); "
                               "start it in a desktop session\n"),
               stderr);
    return 1;
  }
  // The shared state exists before the application object and ends after it.
  vocanto::SystemClock clock;
  vocanto::DesktopKeyboardLayouts keyboards;
  vocanto::Global global(clock, keyboards);
  // The versions of the card files this machine read and wrote, to merge another machine's
  // changes from.
  global.baseVersionsDirectory = vocanto::DefaultBaseVersionsDirectory();
  const auto environment = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  // The current user's cards are read while the window system and the windows come up; the
  // start-up takes them only if they are still what its own load would read. The locale is
  // set first, as the application object sets it, so that setting it there changes nothing
  // under the reading (a failed one asks the system for its reason).
  std::setlocale(LC_ALL, "");
  vocanto::CardFileReadAhead readAhead(
      vocanto::CardFileToReadAhead(vocanto::ReadInstallationValues(environment)),
      vocanto::CardFileHeaderOf(global));
  int result = 0;
  {
    QApplication app(argc, argv);
    const std::jthread fonts = fillFontDatabase();  // ends before the application object
    // The texts in the desktop's language, now that the application object has set the locale
    // (Qt's own texts, as in the file dialogs, too, where the system has their translation).
    const vocanto::TranslationChoice language = vocanto::StartTranslations(
        vocanto::LocaleDirectoryOf(QCoreApplication::applicationDirPath().toStdString()));
    vocanto::FollowLocaleDates(true);
    QTranslator qtTexts;
    if (!language.language.empty() &&
        qtTexts.load(QStringLiteral("qtbase_") + QString::fromStdString(language.language),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(&qtTexts);
    QApplication::setApplicationName(QStringLiteral("Vocanto"));
    QApplication::setApplicationVersion(QStringLiteral(VOCANTO_VERSION));
    // The desktop entry's name: Wayland desktops find the program's icon and name through it.
    QGuiApplication::setDesktopFileName(QStringLiteral(VOCANTO_DESKTOP_ID));
    // The desktop's keyboard, now that the window system is known; until a card file brings
    // the user's layouts, both are the layout active at this moment.
    keyboards.Choose();
    vocanto::TakeStartLayout(global);
    // Installed for the whole system and started for the first time: the learner's own
    // installation is made here, as the installation script would make it.
    const QString installedData = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral(VOCANTO_INSTALLED_DATA));
    const vocanto::PersonalInstallation personal =
        vocanto::MakePersonalInstallation(environment, installedData.toStdString());
    if (personal.outcome == vocanto::PersonalInstallationOutcome::failed)
      std::fprintf(stderr, vocanto::TrUtf8("vocanto: no personal installation made: %s\n"),
                   personal.status.message().c_str());
    vocanto::Application* program = nullptr;
    vocanto::QtMessages messages([&program] { return program ? program->front() : nullptr; });
    vocanto::Application application(global, messages,
                                     vocanto::ReadInstallationValues(environment));
    program = &application;
    // From here on a logout or a signal to end saves the cards before the program ends.
    const vocanto::SessionEnd sessionEnd(
        [&global] { return vocanto::SaveBeforeEndingUnasked(global); },
        [&keyboards] { keyboards.ProgramFocus(false); }, &application.frame());
    // Ended at the start (not installed correctly, the settings or the card file cannot be
    // read, another Vocanto has the data directory): the learner has been told.
    if (!application.start(&readAhead)) return 1;
    if (!line.file.isEmpty()) {
      std::error_code error;
      std::filesystem::path file(QFile::encodeName(line.file).toStdString());
      if (const std::filesystem::path full = std::filesystem::absolute(file, error); !error)
        file = full;
      // Over the main window, once it is on the screen.
      QTimer::singleShot(0, [&application, file] { application.Open(file); });
    }
    result = QApplication::exec();
  }
  return result;
}
