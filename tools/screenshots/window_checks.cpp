// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenshots/window_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>
#include <set>

namespace vocanto {

namespace {

// Place, then size: a rectangle at 10,20 that is 300 wide and 200 high gives "10,20 300x200".
QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A widget as a fault names it: its class, its name and its text.
QString describe(const QWidget* w) {
  // The four classes exclude one another, so at most one cast succeeds; for other widgets the text
  // stays empty and is left out. Long texts are cut at 40 characters and line breaks become
  // blanks, which keeps a fault on one line. The mnemonic marks stay in.
  QString text;
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
  QString out = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) out += QLatin1Char(' ') + w->objectName();
  if (!text.isEmpty()) out += QStringLiteral(" \"%1\"").arg(text.left(40).replace('\n', ' '));
  return out;
}

// Text as drawn: without the mnemonic marks.
QString shown(QString text) {
  // A doubled mark stands for a real "&", so it is put aside as \x01 before the single marks are
  // removed. "Save && &Quit" becomes "Save \x01 Quit" and then "Save & Quit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

// The widest line of a text.
int widest(const QFontMetrics& metrics, const QString& text) {
  // Each line is measured alone because horizontalAdvance does not break text at a newline.
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    width = std::max(width, metrics.horizontalAdvance(line));
  return width;
}

// Compares the room a control has for its text with what the text needs in the control's own font.
// The first class that matches decides and ends the check; a widget of no class named here passes.
void checkText(const QWidget* w, QStringList& problems) {
  const QFontMetrics metrics(w->font());
  const auto cut = [&](const QString& what, QSize need, QSize room) {
    // Both directions must fit, and an exact fit is enough. A need of 120x16 in a room of 118x20
    // is reported for its width. Callers pass 0 for a direction that is not to be checked.
    if (need.width() <= room.width() && need.height() <= room.height()) return;
    problems << QStringLiteral("%1: %2 needs %3x%4, has %5x%6")
                    .arg(describe(w), what)
                    .arg(need.width())
                    .arg(need.height())
                    .arg(room.width())
                    .arg(room.height());
  };
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    // A label that shows a picture, or nothing but blanks, has no text to cut off.
    if (label->text().trimmed().isEmpty() || label->pixmap().isNull() == false) return;
    const QRect room = label->contentsRect();
    // Such text breaks to the width it is given, so the plain measure further down would report
    // labels that are in order. What counts is the height at the present width.
    if (label->wordWrap() || label->textFormat() == Qt::RichText ||
        Qt::mightBeRichText(label->text())) {
      // As the label lays it out: its height for its width.
      const int height = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : 0;
      // heightForWidth includes the label's margins, so the height is held against the whole label
      // and not against `room`. The width passed is never more than the label's own, so this call
      // can report nothing but the height.
      if (height > label->height())
        cut(QStringLiteral("text"), QSize(room.width(), height), label->size());
      return;
    }
    // With no flags set, size() honours line breaks, so a label of several lines is measured as a
    // block.
    cut(QStringLiteral("text"), metrics.size(0, shown(label->text())), room.size());
    return;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // A check box and a radio button give part of their width to the indicator, so each asks the
    // style for its own contents rectangle; any other button is measured as a push button.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(element, &option, button);
    cut(QStringLiteral("caption"), QSize(widest(metrics, shown(button->text())), metrics.height()),
        room.size());
    return;
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    // The room is what the frame on both sides and the text margins leave. An edit of 100x24 with
    // a frame of 2 and no margins has 96x20.
    const QMargins margins = edit->textMargins();
    const int frame =
        edit->hasFrame() ? 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QSize room(edit->width() - frame - margins.left() - margins.right(),
                     edit->height() - frame - margins.top() - margins.bottom());
    // An edit the learner types in scrolls its text; a read-only one must show it whole.
    const int width = edit->isReadOnly() ? metrics.horizontalAdvance(edit->text()) : 0;
    cut(QStringLiteral("line"), QSize(width, metrics.height()), room);
    return;
  }
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) {
    // This control scrolls, so it need only be high enough for one line.
    cut(QStringLiteral("line"), QSize(0, metrics.lineSpacing()), text->viewport()->size());
    return;
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.currentText = combo->currentText();
    // The style gives the field without the arrow button. Only the choice now selected is
    // measured, not the others in the list.
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    cut(QStringLiteral("choice"),
        QSize(metrics.horizontalAdvance(combo->currentText()), metrics.height()), room.size());
    return;
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
    if (group->title().isEmpty()) return;
    cut(QStringLiteral("title"),
        QSize(metrics.horizontalAdvance(shown(group->title())), metrics.height()), group->size());
    return;
  }
  if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
    // An empty list has no row to measure. Otherwise the first row stands for the rest, and only
    // its height is checked.
    if (view->model() == nullptr || view->model()->rowCount(view->rootIndex()) == 0) return;
    const int row = view->sizeHintForRow(0);
    cut(QStringLiteral("row"), QSize(0, row), view->viewport()->size());
  }
}

// The parts a control makes of itself (a scroll area's viewport and bars, a spin box's edit)
// are its own business.
bool partOfAControl(const QWidget* w) {
  // Looks at the ancestors and not at the widget itself, so a list is checked while its viewport
  // is not. The climb ends below the window.
  for (const QWidget* p = w->parentWidget(); p != nullptr && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p))
      return true;
  return false;
}

// Goes down the tree one level at a time. Windows of their own, such as character bars, and
// widgets hidden within the window are passed over with all they contain.
void checkChildren(const QWidget* parent, const QWidget* window, QStringList& problems) {
  for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || !w->isVisibleTo(window)) continue;
    if (!partOfAControl(w)) {
      // A widget's geometry is in its parent's coordinates, so it is compared with the parent's
      // rect(), which starts at 0,0.
      if (!parent->rect().contains(w->geometry()))
        problems << QStringLiteral("%1: at %2, outside its parent %3 (%4)")
                        .arg(describe(w), rectText(w->geometry()), describe(parent),
                             rectText(parent->rect()));
      checkText(w, problems);
    }
    checkChildren(w, window, problems);
  }
}

}  // namespace

// The window should be shown and settled first, as frameGeometry() takes in the frame the window
// manager adds. The text checks begin with the window's children.
QStringList LayoutProblems(const QWidget& window) {
  QStringList problems;
  if (const QScreen* screen = window.screen()) {
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!room.contains(frame))
      problems << QStringLiteral("window at %1, outside the screen's %2")
                      .arg(rectText(frame), rectText(room));
  }
  checkChildren(&window, &window, problems);
  return problems;
}

namespace {

// Controls a screen reader names to the learner; other roles (panes, separators, texts) may
// stay without a name.
bool needsName(QAccessible::Role role) {
  static const std::set<QAccessible::Role> roles = {
      QAccessible::Button,       QAccessible::CheckBox, QAccessible::RadioButton,
      QAccessible::EditableText, QAccessible::ComboBox, QAccessible::List,
      QAccessible::Table,        QAccessible::Tree,     QAccessible::ScrollBar,
      QAccessible::Slider,       QAccessible::SpinBox,  QAccessible::ProgressBar,
      QAccessible::PageTab,      QAccessible::Chart,    QAccessible::Graphic,
      QAccessible::Dialog,       QAccessible::Window,   QAccessible::MenuItem,
      QAccessible::ButtonMenu,   QAccessible::Grouping, QAccessible::ListItem,
      QAccessible::Cell,         QAccessible::Canvas,   QAccessible::Animation};
  return roles.contains(role);
}

// The scroll bars of a list or a text: a part of that control, which is named.
bool scrollBarOfAnArea(const QAccessibleInterface* node) {
  // List rows and similar nodes may have no QObject behind them, hence the null tests. The prefix
  // is the one Qt gives the containers that hold a scroll area's bars; under another name these
  // bars would be reported as nameless.
  const QObject* object = node->object();
  const QObject* container = object ? object->parent() : nullptr;
  return node->role() == QAccessible::ScrollBar && container != nullptr &&
         container->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

// Visits the accessibility tree from the top down. The limits on depth and, below, on children
// keep the walk finite on a deep or very large tree.
void walk(QAccessibleInterface* node, const QString& path, int depth, QStringList& problems) {
  if (node == nullptr || !node->isValid() || depth > 40) return;
  const QAccessible::State state = node->state();
  if (state.invisible) return;
  const QAccessible::Role role = node->role();
  const QString name = node->text(QAccessible::Name).trimmed();
  // Only named nodes lengthen the path: "Options" and a node named "Font" give Options / "Font",
  // while the children of a nameless pane are reported under the nearest named node above it.
  QString here = path;
  if (!name.isEmpty()) here += QStringLiteral(" / \"%1\"").arg(name.left(30));
  if (role == QAccessible::NoRole)
    problems << QStringLiteral("%1: no role").arg(here);
  else if (needsName(role) && name.isEmpty() && !scrollBarOfAnArea(node)) {
    QString what = QStringLiteral("role %1").arg(static_cast<int>(role));
    if (QObject* object = node->object())
      what +=
          QStringLiteral(" (%1 %2)")
              .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName());
    problems << QStringLiteral("%1: %2 without a name").arg(path, what);
  }
  // In a table of 500 cells the first 200 are looked at.
  const int children = std::min(node->childCount(), 200);
  for (int i = 0; i < children; ++i) walk(node->child(i), here, depth + 1, problems);
}

}  // namespace

QStringList AccessibilityProblems(const QWidget& window) {
  QStringList problems;
  // The query takes a pointer that is not const, though the walk only reads. Qt keeps and owns the
  // interface, so it is not deleted here.
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&window));
  if (root == nullptr) return {QStringLiteral("no accessibility interface")};
  walk(root, window.windowTitle(), 0, problems);
  return problems;
}

}  // namespace vocanto
