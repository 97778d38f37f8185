// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/users/users_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/startup.h"
#include "options/character_not_held.h"
#include "platform/code_page.h"
#include "platform/messages.h"
#include "state/global.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// Builds the dialogs that choose, create and delete users, and turns the way each one closed into
// a UserDialogEnd for the caller. The two list dialogs fill lines_ once in their constructors and
// make one row per line in the same order, so a row number is also an index into lines_; sorting
// or filtering the list alone would pick the wrong user. The work itself is done by ChooseUser,
// CreateUser and DeleteUser, which get messages_ to report with. Names are card bytes outside the
// widgets and are converted on the way in and out.
QListWidget* userList(TAppDialogs* parent, const UserLines& lines,
                      std::optional<std::size_t> selection, int id) {
  auto* list = new QListWidget(parent);
  TAppDialogs::SetControlId(list, id);
  for (const UserLine& line : lines) list->addItem(FromCardBytes(line.name));
  // Row 0 is a real selection, the first user; only an empty optional leaves the current row
  // unset.
  if (selection) list->setCurrentRow(static_cast<int>(*selection));
  list->setMinimumSize(parent->DialogUnits(136, 80));
  return list;
}

// "Select user" above the list, the buttons beside it.
void layOut(TAppDialogs* dialog, QListWidget* list, std::initializer_list<QPushButton*> buttons) {
  auto* column = new QVBoxLayout;
  for (QPushButton* b : buttons) column->addWidget(b);
  // The stretch takes the spare height, which keeps the buttons together at the top beside the
  // list.
  column->addStretch();
  auto* layout = new QGridLayout(dialog);
  const QSize margin = dialog->DialogUnits(9, 6);
  layout->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
  auto* caption = new QLabel(QTr("Select user"), dialog);
  TAppDialogs::LabelControl(caption, list);
  layout->addWidget(caption, 0, 0);
  layout->addWidget(list, 1, 0);
  layout->addLayout(column, 1, 1);
}

// The index of the highlighted line, or nothing. Qt keeps the current item apart from the selected
// one, so a row can be current, for instance for the keyboard, without being highlighted; such a
// row counts as no choice. Qt gives -1 when there is no current row, which must not reach the cast
// to an unsigned index.
std::optional<std::size_t> currentRow(const QListWidget* list) {
  const int row = list->currentRow();
  if (row < 0 || list->currentItem() == nullptr || !list->currentItem()->isSelected())
    return std::nullopt;
  return static_cast<std::size_t>(row);
}

}  // namespace

TAppUsersDialog::TAppUsersDialog(QWidget* parent, Global& global, const QPixmap& background,
                                 Messages& messages)
    : TAppDialogs(parent, 3500, global, background), messages_(messages) {
  setWindowTitle(QTr("Users"));
  // Filled before the list is made, since both the rows and the initial selection are worked out
  // from it.
  lines_ = UsersDialogLines(global);
  list_ = userList(this, lines_, InitialUserSelection(global, lines_.size()), 3501);
  auto* ok = PushButton(QTr("OK"), 1, ButtonRole::defaultButton);
  auto* cancel = PushButton(QTr("Cancel"), 2);
  auto* remove = PushButton(QTr("Delete user"), 3503);
  auto* add = PushButton(QTr("New user"), 3502);

  // Shared by OK and a double click on a row. It writes this->global because the plain name would
  // mean the constructor's parameter, which the lambda does not capture. The dialog closes with ok
  // even if no row is selected; ChooseUser then gets an empty optional.
  const auto choose = [this] {
    ChooseUser(this->global, lines_, selected(), messages_);
    CloseWith(Outcome::ok);
  };
  connect(ok, &QPushButton::clicked, this, choose);
  connect(list_, &QListWidget::itemDoubleClicked, this, choose);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
  // Deletes nothing itself: the outcome tells the caller that the delete dialog is wanted.
  connect(remove, &QPushButton::clicked, this, [this] { CloseWith(Outcome::deleteUser); });
  connect(add, &QPushButton::clicked, this, [this] {
    // If NewUserButton returns false, the dialog stays open with its list unchanged.
    if (NewUserButton(lines_, messages_)) CloseWith(Outcome::newUser);
  });

  layOut(this, list_, {ok, cancel, add, remove});
}

std::optional<std::size_t> TAppUsersDialog::selected() const {
  return currentRow(list_);
}

TAppNewUserDialog::TAppNewUserDialog(QWidget* parent, Global& global, const QPixmap& background,
                                     Messages& messages, bool firstStart)
    : TAppDialogs(parent, 3600, global, background), messages_(messages) {
  setWindowTitle(QTr("Enter user name"));
  auto* greeting = new QLabel(this);
  SetControlId(greeting, 3602);
  greeting->setAlignment(Qt::AlignCenter);
  auto* prompt = new QLabel(QTr("Enter new user name and language"), this);
  SetControlId(prompt, 3603);
  prompt->setAlignment(Qt::AlignCenter);
  // On a first start the greeting is shown and the prompt's text replaced. Otherwise the greeting
  // is hidden, and a hidden widget takes no room in the layout below.
  if (firstStart) {
    greeting->setFont(TitleFont());
    greeting->setText(QTr(kFirstStartGreeting.data()));
    prompt->setText(QTr(kFirstStartPrompt.data()));
  } else {
    greeting->hide();
  }
  name_ = new QLineEdit(this);
  SetControlId(name_, 3601);
  // Qt counts this limit in the UTF-16 units of the text, not in the bytes that ToCardBytes makes
  // of it.
  name_->setMaxLength(143);
  name_->setMinimumWidth(DialogUnits(172, 0).width());
  LabelControl(prompt, name_);
  auto* ok = PushButton(QTr("OK"), 1, ButtonRole::defaultButton);
  auto* cancel = PushButton(QTr("Cancel"), 2);
  connect(ok, &QPushButton::clicked, this, &TAppNewUserDialog::createUser);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  const QSize margin = DialogUnits(11, 7);
  layout->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
  layout->addWidget(greeting);
  layout->addWidget(prompt);
  layout->addSpacing(DialogUnits(0, 3).height());
  layout->addWidget(name_);
  layout->addSpacing(DialogUnits(0, 3).height());
  layout->addLayout(buttons);
  name_->setFocus();
}

// Checks the characters first, then converts the name and hands it to CreateUser. A character that
// cannot be held or a blank name keeps the dialog open with the focus back in the field, so the
// learner can correct the entry.
void TAppNewUserDialog::createUser() {
  // Kept safe: a letter the names' character set cannot hold would be kept as "?".
  if (const std::optional<CharacterNotHeld> notHeld =
          FirstCharacterNotHeld(name_->text().toStdString(), CodePageOfCharSet(0))) {
    messages_.Show(NameCharacterNotHeldText(*notHeld), kApplicationName, MessageIcon::exclamation,
                   MessageButtons::ok);
    // The offset counts UTF-8 bytes, while the line edit selects by UTF-16 units, so the text
    // before the character is decoded and measured. If the third character of "aéЖ" were the one
    // not held, its offset would be 1 + 2 = 3 bytes and start would be 2.
    const std::string typed = name_->text().toStdString();
    const auto start = static_cast<int>(
        QString::fromUtf8(typed.data(), static_cast<qsizetype>(notHeld->offset)).size());
    name_->setFocus();
    // The length is measured too, because a character outside the Basic Multilingual Plane takes
    // two UTF-16 units.
    name_->setSelection(start, static_cast<int>(QString::fromStdString(notHeld->character).size()));
    return;
  }
  const std::string typed = ToCardBytes(name_->text());
  // Only blank keeps the dialog open. Every other outcome closes it with ok, and the caller does
  // not learn which one it was.
  if (CreateUser(global, typed, messages_) != NewUserOutcome::blank) {
    CloseWith(Outcome::ok);
  } else {
    name_->setFocus();
    name_->selectAll();
  }
}

TAppDeleteUserDialog::TAppDeleteUserDialog(QWidget* parent, Global& global,
                                           const QPixmap& background, Messages& messages)
    : TAppDialogs(parent, 3610, global, background), messages_(messages) {
  setWindowTitle(QTr("Delete user"));
  lines_ = DeleteDialogLines(global);
  list_ = userList(this, lines_, InitialDeleteSelection(lines_), 3611);
  auto* remove = PushButton(QTr("Delete user"), 1, ButtonRole::defaultButton);
  auto* exit = PushButton(QTr("Exit"), 2);
  connect(remove, &QPushButton::clicked, this, [this] {
    // With no row selected DeleteUser gets an empty optional. The list is filled only in the
    // constructor, so closing right after the call keeps it from going on showing the earlier
    // rows.
    DeleteUser(this->global, lines_, currentRow(list_), messages_);
    CloseWith(Outcome::ok);
  });
  connect(exit, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
  layOut(this, list_, {remove, exit});
}

UserDialogEnd UserDialogEndOf(UserDialogOutcome outcome) {
  // There is no default case: a value outside the four names falls through to the return at the
  // end, and a compiler can warn when a new enumerator is not handled.
  switch (outcome) {
    case UserDialogOutcome::ok:
      return UserDialogEnd::ok;
    case UserDialogOutcome::cancel:
      return UserDialogEnd::cancelled;
    case UserDialogOutcome::newUser:
      return UserDialogEnd::newUser;
    case UserDialogOutcome::deleteUser:
      return UserDialogEnd::deleteUser;
  }
  return UserDialogEnd::other;  // a number no button of the dialogs carries
}

UserDialogEnd QtUserDialogs::RunUsers() {
  return UserDialogEndOf(RunDialog<TAppUsersDialog>(&frame_, global_, background_, messages_));
}

UserDialogEnd AskForNewUser(QWidget* frame, Global& global, const QPixmap& background,
                            Messages& messages) {
  // The dialog runs first because the caption is worked out from global, which CreateUser is given
  // to work on. The caption is set again after a cancel too. Without a frame the dialog has no
  // parent and the caption step is skipped.
  const UserDialogEnd end =
      UserDialogEndOf(RunDialog<TAppNewUserDialog>(frame, global, background, messages, false));
  if (frame != nullptr) frame->setWindowTitle(FromCardBytes(MainCaption(global)));
  return end;
}

// Unlike AskForNewUser, this leaves the window caption alone; SetCaption is the separate call for
// it.
UserDialogEnd QtUserDialogs::RunNewUser() {
  return UserDialogEndOf(
      RunDialog<TAppNewUserDialog>(&frame_, global_, background_, messages_, false));
}

UserDialogEnd QtUserDialogs::RunDelete() {
  return UserDialogEndOf(RunDialog<TAppDeleteUserDialog>(&frame_, global_, background_, messages_));
}

// The caption comes as card bytes, like the names, and has to be converted before Qt can show it.
void QtUserDialogs::SetCaption(const std::string& caption) {
  frame_.setWindowTitle(FromCardBytes(caption));
}

void QtUserDialogs::SetWaitCursor(bool on) {
  SetProgramWaitCursor(on);
}

}  // namespace vocanto
