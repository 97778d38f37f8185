// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/character_bar/char_bar_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "state/global.h"
#include "ui/character_bar/char_bar.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

constexpr int kOk = 1, kCancel = 2;

QRect toQRect(const BarRect& r) {
  return QRect(r.x, r.y, r.width, r.height);
}

void drawFocusRect(QPainter& painter, const QRect& rect, const QColor& colour) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, 1, Qt::DotLine));
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

// The preview beside the table: up to 16 characters of the working copy from the top one on,
// one a cell, with a focus rectangle on the position's row.
class BarPreview final : public QWidget {
 public:
  BarPreview(const TDefCharBar& dialog, const QFont& font, std::uint8_t charSet)
      : QWidget(const_cast<TDefCharBar*>(&dialog)), dialog_(dialog), charSet_(charSet) {
    setFont(font);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // White with black lines and text, or the dark palette's field colours.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int d = dialog_.CellSize();
    const WindowMetrics& m = dialog_.Metrics();
    const BarWorkingCopy& bar = dialog_.WorkingCopy();
    const auto codes = bar.PreviewCodes();
    for (int row = 0; row < kBarRows; ++row) {
      const QRect cell = toQRect(PreviewCellRect(d, m, row));
      if (row > 0) painter.drawLine(cell.left(), cell.top(), cell.right(), cell.top());
      if (static_cast<std::size_t>(row) < codes.size())
        painter.drawText(cell, Qt::AlignCenter,
                         BarCharacterText(codes[static_cast<std::size_t>(row)], charSet_));
    }
    drawFocusRect(painter, toQRect(PreviewCellRect(d, m, bar.Row())).adjusted(2, 2, -2, -2),
                  palette().color(QPalette::Text));
  }

 private:
  const TDefCharBar& dialog_;
  std::uint8_t charSet_;
};

}  // namespace

TDefCharBar::TDefCharBar(QWidget* parent, Global& global, const QPixmap& background,
                         Messages& messages)
    : TAppDialogs(parent, kResource, global, background),
      messages_(messages),
      bar_(ParseBarDefinition(global.header.barDefinition, kDialogMissingCode)) {
  setWindowTitle(QTr("Define foreign language window character bar"));
  // Not centred: its frame at the screen's top-left corner, out of the way of the table.
  SetFramePosition(QPoint(20, 20));
  // The dialog's own font is 8 points, as the table's cells are measured in points too.
  QFont dialogFont = font();
  dialogFont.setPointSize(8);
  setFont(dialogFont);
  d_ = BarCellSize(logicalDpiY());
  barFont_ = BarFont(global, logicalDpiY());
  charSet_ = global.header.foreignFont.CharSet();

  show_ = new QCheckBox(QTr("Show Character Bar"), this);
  SetControlId(show_, kShowId);
  QPushButton* erase = PushButton(QTr("Delete"), kDeleteId);
  QPushButton* clear = PushButton(QTr("Clear"), kClearId);
  auto* presets = new QLabel(QTr("Predefined\nCharacter bars"), this);
  SetControlId(presets, kPresetsTextId);
  QPushButton* russian = PushButton(QTr("Russian"), kRussianId);
  QPushButton* greek = PushButton(QTr("Greek"), kGreekId);
  QPushButton* ok = PushButton(QTr("OK"), kOk, ButtonRole::defaultButton);
  QPushButton* cancel = PushButton(QTr("Cancel"), kCancel);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  SetControlId(scroll_, kScrollBarId);
  scroll_->setAccessibleName(QTr("Position in the bar"));

  // The column's controls share one width, wide enough for the longest of their texts.
  int width = DialogUnits(50, 0).width();
  for (QWidget* w :
       std::initializer_list<QWidget*>{show_, erase, clear, presets, russian, greek, ok, cancel})
    width = std::max(width, w->sizeHint().width());
  const int scrollWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  layout_ = LayOutDefinitionDialog(d_, metrics_, scrollWidth, width);

  const int buttonHeight = DialogUnits(0, 12).height();
  const struct {
    QWidget* control;
    DefinitionControl place;
    int height;
  } column[] = {
      {show_, DefinitionControl::showCheckBox, DialogUnits(0, 10).height()},
      {erase, DefinitionControl::deleteButton, buttonHeight},
      {clear, DefinitionControl::clearButton, buttonHeight},
      {presets, DefinitionControl::presetsText, 2 * fontMetrics().lineSpacing()},
      {russian, DefinitionControl::russian, buttonHeight},
      {greek, DefinitionControl::greek, buttonHeight},
      {ok, DefinitionControl::ok, buttonHeight},
      {cancel, DefinitionControl::cancel, buttonHeight},
  };
  for (const auto& c : column)
    c.control->setGeometry(layout_.controlsLeft, layout_.ControlTop(c.place, c.height), width,
                           c.height);
  scroll_->setGeometry(toQRect(layout_.scrollBar));
  preview_ = new BarPreview(*this, barFont_, charSet_);
  preview_->setGeometry(toQRect(layout_.preview));
  // The window's size less its frame and caption.
  setFixedSize(layout_.windowWidth - 2 * metrics_.dialogFrameWidth,
               layout_.windowHeight - metrics_.captionHeight - 2 * metrics_.dialogFrameHeight);

  show_->setChecked(global.header.barSwitchedOn != 0);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(15);
  refresh();

  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    bar_.ScrollTo(value);
    preview_->update();
  });
  connect(erase, &QPushButton::clicked, this, [this] {
    bar_.Delete();
    refresh();
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    bar_.Clear();
    refresh();
  });
  connect(russian, &QPushButton::clicked, this, [this] { loadPreset(BarPreset::russian); });
  connect(greek, &QPushButton::clicked, this, [this] { loadPreset(BarPreset::greek); });
  connect(ok, &QPushButton::clicked, this, [this] {
    StoreBarDefinition(this->global, bar_.Codes(), show_->isChecked());
    CloseWith(Outcome::ok);
  });
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
}

void TDefCharBar::refresh() {
  const QSignalBlocker quiet(scroll_);
  scroll_->setRange(1, bar_.ScrollMaximum());
  // The thumb stands at the position, so that the arrows move on from where the learner is.
  scroll_->setValue(bar_.Position() + 1);
  preview_->update();
}

void TDefCharBar::loadPreset(BarPreset preset) {
  if (bar_.LoadPreset(preset, charSet_, messages_)) refresh();
}

std::optional<TableCell> TDefCharBar::cellAt(const QPoint& point) const {
  return TableCellAt(layout_, d_, metrics_, point.x(), point.y());
}

QPoint TDefCharBar::CellCentre(TableCell cell) const {
  return toQRect(TableCellRect(layout_, d_, metrics_, cell)).center();
}

void TDefCharBar::setHighlight(std::optional<TableCell> cell) {
  if (cell == highlight_) return;
  highlight_ = cell;
  update(toQRect(layout_.table));
}

void TDefCharBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (const auto cell = cellAt(event->position().toPoint())) setHighlight(cell);
  }
  TAppDialogs::mousePressEvent(event);
}

void TDefCharBar::mouseMoveEvent(QMouseEvent* event) {
  // The highlight follows the pointer over the table; once it has left, it stays off until the
  // next press.
  if (highlight_) setHighlight(cellAt(event->position().toPoint()));
  TAppDialogs::mouseMoveEvent(event);
}

void TDefCharBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    setHighlight(std::nullopt);
    if (const auto cell = cellAt(event->position().toPoint())) {
      bar_.InsertBarCharacter(global, cell->code());
      show_->setChecked(true);
      refresh();
    }
  }
  TAppDialogs::mouseReleaseEvent(event);
}

void TDefCharBar::paintEvent(QPaintEvent* event) {
  TAppDialogs::paintEvent(event);
  QPainter painter(this);
  const QRect table = toQRect(layout_.table);
  painter.fillRect(table, palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawRect(table.adjusted(0, 0, -1, -1));
  const int left = table.left() + metrics_.borderWidth;
  const int top = table.top() + metrics_.borderHeight;
  const int side = kBarRows * d_;
  for (int i = 1; i < kBarRows; ++i) {
    painter.drawLine(left + i * d_, top, left + i * d_, top + side - 1);
    painter.drawLine(left, top + i * d_, left + side - 1, top + i * d_);
  }
  painter.setFont(barFont_);
  for (int row = 0; row < kBarRows; ++row) {
    for (int column = 0; column < kBarRows; ++column) {
      const TableCell cell{row, column};
      painter.drawText(toQRect(TableCellRect(layout_, d_, metrics_, cell)), Qt::AlignCenter,
                       BarCharacterText(cell.code(), charSet_));
    }
  }
  if (highlight_)
    drawFocusRect(painter,
                  toQRect(TableCellRect(layout_, d_, metrics_, *highlight_)).adjusted(1, 1, 0, 0),
                  palette().color(QPalette::Text));
}

}  // namespace vocanto
