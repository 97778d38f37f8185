// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import (4360) and export (4390) dialogs of tab-separated text files, KVTML files and
// Anki's notes text. They ask for the file (and a KVTML file's two languages), show the
// progress and the outcome; reading and writing are the core's.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/manage_users.h"
#include "exchange/text_import.h"
#include "ui/kit/app_dialog.h"

class QFileDialog;
class QLabel;
class QProgressBar;

namespace vocanto {

class Messages;

// Where the dialogs ask for a file name. The program shows the platform's file dialogs; tests
// answer themselves.
class ExchangeFileChooser {
 public:
  virtual ~ExchangeFileChooser() = default;
  // The file to read; empty when cancelled. The file must exist.
  virtual QString OpenFile(QWidget* parent, const QString& title, const QStringList& filters) = 0;
  // The file to write and the index of the filter chosen; empty when cancelled. It does not
  // ask about an existing file: the export asks itself, after refusing the files it never
  // replaces.
  virtual QString SaveFile(QWidget* parent, const QString& title, const QStringList& filters,
                           int& filter) = 0;
};

// The platform's file dialogs.
ExchangeFileChooser& SystemFileChooser();

// The filters of both file dialogs; the export's third entry writes UTF-8, its fourth KVTML, its
// fifth Anki's notes text. The import tells a file's format by its name and content.
QStringList ImportFilters();
QStringList ExportFilters();
// The platform's file dialog with these filters, each shown by its caption.
void PrepareExchangeFileDialog(QFileDialog& dialog, const QStringList& filters);
// The filter a file dialog names as chosen (by its caption, or whole), 0 when none matches.
int ChosenFilter(const QString& selected, const QStringList& filters);
inline constexpr int kUtf8ExportFilter = 2;
inline constexpr int kKvtmlExportFilter = 3;
inline constexpr int kAnkiExportFilter = 4;

// How the import and the export end: with 1 when the work was done, with 2 otherwise.
enum class ExchangeOutcome { done = 1, notDone = 2 };

class TImportDialog : public TAppDialogs {
  Q_OBJECT

 public:
  using Outcome = ExchangeOutcome;

  TImportDialog(QWidget* frame, Global& global, const QPixmap& background, Messages& messages,
                ExchangeFileChooser& files);

  void reject() override;

 private:
  // "Add": into the present cards; without a user the new-user dialog comes first.
  void add();
  void newUser();
  UserDialogEnd runNewUserDialog();
  // A KVTML file read, its languages chosen, its entries added; nullopt when that did not
  // come to an import (told, or cancelled).
  std::optional<TextImportCount> importKvtml(const std::filesystem::path& file,
                                             const std::function<void(int)>& progress);

  QWidget* frame_;
  const QPixmap& background_;
  Messages& messages_;
  ExchangeFileChooser& files_;
  QProgressBar* progress_;
  bool busy_ = false;  // a file dialog, the new-user dialog or the import is under way
};

class TExportDialog : public TAppDialogs {
  Q_OBJECT

 public:
  using Outcome = ExchangeOutcome;

  TExportDialog(QWidget* frame, Global& global, const QPixmap& background, Messages& messages,
                ExchangeFileChooser& files);

 protected:
  // The export runs while the dialog is set up: it shows with the result in place.
  bool StartBeforeShowing() override;

 private:
  Messages& messages_;
  ExchangeFileChooser& files_;
  QProgressBar* progress_;
  QLabel* result_;
};

}  // namespace vocanto
