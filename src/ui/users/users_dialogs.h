// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user dialogs: choose a user (3500), a new user (3600, also the first-start greeting) and
// delete a user (3610). They show the lists and buttons; the rules are the core's.
#pragma once

#include <QListWidget>
#include <optional>

#include "app/manage_users.h"
#include "ui/kit/app_dialog.h"
#include "users/users.h"

class QLineEdit;
class QMainWindow;

namespace vocanto {

class Messages;

// How the user dialogs end, by the number of the closing button: OK (a user chosen or made,
// "Delete user" in the delete dialog), Cancel ("Exit", Escape, the close box), and the users
// dialog's "New user" and "Delete user".
enum class UserDialogOutcome { ok = 1, cancel = 2, newUser = 3502, deleteUser = 3503 };
// What a user dialog's end means to "Manage users".
UserDialogEnd UserDialogEndOf(UserDialogOutcome outcome);

// The new-user dialog (normal form) over the main window `frame` (may be null), for a command
// that needs a user; the frame's caption then names whoever is current.
UserDialogEnd AskForNewUser(QWidget* frame, Global& global, const QPixmap& background,
                            Messages& messages);

class TAppUsersDialog : public TAppDialogs {
  Q_OBJECT
 public:
  using Outcome = UserDialogOutcome;
  TAppUsersDialog(QWidget* parent, Global& global, const QPixmap& background, Messages& messages);

 private:
  std::optional<std::size_t> selected() const;
  Messages& messages_;
  UserLines lines_;
  QListWidget* list_;
};

class TAppNewUserDialog : public TAppDialogs {
  Q_OBJECT
 public:
  using Outcome = UserDialogOutcome;
  TAppNewUserDialog(QWidget* parent, Global& global, const QPixmap& background, Messages& messages,
                    bool firstStart);

 private:
  void createUser();
  Messages& messages_;
  QLineEdit* name_;
};

class TAppDeleteUserDialog : public TAppDialogs {
  Q_OBJECT
 public:
  using Outcome = UserDialogOutcome;
  TAppDeleteUserDialog(QWidget* parent, Global& global, const QPixmap& background,
                       Messages& messages);

 private:
  Messages& messages_;
  UserLines lines_;
  QListWidget* list_;
};

// "Manage users" on the real dialogs, over the main window.
class QtUserDialogs final : public UserDialogs {
 public:
  QtUserDialogs(QMainWindow& frame, Global& global, const QPixmap& background, Messages& messages)
      : frame_(frame), global_(global), background_(background), messages_(messages) {}
  UserDialogEnd RunUsers() override;
  UserDialogEnd RunNewUser() override;
  UserDialogEnd RunDelete() override;
  void SetCaption(const std::string& caption) override;
  void SetWaitCursor(bool on) override;

 private:
  QMainWindow& frame_;
  Global& global_;
  const QPixmap& background_;
  Messages& messages_;
};

}  // namespace vocanto
