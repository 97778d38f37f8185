// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/statistics/statistics_dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/translation.h"
#include "state/global.h"
#include "statistics/card_inventory.h"
#include "statistics/daily_statistics.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// Shows the daily statistics, page by page, and the contents of the compartments as grids of
// labels in two dialogs. The texts come ready-made from PageCells and InventoryCells; the code
// here only lays them out. Every changing cell is a label with a number worked out from its column
// and row. The daily dialog creates its labels once and on each page change finds them again by
// number to replace their texts, so the arithmetic in its constructor and in fillPage must agree.
// The compartment dialog fills its cells while it is built and does not change them afterwards.
QLabel* cell(TAppDialogs* dialog, int id, Qt::Alignment alignment) {
  auto* label = new QLabel(QStringLiteral(" "), dialog);
  TAppDialogs::SetControlId(label, id);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

}  // namespace

// Builds the empty grid, connects the buttons and shows the page that begins at pageStart. Column
// 3, for example, has weekday 10706, date 10707, new cards 10308, compartment 4 in 10306 and
// 10307, and the total in 10310 and 10311.
TStatDayDialog::TStatDayDialog(QWidget* parent, Global& global, const QPixmap& background,
                               int pageStart)
    : TAppDialogs(parent, kResource, global, background), pageStart_(pageStart) {
  setWindowTitle(QTr("Daily Statistics"));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(DialogUnits(6, 0).width());
  grid->setVerticalSpacing(DialogUnits(0, 1).height());
  // Grid columns 0 and 1 hold the row headings; the days begin after them.
  const int firstColumn = 2;
  for (int k = 0; k < kDaysPerPage; ++k) {
    // These numbers start at 10700, above the highest of the other cells: the last of seven
    // columns ends at 10000 + 600 + 11 = 10611.
    grid->addWidget(cell(this, 10700 + 2 * k, Qt::AlignRight), 0, firstColumn + k);
    grid->addWidget(cell(this, 10701 + 2 * k, Qt::AlignRight), 1, firstColumn + k);
    grid->setColumnMinimumWidth(firstColumn + k, DialogUnits(40, 0).width());
  }
  auto* newToday = new QLabel(QTr("New today"), this);
  grid->addWidget(newToday, 2, 0, 1, 2);
  for (int k = 0; k < kDaysPerPage; ++k)
    grid->addWidget(cell(this, 10000 + 100 * k + kNewTodayOffset, Qt::AlignRight), 2,
                    firstColumn + k);
  // Compartment 4 at the top down to compartment 1, then the total; two rows each.
  struct Block {
    const char* label;
    int offset;
  };
  const Block blocks[] = {{N_("Com. 4"), kCardsOffset[3]},
                          {N_("Com. 3"), kCardsOffset[2]},
                          {N_("Com. 2"), kCardsOffset[1]},
                          {N_("Com. 1"), kCardsOffset[0]},
                          {N_("Total"), kTotalOffset}};
  // Rows 0 to 2 are taken by weekday, date and new cards. Each block then uses three rows, a rule
  // and two lines of figures: the first has rows 3 to 5, the total rows 15 to 17.
  int row = 3;
  for (const Block& b : blocks) {
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    grid->addWidget(rule, row++, 0, 1, firstColumn + kDaysPerPage);
    grid->addWidget(new QLabel(QTr(b.label), this), row, 0, 2, 1);
    // One label with two lines of text spans both rows of figures, "Cards" beside the upper and
    // "Correct" beside the lower.
    grid->addWidget(new QLabel(QTr("Cards\nCorrect"), this), row, 1, 2, 1);
    for (int k = 0; k < kDaysPerPage; ++k) {
      grid->addWidget(cell(this, 10000 + 100 * k + b.offset, Qt::AlignRight), row, firstColumn + k);
      // The correct answers always have the number directly after that of their cards; fillPage
      // counts on this.
      grid->addWidget(cell(this, 10000 + 100 * k + b.offset + 1, Qt::AlignRight), row + 1,
                      firstColumn + k);
    }
    row += 2;
  }

  auto* back = PushButton(QTr("Page back"), kPageBackId, ButtonRole::defaultButton);
  auto* ahead = PushButton(QTr("Page ahead"), kPageAheadId);
  auto* end = PushButton(QTr("End"), kEndId);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {back, ahead, end}) {
    b->setMinimumWidth(DialogUnits(50, 0).width());
    buttons->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  const QSize margin = DialogUnits(8, 6);
  layout->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
  layout->addLayout(grid);
  layout->addSpacing(DialogUnits(0, 6).height());
  layout->addLayout(buttons);
  // The window keeps to the size its contents ask for, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(back, &QPushButton::clicked, this, [this] {
    // Written with this-> because the plain name would mean the constructor's parameter, which the
    // lambda does not capture. Without statistics the start stays as it is, and the next line
    // returns.
    const int next =
        this->global.statistics ? PageBack(*this->global.statistics, pageStart_) : pageStart_;
    if (next == pageStart_) return;
    pageStart_ = next;
    fillPage();
  });
  connect(ahead, &QPushButton::clicked, this, [this] {
    const int next = PageAhead(pageStart_);
    // An unchanged start means that there is no other page to show, so the cells are left alone.
    if (next == pageStart_) return;
    pageStart_ = next;
    fillPage();
  });
  // "End" carries the cancel number.
  connect(end, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
  // Comes after the grid is complete, since setCell finds the labels by their numbers.
  fillPage();
}

void TStatDayDialog::setCell(int id, const std::string& text) {
  // A number without a label is passed over silently, so a mistake in the arithmetic shows as a
  // cell that stays blank.
  if (auto* label = Control<QLabel>(id)) label->setText(QString::fromStdString(text));
}

void TStatDayDialog::fillPage() {
  const TStatistics empty;
  // Without statistics the page is made from an empty record, so the cells are still written, and
  // texts of an earlier page cannot remain.
  const auto page = PageCells(global.statistics ? *global.statistics : empty, pageStart_);
  for (int k = 0; k < kDaysPerPage; ++k) {
    const DayCells& c = page[static_cast<std::size_t>(k)];
    setCell(10700 + 2 * k, c.weekday);
    setCell(10701 + 2 * k, c.date);
    const int base = 10000 + 100 * k;
    setCell(base + kNewTodayOffset, c.newToday);
    // n = 0 is compartment 1, although the grid shows compartment 4 at the top; the offsets make
    // the link, not the position on the screen.
    for (std::size_t n = 0; n < 4; ++n) {
      setCell(base + kCardsOffset[n], c.cards[n]);
      setCell(base + kCardsOffset[n] + 1, c.correct[n]);
    }
    setCell(base + kTotalOffset, c.totalCards);
    setCell(base + kTotalOffset + 1, c.totalCorrect);
  }
  update();
}

TStatFachDialog::TStatFachDialog(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, kResource, global, background) {
  setWindowTitle(QTr("Compartment contents"));
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  // Gives back the label it was handed, so that a new label can be framed and put into the grid in
  // one expression. It also sets the alignment anew, replacing what cell chose.
  const auto framed = [this](QLabel* label) {
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Sunken);  // an etched line
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(DialogUnits(34, 14));
    return label;
  };
  const char* headings[] = {N_("New words"), N_("Com. 1"), N_("Com. 2"),
                            N_("Com. 3"),    N_("Com. 4"), N_("Com. 5")};
  // The empty corner above the row names and left of the headings, framed like the rest so that
  // the lines of the table close.
  grid->addWidget(framed(new QLabel(this)), 0, 0);
  for (int c = 0; c < 6; ++c) grid->addWidget(framed(new QLabel(QTr(headings[c]), this)), 0, c + 1);
  // Row 0 is "Foreign" and row 1 "Mother", with the six columns in the order of the headings.
  // Labels and first numbers below are matched by the same index.
  const auto rows = InventoryCells(global.counters);
  const char* labels[] = {N_("Foreign"), N_("Mother")};
  const int firstIds[] = {kForeignFirstId, kMotherFirstId};
  for (int r = 0; r < 2; ++r) {
    grid->addWidget(framed(new QLabel(QTr(labels[r]), this)), r + 1, 0);
    for (int c = 0; c < 6; ++c) {
      // The numbers run on from the first of each row, 4121 to 4126 and 4137 to 4142, so the two
      // rows do not overlap.
      QLabel* number = framed(cell(this, firstIds[r] + c, Qt::AlignCenter));
      number->setText(
          QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      grid->addWidget(number, r + 1, c + 1);
    }
  }
  auto* ok = PushButton(QTr("OK"), kOkId, ButtonRole::defaultButton);
  ok->setMinimumWidth(DialogUnits(50, 0).width());
  connect(ok, &QPushButton::clicked, this, [this] { CloseWith(Outcome::ok); });
  auto* buttons = new QHBoxLayout;
  // Stretch on both sides keeps the single button in the middle.
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  const QSize margin = DialogUnits(8, 8);
  layout->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
  layout->addLayout(grid);
  layout->addSpacing(DialogUnits(0, 8).height());
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace vocanto
