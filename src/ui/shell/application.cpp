// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/application.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "app/card_file_sync.h"
#include "app/given_file.h"
#include "app/save_moments.h"
#include "app/startup.h"
#include "app/user_card_file.h"
#include "platform/messages.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"
#include "training/due_today.h"
#include "training/scheduling.h"
#include "ui/cards/card_edit_dialogs.h"
#include "ui/cards/card_input_dialog.h"
#include "ui/cards/compartment_five_dialog.h"
#include "ui/character_bar/char_bar_dialog.h"
#include "ui/dictionary/dictionary_dialogs.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/kit/text.h"
#include "ui/options/font_dialog.h"
#include "ui/options/option_dialogs.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/commands.h"
#include "ui/statistics/results_chart_window.h"
#include "ui/statistics/statistics_dialogs.h"
#include "ui/training/learn_dialog.h"
#include "ui/training/training_dialogs.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {

namespace {

// The import of a file the program was given: the file is the one to read, without asking.
class GivenFileChooser final : public ExchangeFileChooser {
 public:
  GivenFileChooser(const std::filesystem::path& file, ExchangeFileChooser& others)
      : file_(QFile::decodeName(file.c_str())), others_(others) {}
  QString OpenFile(QWidget*, const QString&, const QStringList&) override { return file_; }
  QString SaveFile(QWidget* parent, const QString& title, const QStringList& filters,
                   int& filter) override {
    return others_.SaveFile(parent, title, filters, filter);
  }

 private:
  QString file_;
  ExchangeFileChooser& others_;
};

}  // namespace

Application::Application(Global& global, Messages& messages, InstallationValues installation)
    : global_(global),
      messages_(messages),
      installation_(std::move(installation)),
      pictures_(Pictures::Load()),
      frame_(std::make_unique<MainFrame>(global, pictures_)) {
  exchangeFiles = &SystemFileChooser();
  QApplication::setWindowIcon(QIcon(pictures_.icon));
  connectCommands();
  frame_->onClose = [this] { return saveBeforeQuit(); };
  frame_->afterCommand = [this](int id) {
    // What another program wrote meanwhile is merged before the cards are saved over it.
    takeChangesFromDisk();
    // New words and Manage users save at their own end (a user switch, a new user).
    SaveAfterCommand(
        global_, messages_,
        id == kNewWords || id == kManageUsers ? CommandEnd::savedItself : CommandEnd::ended);
    showDueLine();
    // The user may have changed, and a save renames a new file in.
    watchCardFile();
  };
  diskCheck_.setInterval(kDiskCheckPeriod);
  QObject::connect(&diskCheck_, &QTimer::timeout, [this] { takeChangesFromDisk(); });
  // A synchroniser writes a new version beside the file and renames it over: the directory
  // changes; an editor writes the file itself.
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                   [this] { QTimer::singleShot(200, [this] { takeChangesFromDisk(); }); });
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged,
                   [this] { QTimer::singleShot(200, [this] { takeChangesFromDisk(); }); });
  diskLine_.setSingleShot(true);
  diskLine_.setInterval(kDiskLineShown);
  QObject::connect(&diskLine_, &QTimer::timeout, [this] { showDueLine(); });
  firstStart = [this] {
    // Cancelled: the program goes on without a user.
    RunDialog<TAppNewUserDialog>(nullptr, global_, pictures_.background, messages_, true);
  };
}

Application::~Application() {
  // The pointer is null when help was never opened. Closing only hides the window; the frame owns
  // it and deletes it.
  if (help_) help_->close();
}

// While a modal dialog is up, the frame takes no input, so a message box belongs over the dialog.
QWidget* Application::front() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return frame_.get();
}

bool Application::lockDataDirectory() {
  if (!installation_.complete) return true;  // StartUp says what is missing
  const QString directory = QString::fromStdString(installation_.files);
  const Status locked = lock_.Take(installation_.files);
  if (locked.ok()) {
    instance_.Listen(directory, [this] { comeForward(); });
    return true;
  }
  // Kept safe: without the lock a second program could save over this one's work.
  if (locked.kind() != Status::Kind::locked) {
    messages_.Show(CannotLockText(locked), kApplicationName, MessageIcon::exclamation,
                   MessageButtons::ok);
    return false;
  }
  SingleInstance::AskToComeForward(directory);
  messages_.Show(AlreadyRunningText(installation_.files), kApplicationName,
                 MessageIcon::information, MessageButtons::ok);
  return false;
}

void Application::comeForward() {
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr) window = frame_.get();
  // The frame is restored even when a modal dialog is the window to be raised, so that the dialog
  // does not stand over a minimized program.
  if (frame_->isMinimized()) frame_->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

bool Application::start(CardFileReadAhead* ahead) {
  if (!lockDataDirectory()) return false;
  if (!StartUp(global_, installation_, messages_, firstStart, ahead)) return false;
  frame_->setWindowTitle(FromCardBytes(MainCaption(global_)));
  // Centred on the screen; on a screen too small for it, its menu on the screen.
  PlaceWindow(*frame_, nullptr, std::nullopt, false);
  showDueLine();
  frame_->show();
  frame_->Client().StartAnimation();
  watchCardFile();
  diskCheck_.start();
  return true;
}

void Application::watchCardFile() {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  if (!IsPlainFileName(global_.cardFileName)) return;
  const std::filesystem::path file = DataFile(global_, global_.cardFileName);
  watcher_.addPath(QFile::decodeName(file.parent_path().c_str()));
  const QString name = QFile::decodeName(file.c_str());
  if (QFile::exists(name)) watcher_.addPath(name);
}

void Application::takeChangesFromDisk() {
  // A dialog open at this moment (a card being entered, a training run) finishes first.
  if (QApplication::activeModalWidget() != nullptr) return;
  const CardFileChanges changes = TakeCardFileChanges(global_);
  if (changes.outcome == CardFileChanges::Outcome::none) return;
  // A rename put a new file under the name: the watcher follows it.
  watchCardFile();
  if (!changes.line.empty()) {
    frame_->Client().SetDueLine(FromCardBytes(changes.line));
    diskLine_.start();
  }
  if (!changes.message.empty()) {
    messages_.Show(changes.message, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
}

void Application::Open(const std::filesystem::path& file) {
  const auto askForUser = [this] {
    AskForNewUser(frame_.get(), global_, pictures_.background, messages_);
  };
  // As the commands that open these dialogs, the animation rests meanwhile.
  frame_->Client().StopTimer();
  switch (OpenGivenFile(global_, file, messages_, askForUser)) {
    case GivenFileOpening::pickWords:
      run<TDictPickWords>();
      break;
    case GivenFileOpening::importText: {
      GivenFileChooser chooser(file, *exchangeFiles);
      run<TImportDialog>(messages_, chooser);
      break;
    }
    case GivenFileOpening::notOpened:
      break;
  }
  // Words picked or imported reach the disk as after the menu's commands.
  SaveAfterCommand(global_, messages_, CommandEnd::ended);
  frame_->Client().RestartTimer();
  frame_->setWindowTitle(FromCardBytes(MainCaption(global_)));
  showDueLine();
}

void Application::connectCommands() {
  frame_->SetAction(kInfo, [this] { run<TAppAboutDialog>(); });
  frame_->SetAction(kManageUsers, [this] {
    QtUserDialogs dialogs(*frame_, global_, pictures_.background, messages_);
    ManageUsers(global_, dialogs, messages_);
  });
  frame_->SetAction(
      kNewWords, [this] { RunNewWords(frame_.get(), global_, pictures_.background, messages_); });
  frame_->SetAction(kEditWords, [this] { run<TCardEditDialog>(messages_); });
  frame_->SetAction(kCompartment5To1, [this] { run<TF5F1Words>(); });
  frame_->SetAction(kTrainingResults, [this] { run<TStatDayDialog>(0); });
  frame_->SetAction(kCardInventory, [this] { run<TStatFachDialog>(); });
  frame_->SetAction(kResultsChart,
                    [this] { RunDialog<ResultsChartWindow>(frame_.get(), global_); });
  const auto learn = [this](int selection) {
    return [this, selection] {
      RunLearnRun(frame_.get(), global_, pictures_.background, messages_, selection);
    };
  };
  frame_->SetAction(kLearnNew, learn(kSelectNew));
  frame_->SetAction(kLearnWrong, learn(kSelectWrong));
  frame_->SetAction(kLearnBoth, learn(kSelectNew | kSelectWrong));
  frame_->SetAction(kWrittenTrainingCmd, [this] {
    RunTraining(frame_.get(), global_, pictures_.background, messages_, kWrittenTraining);
  });
  frame_->SetAction(kOralTrainingCmd, [this] {
    RunTraining(frame_.get(), global_, pictures_.background, messages_, kOralTraining);
  });
  frame_->SetAction(kTrainingLanguage, [this] { run<TTestLanguageDialog>(); });
  frame_->SetAction(kLearningDelay, [this] { run<TOptionDelayDialog>(); });
  frame_->SetAction(kFromDictionary, [this] {
    RunFromDictionary(frame_.get(), global_, pictures_.background, messages_);
  });
  frame_->SetAction(kFontsKeyboards, [this] { run<TOptionFontDialog>(); });
  frame_->SetAction(kCharacterBar, [this] { run<TDefCharBar>(messages_); });
  frame_->SetAction(kCardfileImport, [this] { run<TImportDialog>(messages_, *exchangeFiles); });
  frame_->SetAction(kCardfileExport, [this] { run<TExportDialog>(messages_, *exchangeFiles); });
  frame_->SetAction(kHelpContents, [this] { showHelp(false); });
  frame_->SetAction(kUsingHelp, [this] { showHelp(true); });
}

void Application::showDueLine() {
  // What came in from disk stays on the line for its while; then the line of today's work.
  if (diskLine_.isActive()) return;
  frame_->Client().SetDueLine(FromCardBytes(DueTodayLine(global_)));
}

void Application::showHelp(bool usingHelp) {
  if (!help_) help_ = new HelpWindow(frame_.get());
  // The help document in the language of the texts where the data directory has it ("de_AT",
  // then "de"), else the English one.
  const std::string& language = CurrentTranslation().language;
  QString document = QString::fromStdString(DataFile(global_, kHelpDocumentName).string());
  for (const std::string& name : {language, language.substr(0, language.find('_'))}) {
    if (name.empty()) continue;
    const QString translated =
        QString::fromStdString(DataFile(global_, HelpDocumentName(name)).string());
    if (QFileInfo(translated).isFile()) {
      document = translated;
      break;
    }
  }
  helpShown_ = usingHelp ? help_->ShowUsingHelp(document) : help_->ShowContents(document);
  if (!helpShown_) {
    messages_.Show(FillIn(Tr("The help document %1 cannot be read."), {document.toStdString()}),
                   kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  }
}

// The frame's close callback. It returns true in every case, so the frame goes on to close once
// the saving step has returned.
bool Application::saveBeforeQuit() {
  SaveBeforeQuitting(global_, messages_);
  if (helpShown_ && help_) help_->close();
  return true;
}

}  // namespace vocanto
