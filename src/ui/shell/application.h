// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop program: the main frame, its commands and dialogs, start-up and shutdown.
#pragma once

#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/directory_lock.h"
#include "platform/installation.h"
#include "ui/kit/app_dialog.h"
#include "ui/shell/help_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/pictures.h"
#include "ui/shell/single_instance.h"

namespace vocanto {

class CardFileReadAhead;
class ExchangeFileChooser;
class Global;
class Messages;

class Application {
 public:
  Application(Global& global, Messages& messages, InstallationValues installation);
  ~Application();

  // Start-up: the installation check, the data directory's lock (a second program for the
  // same directory says so, brings the first one's window to the front and ends; a lock that
  // cannot be held is told and ends the program), the settings,
  // days off, the first-start dialog, the card file, then the frame shows and the animation starts.
  // False when the program must end. The card file is taken from `ahead` when that read it.
  bool start(CardFileReadAhead* ahead = nullptr);

  // A file the program was given (on its command line, from a file manager): a dictionary
  // opens the word picker on it, a text file the import; anything else is told (see
  // OpenGivenFile).
  void Open(const std::filesystem::path& file);

  // Takes what another program changed in the current card file on disk (see
  // TakeCardFileChanges): read again or merged, said on the main window's line for a while, or
  // told in a message box. Waits while a dialog is open, so that the dialog finishes first.
  void takeChangesFromDisk();
  // How long the main window's line says what came in from disk, in milliseconds.
  static constexpr int kDiskLineShown = 12000;
  // How often the card file on disk is looked at besides the watcher's signals.
  static constexpr int kDiskCheckPeriod = 2000;

  MainFrame& frame() { return *frame_; }
  const Pictures& pictures() const { return pictures_; }
  // The window in front, for message boxes.
  QWidget* front() const;
  bool helpShown() const { return helpShown_; }

  // The first-start form of the new-user dialog; the application sets it when it is made.
  std::function<void()> firstStart;
  // Where the import and export ask for their files.
  ExchangeFileChooser* exchangeFiles = nullptr;

 private:
  void connectCommands();
  // A program dialog over the frame, with the shared background and its own arguments.
  template <class Dialog, class... Args>
  void run(Args&&... args) {
    RunDialog<Dialog>(frame_.get(), global_, pictures_.background, std::forward<Args>(args)...);
  }
  bool saveBeforeQuit();
  void showHelp(bool usingHelp);
  // False when another program holds the data directory (told, and asked to come forward), or
  // when its lock cannot be held (told, with the lock file and why).
  bool lockDataDirectory();
  void comeForward();
  void showDueLine();
  // Watches the current card file and its directory (a synchroniser renames a new version in).
  void watchCardFile();

  Global& global_;
  Messages& messages_;
  InstallationValues installation_;
  Pictures pictures_;
  std::unique_ptr<MainFrame> frame_;
  QPointer<HelpWindow> help_;
  bool helpShown_ = false;
  DirectoryLock lock_;
  SingleInstance instance_;
  QFileSystemWatcher watcher_;
  QTimer diskCheck_;
  QTimer diskLine_;  // brings the line of today's work back
};

}  // namespace vocanto
