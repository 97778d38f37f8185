// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/exchange/exchange_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "app/import_new_user.h"
#include "app/startup.h"
#include "exchange/text_export.h"
#include "exchange/text_import.h"
#include "state/global.h"
#include "ui/kit/text.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {

namespace {

constexpr int kImportResource = 4360, kAddLabel = 101, kNewUserLabel = 102, kImportProgress = 4361;
constexpr int kExportResource = 4390, kExportProgress = 4391, kExportText = 4392;
constexpr int kOk = 1, kCancel = 2;

class QtFileChooser final : public ExchangeFileChooser {
 public:
  QString OpenFile(QWidget* parent, const QString& title, const QStringList& filters) override {
    return QFileDialog::getOpenFileName(parent, title, QString(), filters.join(";;"));
  }
  QString SaveFile(QWidget* parent, const QString& title, const QStringList& filters,
                   int& filter) override {
    QString selected = filters.value(0);
    const QString file = QFileDialog::getSaveFileName(parent, title, QString(), filters.join(";;"),
                                                      &selected, QFileDialog::DontConfirmOverwrite);
    filter = std::max<qsizetype>(0, filters.indexOf(selected));
    return file;
  }
};

std::filesystem::path pathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// Enter presses the default button of these dialogs, whichever button has the focus.
QPushButton* button(TAppDialogs* dialog, const QString& text, int id,
                    ButtonRole role = ButtonRole::plain) {
  return dialog->PushButton(text, id, role, FocusedEnter::pressesDefault);
}

}  // namespace

ExchangeFileChooser& SystemFileChooser() {
  static QtFileChooser chooser;
  return chooser;
}

QStringList ImportFilters() {
  return {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")};
}

QStringList ExportFilters() {
  return {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)"),
          QStringLiteral("Text Files, UTF-8 (*.txt)")};
}

TImportDialog::TImportDialog(QWidget* frame, Global& global, const QPixmap& background,
                             Messages& messages, ExchangeFileChooser& files)
    : TAppDialogs(frame, kImportResource, global, background),
      frame_(frame),
      background_(background),
      messages_(messages),
      files_(files) {
  setWindowTitle(QStringLiteral("Import Cardfile"));
  setFixedSize(DialogUnits(196, 76));
  const auto label = [this](const QString& text, int id, int y) {
    auto* l = new QLabel(text, this);
    SetControlId(l, id);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(DialogRect(6, y, 116, 14));
  };
  label(QStringLiteral("Add to present Cardfile ?"), kAddLabel, 8);
  label(QStringLiteral("Create a new User ?"), kNewUserLabel, 28);
  auto* add = button(this, QStringLiteral("Add"), kOk, ButtonRole::defaultButton);
  add->setGeometry(DialogRect(130, 8, 58, 14));
  // "New User" carries the cancel id: Escape starts the new-user path too.
  auto* newUser = button(this, QStringLiteral("New User"), kCancel);
  newUser->setGeometry(DialogRect(130, 28, 58, 14));
  progress_ = new QProgressBar(this);
  SetControlId(progress_, kImportProgress);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setGeometry(DialogRect(6, 52, 182, 12));
  connect(add, &QPushButton::clicked, this, &TImportDialog::add);
  connect(newUser, &QPushButton::clicked, this, &TImportDialog::newUser);
}

void TImportDialog::reject() {
  // Escape (and the close box) is the cancel command, which is "New User"'s.
  if (!busy_) newUser();
}

void TImportDialog::add() {
  if (busy_) return;
  busy_ = true;
  if (!UserForImportAdd(global, [this] { return runNewUserDialog(); })) {
    busy_ = false;
    CloseWith(Outcome::notDone);
    return;
  }
  if (frame_ != nullptr) frame_->setWindowTitle(FromCardBytes(MainCaption(global)));
  const QString file = files_.OpenFile(this, QStringLiteral("Choose import file"), ImportFilters());
  if (file.isEmpty()) {
    busy_ = false;
    CloseWith(Outcome::notDone);
    return;
  }
  if (frame_ != nullptr) frame_->repaint();
  progress_->setValue(0);
  const auto progress = [this](int percent) {
    progress_->setValue(percent);
    // The window keeps painting while a large file is read; the learner's input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const std::optional<TextImportCount> count =
      ImportTextFile(global, pathOf(file), messages_, progress);
  if (frame_ != nullptr) frame_->update();
  busy_ = false;
  CloseWith(count ? Outcome::done : Outcome::notDone);
}

UserDialogEnd TImportDialog::runNewUserDialog() {
  return UserDialogEndOf(RunDialog<TAppNewUserDialog>(this, global, background_, messages_, false));
}

void TImportDialog::newUser() {
  if (busy_) return;
  busy_ = true;
  const bool created = NewUserForImport(global, [this] { return runNewUserDialog(); });
  if (frame_ != nullptr) frame_->setWindowTitle(FromCardBytes(MainCaption(global)));
  busy_ = false;
  if (!created) {
    CloseWith(Outcome::notDone);
    return;
  }
  add();
}

TExportDialog::TExportDialog(QWidget* frame, Global& global, const QPixmap& background,
                             Messages& messages, ExchangeFileChooser& files)
    : TAppDialogs(frame, kExportResource, global, background), messages_(messages), files_(files) {
  setWindowTitle(QStringLiteral("Export Cardfile"));
  setFixedSize(DialogUnits(220, 80));
  progress_ = new QProgressBar(this);
  SetControlId(progress_, kExportProgress);
  progress_->setTextVisible(false);
  progress_->setGeometry(DialogRect(8, 8, 204, 12));
  result_ = new QLabel(QStringLiteral("Filename"), this);
  SetControlId(result_, kExportText);
  result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  result_->setWordWrap(true);
  result_->setGeometry(DialogRect(8, 26, 204, 28));
  auto* ok = button(this, QStringLiteral("OK"), kOk, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(85, 60, 50, 14));
  connect(ok, &QPushButton::clicked, this, [this] { CloseWith(Outcome::done); });
}

bool TExportDialog::StartBeforeShowing() {
  int filter = 0;
  const QString file =
      files_.SaveFile(this, QStringLiteral("Choose export file"), ExportFilters(), filter);
  if (file.isEmpty()) {
    CloseWith(Outcome::notDone);
    return false;
  }
  result_->setText(file);
  // The bar counts up to the card total of the last load; cards added since leave it full.
  const int total = std::max<std::int32_t>(global.header.cardCount, 0);
  progress_->setRange(0, std::max(total, 1));
  progress_->setValue(0);
  const auto progress = [this, total](std::int64_t written) {
    progress_->setValue(static_cast<int>(std::min<std::int64_t>(written, total)));
  };
  const std::optional<TextExportCount> count =
      ExportTextFile(global, pathOf(file),
                     filter == kUtf8ExportFilter ? TextEncoding::utf8 : TextEncoding::cardBytes,
                     messages_, progress);
  if (!count) {
    CloseWith(Outcome::notDone);
    return false;
  }
  // With no cards announced the bar has nothing to count: it ends full.
  if (total == 0) progress_->setValue(1);
  result_->setText(QString::fromStdString(ExportResultText(*count)));
  return true;
}

}  // namespace vocanto
