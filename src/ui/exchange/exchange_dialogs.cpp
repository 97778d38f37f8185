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
#include "exchange/card_exchange.h"
#include "exchange/text_export.h"
#include "exchange/text_import.h"
#include "platform/fill_in.h"
#include "platform/messages.h"
#include "platform/translation.h"
#include "state/global.h"
#include "ui/exchange/kvtml_identifiers_dialog.h"
#include "ui/kit/fit_to_text.h"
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
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareExchangeFileDialog(dialog, filters);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
  }
  QString SaveFile(QWidget* parent, const QString& title, const QStringList& filters,
                   int& filter) override {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    PrepareExchangeFileDialog(dialog, filters);
    if (dialog.exec() != QDialog::Accepted) return {};
    filter = ChosenFilter(dialog.selectedNameFilter(), filters);
    return dialog.selectedFiles().value(0);
  }
};

// Goes through the bytes Qt itself uses for file names, so a name with letters outside ASCII still
// means the same file.
std::filesystem::path pathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

}  // namespace

// The chooser is built at the first call and lives until the program ends, so a dialog can hold
// the reference.
ExchangeFileChooser& SystemFileChooser() {
  static QtFileChooser chooser;
  return chooser;
}

// Each filter is its caption, as the file dialog shows it, then the patterns it lists in
// brackets: a learner's word lists are often .tsv or .csv files. Kept safe: "All Files (*.*)"
// lists every file, also one without a dot in its name.
QStringList ImportFilters() {
  return {QTr("Text Files (*.txt) (*.txt *.tsv *.csv)"), QTr("All Files (*.*) (*)"),
          QTr("KVTML Files (*.kvtml) (*.kvtml)"), QTr("Anki Notes Text (*.txt) (*.txt)")};
}

QStringList ExportFilters() {
  return {QTr("Text Files (*.txt) (*.txt *.tsv *.csv)"), QTr("All Files (*.*) (*)"),
          QTr("Text Files, UTF-8 (*.txt) (*.txt *.tsv *.csv)"),
          QTr("KVTML Files (*.kvtml) (*.kvtml)"), QTr("Anki Notes Text (*.txt) (*.txt)")};
}

void PrepareExchangeFileDialog(QFileDialog& dialog, const QStringList& filters) {
  dialog.setNameFilters(filters);
  // The file dialog shows a filter without its last bracket: the caption alone.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.selectNameFilter(filters.value(0));
}

int ChosenFilter(const QString& selected, const QStringList& filters) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const QString& filter = filters[i];
    const qsizetype details = filter.lastIndexOf(QStringLiteral(" ("));
    if (selected == filter || (details > 0 && selected == filter.left(details)))
      return static_cast<int>(i);
  }
  return 0;
}

TImportDialog::TImportDialog(QWidget* frame, Global& global, const QPixmap& background,
                             Messages& messages, ExchangeFileChooser& files)
    : TAppDialogs(frame, kImportResource, global, background),
      frame_(frame),
      background_(background),
      messages_(messages),
      files_(files) {
  setWindowTitle(QTr("Import Cardfile"));
  setFixedSize(DialogUnits(196, 76));
  const auto label = [this](const QString& text, int id, int y) {
    auto* l = new QLabel(text, this);
    SetControlId(l, id);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(DialogRect(6, y, 116, 14));
    return l;
  };
  QLabel* addLabel = label(QTr("Add to present Cardfile ?"), kAddLabel, 8);
  QLabel* newUserLabel = label(QTr("Create a new User ?"), kNewUserLabel, 28);
  auto* add = PushButton(QTr("Add"), kOk, ButtonRole::defaultButton);
  add->setGeometry(DialogRect(130, 8, 58, 14));
  // "New User" carries the cancel id: Escape starts the new-user path too.
  auto* newUser = PushButton(QTr("New User"), kCancel);
  newUser->setGeometry(DialogRect(130, 28, 58, 14));
  progress_ = new QProgressBar(this);
  SetControlId(progress_, kImportProgress);
  progress_->setAccessibleName(QTr("Import progress"));
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setGeometry(DialogRect(6, 52, 182, 12));
  WidenLabelColumn(this, {addLabel, newUserLabel});
  WidenToFitTexts({add, newUser}, {this});
  // The bar runs under both columns.
  progress_->resize(width() - 2 * progress_->x(), progress_->height());
  connect(add, &QPushButton::clicked, this, &TImportDialog::add);
  connect(newUser, &QPushButton::clicked, this, &TImportDialog::newUser);
}

// Replaces the base behaviour, so a close request never simply ends the dialog. During a run it is
// dropped, or the dialog would end beneath the call that is still using it.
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
  const QString file = files_.OpenFile(this, QTr("Choose import file"), ImportFilters());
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
  const std::filesystem::path chosen = pathOf(file);
  std::optional<TextImportCount> count;
  switch (DetectExchangeFormat(chosen, ExchangeFileHead(chosen, global.files))) {
    case ExchangeFormat::kvtml:
      count = importKvtml(chosen, progress);
      break;
    case ExchangeFormat::anki:
      count = ImportAnkiFile(global, chosen, messages_, progress);
      break;
    case ExchangeFormat::tsv:
      count = ImportTextFile(global, chosen, messages_, progress);
      break;
  }
  if (frame_ != nullptr) frame_->update();
  busy_ = false;
  CloseWith(count ? Outcome::done : Outcome::notDone);
}

std::optional<TextImportCount> TImportDialog::importKvtml(
    const std::filesystem::path& file, const std::function<void(int)>& progress) {
  // The bar's first half reads the file, its second half adds the cards.
  KvtmlDocument document;
  const Status read =
      ReadKvtmlFile(file, document, global.files, [&](int percent) { progress(percent / 2); });
  if (!read.ok()) {
    messages_.Show(ExchangeFileRefusal(file, read), kApplicationName, MessageIcon::exclamation,
                   MessageButtons::ok);
    return std::nullopt;
  }
  if (document.identifiers.size() < 2) {
    messages_.Show(FillIn(Tr("\"{file}\" names fewer than two languages, so it holds no word "
                             "pairs.\nNothing was imported."),
                          {{"file", file.filename().string()}}),
                   kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return std::nullopt;
  }
  TKvtmlIdentifiersDialog languages(this, global, background_, document.identifiers,
                                    KvtmlIdentifierLabels(document));
  if (languages.exec() != static_cast<int>(DialogOutcome::ok)) return std::nullopt;
  return ImportKvtmlDocument(global, document, languages.motherId(), languages.foreignId(),
                             messages_, [&](int percent) { progress(50 + percent / 2); });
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
  setWindowTitle(QTr("Export Cardfile"));
  setFixedSize(DialogUnits(220, 80));
  progress_ = new QProgressBar(this);
  SetControlId(progress_, kExportProgress);
  progress_->setAccessibleName(QTr("Export progress"));
  progress_->setTextVisible(false);
  progress_->setGeometry(DialogRect(8, 8, 204, 12));
  result_ = new QLabel(QTr("Filename"), this);
  SetControlId(result_, kExportText);
  result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  result_->setWordWrap(true);
  result_->setGeometry(DialogRect(8, 26, 204, 28));
  auto* ok = PushButton(QTr("OK"), kOk, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(85, 60, 50, 14));
  connect(ok, &QPushButton::clicked, this, [this] { CloseWith(Outcome::done); });
}

bool TExportDialog::StartBeforeShowing() {
  int filter = 0;
  const QString file = files_.SaveFile(this, QTr("Choose export file"), ExportFilters(), filter);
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
  const std::filesystem::path chosen = pathOf(file);
  // The type chosen, else the name's extension: "words.kvtml" is a KVTML file.
  ExchangeFormat format = DetectExchangeFormat(chosen, {});
  if (filter == kKvtmlExportFilter) format = ExchangeFormat::kvtml;
  if (filter == kAnkiExportFilter) format = ExchangeFormat::anki;
  const std::optional<TextExportCount> count =
      ExportCardFile(global, chosen, format,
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
