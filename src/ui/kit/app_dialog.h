// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The common base of the program's dialogs: the tiled picture background with labels and
// buttons transparent over it, white edit fields, the title font, and a place centred over the
// window that opened it. Every control carries its id (property "controlId", object name
// "ctlNNNN"), so code and tests find controls by id. Also the one way a dialog is run
// (RunDialog) and the one way its push buttons are made (PushButton).
#pragma once

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <optional>
#include <type_traits>
#include <utility>

class QLabel;
class QPushButton;

namespace vocanto {

class Global;

// How a dialog ended. Its execution gives the number of the button that closed it: 1 OK,
// 2 Cancel (Escape and the close box give 2 as well). A dialog closed by buttons of its own
// declares an Outcome of its own, whose values are those buttons' numbers.
enum class DialogOutcome { ok = 1, cancel = 2 };

// A push button's part in its dialog: the default button is the one Enter presses while the
// focus is in a field or a list; a push button with the focus takes Enter (and Space) itself.
enum class ButtonRole { plain, defaultButton };

class TAppDialogs : public QDialog {
  Q_OBJECT

 public:
  TAppDialogs(QWidget* parent, int resourceId, Global& global, const QPixmap& background);

  int ResourceId() const { return resourceId_; }
  // Face "MS Sans Serif" (or the nearest sans-serif), 24 pixels, bold.
  static QFont TitleFont();

  // How the dialog ended, unless the dialog declares an Outcome of its own.
  using Outcome = DialogOutcome;

  // Gives a control its id.
  static void SetControlId(QWidget* control, int id);
  // A label names a control: a screen reader reads the label's text as the control's name, and
  // the label's access key (if any) moves the focus there.
  static void LabelControl(QLabel* label, QWidget* control);
  // A push button of the dialog with its id.
  QPushButton* PushButton(const QString& text, int id, ButtonRole role = ButtonRole::plain);
  // The control with that id, or null.
  template <class T = QWidget>
  T* Control(int id) const {
    return findChild<T*>(QStringLiteral("ctl%1").arg(id));
  }

  // The place of a dialog of this size over a parent rectangle, or on the screen when the
  // dialog is larger than the parent in either direction.
  static QPoint CentredPosition(const QRect& parent, const QSize& dialog, const QSize& screen);
  // Kept safe: a window placed at `at` with a frame of `frame` moved onto the screen's free
  // area: whole when it fits, else its top-left part and `keep` (its buttons, relative to the
  // frame's corner) on the screen, so that it can be used and closed.
  static QPoint KeepOnScreen(QPoint at, const QSize& frame, const QRect& keep, const QRect& screen);
  // Where a window's push buttons are, relative to its frame's corner.
  static QRect ButtonsArea(const QWidget& window);

  // A size in dialog units, in pixels of the dialog's font: a horizontal unit is a quarter of
  // the average character width, a vertical one an eighth of the font's height.
  QSize DialogUnits(int width, int height) const;
  // A rectangle in dialog units, placed and sized with the dialog's font.
  QRect DialogRect(int x, int y, int width, int height) const;

  // Runs the set-up that may end the dialog before it appears (StartBeforeShowing); when that
  // closes it, returns the result without showing.
  int exec() override;

  // Closes the dialog with its outcome; the execution gives the outcome's button number.
  template <class AnyOutcome>
  requires std::is_enum_v<AnyOutcome>
  void CloseWith(AnyOutcome outcome) { done(static_cast<int>(outcome)); }
  // Escape and the close box give 2, as "Cancel" does.
  void reject() override { CloseWith(DialogOutcome::cancel); }
  // Hides the windows the dialog owns (its character bar) before the dialog itself.
  void done(int result) override;
  // Places the dialog before it first appears (see place()).
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Set-up done once before the dialog first shows (a run's first card, say); false when it
  // has closed the dialog already. A dialog shown without exec runs it just after showing.
  virtual bool StartBeforeShowing() { return true; }

  // Read-only fields look like labels: transparent over the picture.
  static void MakeStatic(QWidget* field);
  // The dialog's frame opens there instead of centred over its parent.
  void SetFramePosition(QPoint at) { fixedFrame_ = at; }

  Global& global;

 private:
  bool start();
  // Centred over the window that opened it (or at its fixed place), kept on the screen. Done
  // before the window exists, so that the window system puts the frame there, title bar and
  // all; a frame Qt does not know yet is taken to be as wide as the parent's (PlaceWindow).
  void place();

  int resourceId_;
  std::optional<QPoint> fixedFrame_;
  bool centred_ = false;
  bool exposed_ = false;
  bool started_ = false;
};

// Runs a dialog: makes it over `parent` with the shared state and the rest of its arguments
// (for the program's dialogs the shared background first, then the dialog's own), executes it
// modally and gives how it ended.
template <class Dialog, class... Args>
typename Dialog::Outcome RunDialog(QWidget* parent, Global& global, Args&&... args) {
  Dialog dialog(parent, global, std::forward<Args>(args)...);
  return static_cast<typename Dialog::Outcome>(dialog.exec());
}

// Puts a window's frame (its title bar and border, not its client area) at `at` on the screen.
void PlaceFrame(QWidget& window, QPoint at);
// Places a window before it first appears: its frame centred over `owner`'s (on the screen
// when it is larger, as dialogs are placed) or at `fixed`; made no larger than the screen's
// free area when `shrink`; kept on the screen with its buttons. Gives the frame's place, and
// only gives it without `move`.
QPoint PlaceWindow(QWidget& window, const QWidget* owner, std::optional<QPoint> fixed, bool shrink,
                   bool move = true);

// The wait cursor over the whole program while a long step runs; each `true` is matched by a
// `false`.
void SetProgramWaitCursor(bool on);

}  // namespace vocanto
