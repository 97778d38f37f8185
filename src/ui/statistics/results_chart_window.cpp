// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/statistics/results_chart_window.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QMessageBox>
#include <QPen>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "platform/local_dates.h"
#include "platform/translation.h"
#include "state/global.h"
#include "statistics/results_chart.h"
#include "ui/kit/app_dialog.h"
#include "ui/kit/palette.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// Draws the training history and the card inventory as two Qt charts on the tabs of a dialog, with
// a text summary of each for screen readers and a way to save the chart on show as a PNG. The
// constructor reads the global state once, builds both charts and summaries from it and keeps no
// reference to it, so an open window does not follow later changes. The hover handlers work on
// their own copies of the figures. Within a chart the order matters: series and axes are added to
// the chart first and attached to each other afterwards.
QString dateLabel(const Date& d) {
  return QString::fromStdString(ShortDate(d.year, d.month, d.day));
}

// The day axis: day i of the chart at x = i. With many days only about twenty of them carry
// their date, spread evenly, the newest always among them.
QCategoryAxis* dayAxis(const std::vector<ChartDay>& days) {
  // Takes the days oldest first. QCategoryAxis ignores an append whose value is not above the last
  // one or whose label it already has, so the loop must run upwards through the days.
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Half a unit of room at either end, so that the bars centred on the first and the last day are
  // not cut off.
  axis->setRange(-0.5, static_cast<qreal>(days.size()) - 0.5);
  // The number of days divided by 20, rounded up: 20 days give step 1, 45 days give (45 + 19) / 20
  // = 3.
  const std::size_t step = std::max<std::size_t>(1, (days.size() + 19) / 20);
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Counted from the newest day, whose distance 0 passes for any step. With 45 days and step 3
    // the labels stand at 44, 41 and so on down to 2, fifteen in all.
    const std::size_t fromEnd = days.size() - 1 - i;
    if (fromEnd % step == 0) axis->append(dateLabel(days[i].date), static_cast<qreal>(i));
  }
  axis->setLabelsAngle(-60);
  axis->setTruncateLabels(false);  // slanted dates need more room than their share of the axis
  axis->setGridLineVisible(false);
  return axis;
}

// Fixed colours, so that the line of right answers never takes the colour of a compartment.
const QColor kCompartmentColours[4] = {QColor(0x4E, 0x79, 0xA7), QColor(0x59, 0xA1, 0x4F),
                                       QColor(0xED, 0xC9, 0x48), QColor(0xB0, 0x7A, 0xA1)};
const QColor kNewCardsColour(0x9C, 0x75, 0x5F);
const QColor kRightShareColour(0xD6, 0x27, 0x28);
// Indexed by the row of the inventory: 0 is "Foreign", 1 is "Mother".
const QColor kDirectionColours[2] = {QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B)};

// A count axis from 0 with whole-number ticks 1, 2 or 5 times a power of ten apart, about
// five of them, so that small counts do not show as fractions. Gives the number of intervals.
int setCountRange(QValueAxis* axis, std::int64_t highest) {
  // Counts come from 32-bit fields (at most four added), far below where this could overflow.
  highest = std::clamp<std::int64_t>(highest, 5, std::int64_t{1} << 40);
  // Finds the smallest step of which five reach the highest count; the test for 0 keeps the first
  // hit while the inner loop runs out. For 37, steps 1, 2 and 5 reach only 5, 10 and 25, so the
  // step is 10.
  std::int64_t step = 0;
  for (std::int64_t power = 1; step == 0; power *= 10)
    for (const std::int64_t m : {1, 2, 5})
      if (step == 0 && m * power * 5 >= highest) step = m * power;
  // Rounded up to a whole number of steps, so that the axis ends on a tick: 37 with step 10 gives
  // 40 and four intervals, 12 with step 5 gives 15 and three. The result lies between three and
  // five.
  const std::int64_t top = (highest + step - 1) / step * step;
  axis->setRange(0, static_cast<qreal>(top));
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(static_cast<qreal>(step));
  axis->setLabelFormat(QStringLiteral("%d"));
  return static_cast<int>(top / step);
}

// A chart in the desktop's colours: the dark theme under a dark palette. Set before any series
// is added, so that the series keep their own colours.
QChart* newChart() {
  auto* chart = new QChart;
  if (IsDarkPalette(QApplication::palette())) chart->setTheme(QChart::ChartThemeDark);
  return chart;
}

// "1 answer", "3 answers".
QString counted(std::int64_t n, const char* one, const char* many) {
  // The count is used twice: to choose the singular or plural form and to fill its %1. NP_ at the
  // callers supplies both forms as two arguments.
  return QTrN(one, many, n).arg(static_cast<qlonglong>(n));
}

void showTip(const QString& text) {
  QToolTip::showText(QCursor::pos(), text);
}

QChart* resultsChart(const Global& g) {
  const TStatistics empty;
  // With no statistics loaded an empty record stands in, so that this case and a history without
  // days share the branch below.
  const std::vector<ChartDay> days = ChartDays(g.statistics ? *g.statistics : empty);
  QChart* chart = newChart();
  chart->legend()->setAlignment(Qt::AlignBottom);
  // Returns early with bare axes. The code after this relies on at least one day, for instance
  // where it takes days.size() - 1.
  if (days.empty()) {
    chart->setTitle(QTr("No training results yet: train a few cards, and they show here."));
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setLabelsVisible(false);
    y->setRange(0, 10);
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return chart;
  }
  chart->setTitle(QTr("Answers per day"));
  auto* answers = new QStackedBarSeries;
  // Collects the tallest bar of either kind for the count axis; starting at 1 is harmless, as
  // setCountRange raises anything below 5.
  std::int64_t highest = 1;
  for (std::size_t n = 0; n < 4; ++n) {
    auto* set = new QBarSet(QTr("Com. %1").arg(n + 1));
    set->setColor(kCompartmentColours[n]);
    set->setBorderColor(kCompartmentColours[n]);
    for (const ChartDay& day : days) *set << static_cast<qreal>(day.answered[n]);
    answers->append(set);
    // The days are captured by value, because the local vector is gone by the time the mouse moves
    // over a bar. With the set as context object, the connection ends when the set is destroyed.
    QObject::connect(set, &QBarSet::hovered, set, [set, days, n](bool on, int index) {
      if (!on || index < 0 || static_cast<std::size_t>(index) >= days.size()) return;
      const ChartDay& day = days[static_cast<std::size_t>(index)];
      // The three texts go in with one call of arg, in a single pass, so a percent sign inside one
      // of them is not taken for a place marker.
      showTip(QStringLiteral("%1, %2: %3")
                  .arg(dateLabel(day.date), set->label(),
                       counted(day.answered[n], NP_("%1 answer", "%1 answers"))));
    });
  }
  auto* newCards = new QBarSet(QTr("New cards"));
  newCards->setColor(kNewCardsColour);
  newCards->setBorderColor(kNewCardsColour);
  for (const ChartDay& day : days) {
    *newCards << static_cast<qreal>(day.newToday);
    highest = std::max({highest, day.answeredTotal, day.newToday});
  }
  // A series of its own, so that new cards are not stacked on top of the answers; both share the
  // day axis and the count axis.
  auto* added = new QBarSeries;
  added->append(newCards);
  QObject::connect(newCards, &QBarSet::hovered, newCards, [days](bool on, int index) {
    if (!on || index < 0 || static_cast<std::size_t>(index) >= days.size()) return;
    const ChartDay& day = days[static_cast<std::size_t>(index)];
    showTip(QStringLiteral("%1: %2").arg(
        dateLabel(day.date), counted(day.newToday, NP_("%1 new card", "%1 new cards"))));
  });
  auto* share = new QLineSeries;
  share->setName(QTr("Right answers (%)"));
  share->setPointsVisible(days.size() <= 60);  // points on a long history hide the line
  share->setPen(QPen(kRightShareColour, 2));
  share->setColor(kRightShareColour);
  // A day without a share gets no point, and the line runs straight from the day before the gap to
  // the day after. Point numbers can therefore differ from day numbers, which is why x carries the
  // day.
  for (std::size_t i = 0; i < days.size(); ++i)
    if (days[i].rightShare) share->append(static_cast<qreal>(i), *days[i].rightShare);
  QObject::connect(share, &QLineSeries::hovered, share, [days](const QPointF& p, bool on) {
    if (!on) return;
    // The pointer may be between two days, so x is rounded to the nearest by adding a half and
    // cutting off: 6.3 gives 6 and 6.7 gives 7. The clamp keeps positions beyond either end inside
    // the vector.
    const auto i = static_cast<std::size_t>(std::clamp<qreal>(p.x() + 0.5, 0, days.size() - 1));
    const ChartDay& day = days[i];
    showTip(QTr("%1: %2 of %3 right (%4%)")
                .arg(dateLabel(day.date))
                .arg(static_cast<qlonglong>(day.rightTotal))
                .arg(static_cast<qlonglong>(day.answeredTotal))
                .arg(day.rightShare.value_or(0), 0, 'f', 1));
  });

  // The chart takes ownership of the series here and of the axes below. attachAxis works only once
  // both belong to the same chart.
  chart->addSeries(answers);
  chart->addSeries(added);
  chart->addSeries(share);
  QCategoryAxis* x = dayAxis(days);
  auto* counts = new QValueAxis;
  const int intervals = setCountRange(counts, highest);
  counts->setTitleText(QTr("Cards"));
  // One grid, the counts': the percent axis has its ticks on the same lines and no grid.
  auto* percent = new QValueAxis;
  percent->setRange(0, 100);
  percent->setTickType(QValueAxis::TicksFixed);
  // One tick more than there are intervals, so that both scales divide the height alike: counts 0,
  // 10, 20, 30, 40 stand level with 0, 25, 50, 75, 100 percent.
  percent->setTickCount(intervals + 1);
  percent->setGridLineVisible(false);
  percent->setMinorGridLineVisible(false);
  percent->setLabelFormat(QStringLiteral("%d%"));
  percent->setTitleText(QTr("Right"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(counts, Qt::AlignLeft);
  chart->addAxis(percent, Qt::AlignRight);
  for (QAbstractSeries* series :
       {static_cast<QAbstractSeries*>(answers), static_cast<QAbstractSeries*>(added)}) {
    series->attachAxis(x);
    series->attachAxis(counts);
  }
  // The line shares the day axis with the bars but is measured against the percent axis, so its
  // height does not depend on the counts.
  share->attachAxis(x);
  share->attachAxis(percent);
  return chart;
}

QChart* inventoryChart(const Global& g) {
  // Two rows, one for each direction, of six counts. Names, colours and categories are matched to
  // them by position only, so their order here must stay that of ChartInventory.
  const auto rows = ChartInventory(g.counters);
  QChart* chart = newChart();
  chart->setTitle(QTr("Cards by compartment"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  auto* series = new QBarSeries;
  // N_ only marks the words for translation; QTr looks them up when the sets are made.
  const char* names[] = {N_("Foreign"), N_("Mother")};
  const QStringList categories = {QTr("New words"), QTr("Com. 1"), QTr("Com. 2"),
                                  QTr("Com. 3"),    QTr("Com. 4"), QTr("Com. 5")};
  std::int64_t highest = 1;
  for (std::size_t r = 0; r < 2; ++r) {
    auto* set = new QBarSet(QTr(names[r]));
    set->setColor(kDirectionColours[r]);
    set->setBorderColor(kDirectionColours[r]);
    for (const std::int64_t n : rows[r]) {
      *set << static_cast<qreal>(n);
      highest = std::max(highest, n);
    }
    series->append(set);
    // Rows and categories are copied into the handler for the same reason as the days in the
    // results chart.
    QObject::connect(set, &QBarSet::hovered, set, [set, categories, rows, r](bool on, int index) {
      if (!on || index < 0 || index >= categories.size()) return;
      showTip(
          QStringLiteral("%1, %2: %3")
              .arg(set->label(), categories[index],
                   counted(rows[r][static_cast<std::size_t>(index)], NP_("%1 card", "%1 cards"))));
    });
  }
  series->setLabelsVisible(true);
  chart->addSeries(series);
  // Value i of each set stands over category i, so the axis needs as many categories as a row has
  // counts.
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  auto* y = new QValueAxis;
  setCountRange(y, highest);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  return chart;
}

// What a screen reader says of a chart, which it cannot read from the bars.
QString ResultsSummary(const Global& g) {
  const TStatistics empty;
  const std::vector<ChartDay> days = ChartDays(g.statistics ? *g.statistics : empty);
  if (days.empty()) return QTr("No training results yet.");
  // The last element is the newest day; the return above makes sure that there is one.
  const ChartDay& last = days.back();
  QString text =
      QTr("%1 days. Last day %2: %3")
          .arg(days.size())
          .arg(dateLabel(last.date), counted(last.answeredTotal, NP_("%1 answer", "%1 answers")));
  // On a day without a share this part is left out, and the new cards follow straight after the
  // number of answers.
  if (last.rightShare)
    text += QTr(", %1 right (%2%)")
                .arg(static_cast<qlonglong>(last.rightTotal))
                .arg(*last.rightShare, 0, 'f', 0);
  return text + QStringLiteral(", ") + counted(last.newToday, NP_("%1 new card", "%1 new cards")) +
         QStringLiteral(".");
}

QString InventorySummary(const Global& g) {
  const auto rows = ChartInventory(g.counters);
  const char* names[] = {N_("Foreign"), N_("Mother")};
  const char* cells[] = {N_("New words"), N_("Com. 1"), N_("Com. 2"),
                         N_("Com. 3"),    N_("Com. 4"), N_("Com. 5")};
  // Gives one sentence, the two directions parted by a semicolon, such as "Foreign: New words 3,
  // Com. 1 5, ...; Mother: ...".
  QStringList parts;
  for (std::size_t r = 0; r < 2; ++r) {
    QStringList row;
    for (std::size_t c = 0; c < 6; ++c)
      row << QStringLiteral("%1 %2").arg(QTr(cells[c])).arg(rows[r][c]);
    parts << QTr(names[r]) + QStringLiteral(": ") + row.join(QStringLiteral(", "));
  }
  return parts.join(QStringLiteral("; ")) + QStringLiteral(".");
}

// The view takes over the chart, which was made without a parent, and the view itself belongs to
// the parent widget.
QChartView* viewOf(QChart* chart, QWidget* parent) {
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

}  // namespace

ResultsChartWindow::ResultsChartWindow(QWidget* parent, Global& global) : QDialog(parent) {
  setWindowTitle(QTr("Results chart"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setObjectName(QStringLiteral("resultsChart"));
  tabs_ = new QTabWidget(this);
  // The charts are built here and not when a tab is opened, so either view can be asked for from
  // the start.
  results_ = viewOf(resultsChart(global), tabs_);
  inventory_ = viewOf(inventoryChart(global), tabs_);
  tabs_->addTab(results_, QTr("Training results"));
  tabs_->addTab(inventory_, QTr("Card inventory"));
  results_->setAccessibleName(QTr("Training results chart"));
  results_->setAccessibleDescription(ResultsSummary(global));
  inventory_->setAccessibleName(QTr("Card inventory chart"));
  inventory_->setAccessibleDescription(InventorySummary(global));

  auto* savePng = new QPushButton(QTr("Save as PNG..."), this);
  savePng->setObjectName(QStringLiteral("ctl%1").arg(kSaveId));
  auto* close = new QPushButton(QTr("Close"), this);
  close->setObjectName(QStringLiteral("ctl%1").arg(kCloseId));
  // Enter closes the window instead of opening the file dialog.
  close->setDefault(true);
  connect(savePng, &QPushButton::clicked, this, &ResultsChartWindow::save);
  // Ends with the button's own number, 2, which lets the caller tell it from Escape, where QDialog
  // gives 0.
  connect(close, &QPushButton::clicked, this, [this] { done(kCloseId); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(savePng);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(buttons);
  // About 120 characters by 37 lines of the window's font (no larger than the screen
  // when it shows).
  const QFontMetrics metrics(font());
  resize(metrics.averageCharWidth() * 120, metrics.lineSpacing() * 37);
}

void ResultsChartWindow::setVisible(bool visible) {
  // Placed once only, before the base class shows the window; after hiding and showing again it
  // stays where the user has moved it.
  if (visible && !placed_) {
    placed_ = true;
    PlaceWindow(*this, parentWidget() ? parentWidget()->window() : nullptr, std::nullopt, true);
  }
  QDialog::setVisible(visible);
}

bool ResultsChartWindow::savePng(const QString& file) const {
  // The open tab decides which chart is saved, not the button or the file name.
  auto* view = qobject_cast<QChartView*>(tabs_->currentWidget());
  if (view == nullptr) return false;
  // The chart at the size it has on the screen, or a readable size when it was never shown.
  const QSize size = view->isVisible() ? view->size() : QSize(900, 560);
  if (!view->isVisible()) view->resize(size);
  // The format is named outright and does not depend on the ending of the file name. The result is
  // false when the picture cannot be written.
  return view->grab().save(file, "PNG");
}

void ResultsChartWindow::save() {
  // Offered in the pictures folder (or the home folder), not wherever the program was started.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // Some systems name a pictures folder that does not exist, so its presence is checked as well.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  QString file = QFileDialog::getSaveFileName(this, QTr("Save chart"),
                                              QDir(folder).filePath(QStringLiteral("results.png")),
                                              QTr("PNG pictures (*.png)"));
  // An empty name means that the user cancelled; nothing is saved and no message appears.
  if (file.isEmpty()) return;
  // "week" becomes "week.png", while "week.PNG" stays as it is. This comes before saving, so that
  // the warning names the file actually tried.
  if (!file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) file += QStringLiteral(".png");
  if (!savePng(file))
    QMessageBox::warning(this, QStringLiteral("Vocanto"),
                         QTr("The chart could not be saved as %1.").arg(file));
}

}  // namespace vocanto
