// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The common base of the program's dialogs: the tiled picture background with labels and
// buttons transparent over it, white edit fields, the title font, and a place centred over the
// window that opened it. Every control carries its id (property "controlId", object name
// "ctlNNNN"), so code and tests find controls by id.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>

namespace vocanto {

class Global;

class TAppDialogs : public QDialog {
  Q_OBJECT

 public:
  TAppDialogs(QWidget* parent, int resourceId, Global& global, const QPixmap& background);

  int resourceId() const { return resourceId_; }
  // Face "MS Sans Serif" (or the nearest sans-serif), 24 pixels, bold.
  static QFont TitleFont();

  // Gives a control its id.
  static void SetControlId(QWidget* control, int id);
  // The control with that id, or null.
  template <class T = QWidget>
  T* control(int id) const {
    return findChild<T*>(QStringLiteral("ctl%1").arg(id));
  }

  // The place of a dialog of this size over a parent rectangle, or on the screen when the
  // dialog is larger than the parent in either direction.
  static QPoint CentredPosition(const QRect& parent, const QSize& dialog, const QSize& screen);

  // A size in dialog units, in pixels of the dialog's font: a horizontal unit is a quarter of
  // the average character width, a vertical one an eighth of the font's height.
  QSize DialogUnits(int width, int height) const;
  // A rectangle in dialog units, placed and sized with the dialog's font.
  QRect DialogRect(int x, int y, int width, int height) const;

  // Runs the set-up that may end the dialog before it appears (StartBeforeShowing); when that
  // closes it, returns the result without showing.
  int exec() override;

  // Closes the dialog with a result of its own (1 OK, 2 Cancel, or the dialog's number).
  void closeWith(int result) { done(result); }
  // Escape and the close box give 2, as "Cancel" does.
  void reject() override { done(2); }
  // Hides the windows the dialog owns (its character bar) before the dialog itself.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // Set-up done once before the dialog first shows (a run's first card, say); false when it
  // has closed the dialog already. A dialog shown without exec runs it just after showing.
  virtual bool StartBeforeShowing() { return true; }

  // Read-only fields look like labels: transparent over the picture.
  static void MakeStatic(QWidget* field);

  Global& global;

 private:
  bool start();

  int resourceId_;
  bool centred_ = false;
  bool started_ = false;
};

// The wait cursor over the whole program while a long step runs; each `true` is matched by a
// `false`.
void SetProgramWaitCursor(bool on);

}  // namespace vocanto
