// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Daily Statistics" (4000), "Compartment contents" (4120) and the results chart, as a learner
// pages and reads them.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "gui_support.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/statistics/results_chart_window.h"
#include "ui/statistics/statistics_dialogs.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::TempDir;
using testing::TestState;

// A missing label yields a text naming the id, so a failed comparison shows which cell was absent
// instead of crashing on a null pointer.
QString cellText(QWidget* d, int id) {
  auto* label = controlOf<QLabel>(d, id);
  return label ? label->text() : QStringLiteral("<missing %1>").arg(id);
}

class StatisticsGui : public ::testing::Test {
 protected:
  StatisticsGui() : background(120, 100) {
    background.fill(QColor(0xE8, 0xDF, 0xC8));
    g.statistics = std::make_unique<TStatistics>();
  }
  // Record r holds the day `r` days before 22 December 2026, with r + 1 answers in compartment 2.
  void useRecords(int count) {
    // There is no bounds check here, so count must not exceed the size of the days array. Going
    // back by day number lets the date conversion handle month ends: r = 9 gives 13/12/26.
    for (int r = 0; r < count; ++r) {
      const Date date = DateOf(DayNumberOf(Date{2026, 12, 22}) - static_cast<DayNumber>(r));
      DayRecord& rec = g.statistics->days[static_cast<std::size_t>(r)];
      rec.day = date.day;
      rec.month = date.month;
      rec.year = date.year;
      // Compartment 2 sits at index 1. Each record gets exactly one wrong answer, so record 0 has
      // 1 answer with 0 right and record 6 has 7 answers with 6 right.
      rec.answered[1] = r + 1;
      rec.right[1] = r;
    }
  }

  TestState s;
  // Refers into s, so it must stay declared after it: members are initialised in the order of
  // declaration.
  Global& g = s.global;
  QPixmap background;
};

// Ten records fill one page of seven and three columns of the next, which leaves empty columns to
// check. Cell ids read as 10000 + 100 * column + row; the headings run from 10700 in pairs,
// weekday then date, so column 6 has 10712 and 10713.
TEST_F(StatisticsGui, TheCellsStandUnderTheirIdsAndPagingStopsAtBothEnds) {
  useRecords(10);
  g.statistics->days[0].newToday = 4;
  g.statistics->days[0].answered[0] = 3;
  g.statistics->days[0].right[0] = 2;
  TStatDayDialog d(nullptr, g, background, 0);
  EXPECT_EQ(d.windowTitle(), "Daily Statistics");
  // Column 6 on the right is record 0, today; column 0 record 6.
  EXPECT_EQ(cellText(&d, 10712), "Tuesday");
  EXPECT_EQ(cellText(&d, 10713), "22/12/26");
  EXPECT_EQ(cellText(&d, 10608), "4");
  EXPECT_EQ(cellText(&d, 10600), "3");
  // 2 right of 3 is 66.67 percent, and the dialog is expected to cut the fraction off, not round
  // it.
  EXPECT_EQ(cellText(&d, 10601), "66%");
  EXPECT_EQ(cellText(&d, 10602), "1");
  // Compartment 2 has one answer and it was wrong, hence 0%. Compartment 3 below has no answers at
  // all, and that shows as a dash so the two cases stay distinct.
  EXPECT_EQ(cellText(&d, 10603), "0%");
  EXPECT_EQ(cellText(&d, 10604), "0");
  EXPECT_EQ(cellText(&d, 10605), "-");
  // The day's totals add the compartments: 3 + 1 answers, and 2 + 0 right, which makes 50%.
  EXPECT_EQ(cellText(&d, 10610), "4");
  EXPECT_EQ(cellText(&d, 10611), "50%");
  EXPECT_EQ(cellText(&d, 10701), "16/12/26");
  EXPECT_EQ(cellText(&d, 10002), "7");

  auto press = [&](int id) { controlOf<QPushButton>(&d, id)->click(); };
  press(TStatDayDialog::kPageAheadId);  // the first page: nothing newer
  EXPECT_EQ(d.PageStart(), 0);
  press(TStatDayDialog::kPageBackId);
  EXPECT_EQ(d.PageStart(), 7);
  EXPECT_EQ(cellText(&d, 10713), "15/12/26");  // record 7
  EXPECT_EQ(cellText(&d, 10709), "13/12/26");  // record 9
  EXPECT_EQ(cellText(&d, 10706), " ");         // record 10, never used
  EXPECT_EQ(cellText(&d, 10204), "0");
  EXPECT_EQ(cellText(&d, 10211), "-");
  press(TStatDayDialog::kPageBackId);  // record 14 was never used
  EXPECT_EQ(d.PageStart(), 7);
  press(TStatDayDialog::kPageAheadId);
  EXPECT_EQ(d.PageStart(), 0);
  EXPECT_EQ(cellText(&d, 10713), "22/12/26");
}

TEST_F(StatisticsGui, TheInventoryShowsTheTwelveCountersInTheirCells) {
  // Indices 0 to 5 belong to the foreign direction and 6 to 11 to the mother tongue. The second
  // cell of each row adds the first two counters, so 5 + 1 shows as 6 and 7 + 8 as 15; the other
  // cells show their own counter.
  g.counters = {5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
  TStatFachDialog d(nullptr, g, background);
  EXPECT_EQ(d.windowTitle(), "Compartment contents");
  QStringList foreign, mother;
  for (int c = 0; c < 6; ++c) {
    foreign << cellText(&d, TStatFachDialog::kForeignFirstId + c);
    mother << cellText(&d, TStatFachDialog::kMotherFirstId + c);
  }
  EXPECT_EQ(foreign, (QStringList{"5", "6", "2", "3", "4", "6"}));
  EXPECT_EQ(mother, (QStringList{"7", "15", "9", "10", "11", "12"}));
}

TEST_F(StatisticsGui, TheChartIsFriendlyWhenEmptyAndSavesAsPng) {
  TempDir dir;
  {
    ResultsChartWindow empty(nullptr, g);
    EXPECT_TRUE(empty.resultsView()->chart()->series().isEmpty());
    EXPECT_TRUE(empty.resultsView()->chart()->title().startsWith("No training results yet"));
  }
  useRecords(3);
  g.counters = {2, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0};
  ResultsChartWindow window(nullptr, g);
  EXPECT_EQ(window.resultsView()->chart()->series().size(), 3);  // answers, new cards, share
  const QString file = QString::fromStdString((dir / "chart.png").string());
  // Asserted, because the size checks below mean nothing if no file was written.
  ASSERT_TRUE(window.savePng(file));
  const QImage saved(file);
  EXPECT_GE(saved.width(), 600);
  EXPECT_GE(saved.height(), 400);
  // The parent directories do not exist, and savePng has to report that through its result.
  EXPECT_FALSE(window.savePng(QString::fromStdString((dir / "no" / "such" / "x.png").string())));
}

TEST_F(StatisticsGui, HoveringABarTellsItsExactNumber) {
  useRecords(3);  // 3, 2 and 1 answers in compartment 2
  ResultsChartWindow window(nullptr, g);
  window.show();
  // The sweep needs a window that is really on screen, with the chart laid out at its final size.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* plot = window.resultsView()->viewport();
  QStringList tips;
  // The sweep runs along a row two thirds of the way down, low enough to meet short bars too, in
  // steps of 2 pixels so that no wide bar is skipped. One bar gives the same tip at many
  // positions, hence the check for duplicates.
  for (int x = 0; x < plot->width(); x += 2) {
    QTest::mouseMove(plot, QPoint(x, plot->height() * 2 / 3));
    if (QToolTip::isVisible() && !tips.contains(QToolTip::text())) tips << QToolTip::text();
  }
  EXPECT_TRUE(tips.contains("20/12/26, Com. 2: 3 answers")) << tips.join(" | ").toStdString();
  // Record 0 has a single answer, which also checks the singular "answer" in the tip.
  EXPECT_TRUE(tips.contains("22/12/26, Com. 2: 1 answer")) << tips.join(" | ").toStdString();
}

}  // namespace
}  // namespace vocanto
