// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows under a light and a dark desktop palette: the picture background, the texts on
// it, the fields and the charts follow the palette; the chart's two value axes share one grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QStyle>
#include <QValueAxis>
#include <cmath>

#include "gui_support.h"
#include "state/global.h"
#include "test_support.h"
#include "ui/kit/palette.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/statistics/results_chart_window.h"

namespace vocanto {
namespace {

using testing::TestState;

// The palette of the desktop for as long as it lives.
class DesktopPalette {
 public:
  // The old palette is saved in the initialiser, before the body replaces it.
  explicit DesktopPalette(const QPalette& palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  // Runs at the end of each loop pass and also when a failed ASSERT leaves the test early, so no
  // later test inherits the palette.
  ~DesktopPalette() { QApplication::setPalette(before_); }
  // A copy would put the old palette back a second time, at a moment of its own.
  DesktopPalette(const DesktopPalette&) = delete;
  DesktopPalette& operator=(const DesktopPalette&) = delete;

 private:
  QPalette before_;
};

// The mean over all pixels, 0 for black to 1 for white. An empty image gives 0/0, which is not a
// number, so EXPECT_LT and EXPECT_GT on it fail.
double averageLightness(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += QColor(image.pixel(x, y)).lightnessF();
  return sum / (image.width() * image.height());
}

double spread(const QImage& image) {
  // Each bound starts at the opposite end, so the first pixel sets both. One flat colour gives 0,
  // and an empty image gives -1.
  double low = 1, high = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const double l = QColor(image.pixel(x, y)).lightnessF();
      low = std::min(low, l);
      high = std::max(high, l);
    }
  return high - low;
}

TEST(Palette, TheTextureAndTheTextsFollowThePalette) {
  const Pictures pictures = Pictures::Load();
  const QImage light = pictures.background.toImage();
  // The dark checks below mean something only if the picture itself is light, so the test stops
  // here otherwise.
  ASSERT_GT(averageLightness(light), 0.7);
  TestState s;
  const struct {
    QPalette palette;
    bool dark;
  } cases[] = {{QApplication::style()->standardPalette(), false}, {DarkDesktopPalette(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    // Declared before the dialog and the client window, so they are built under this palette and
    // destroyed before it is taken back.
    const DesktopPalette desktop(c.palette);
    EXPECT_EQ(IsDarkPalette(QApplication::palette()), c.dark);
    TAppAboutDialog dialog(nullptr, s.global, pictures.background);
    const QPalette p = dialog.palette();
    const QImage tile = p.brush(QPalette::Window).textureImage();
    if (c.dark) {
      EXPECT_LT(averageLightness(tile), 0.35);
      EXPECT_GT(spread(tile), 0.02);  // still the paper's pattern
      EXPECT_GT(p.color(QPalette::WindowText).lightnessF(), 0.7);
      EXPECT_LT(p.color(QPalette::Base).lightnessF(), 0.3);
    } else {
      // Under a light palette the picture must come through unchanged, pixel for pixel.
      EXPECT_TRUE(tile == light);
      EXPECT_EQ(p.color(QPalette::WindowText), QColor(Qt::black));
      EXPECT_EQ(p.color(QPalette::Base), QColor(Qt::white));
    }
    // The main window's picture area too.
    ClientWindow client(pictures);
    client.resize(625, 400);
    // Renders the window without showing it. The piece examined next, x 0 to 99 and y 300 to 349,
    // lies inside the 625 by 400 size.
    client.grab();
    const QImage corner = client.Surface().copy(QRect(0, 300, 100, 50)).toImage();
    EXPECT_EQ(averageLightness(corner) < 0.5, c.dark);
  }
}

TEST(Palette, TheChartIsDarkUnderADarkPaletteAndHasOneGrid) {
  TestState s;
  Global& g = s.global;
  g.statistics = std::make_unique<TStatistics>();
  // Newest day first, from the 20th back to the 16th. Right answers stay below the answered ones:
  // 1 of 4 for the first record, 9 of 16 for the last.
  for (int r = 0; r < 5; ++r) {
    DayRecord& day = g.statistics->days[static_cast<std::size_t>(r)];
    day.day = 20 - r;
    day.month = 12;
    day.year = 2026;
    day.answered[0] = 3 * r + 4;
    day.right[0] = 2 * r + 1;
  }
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const DesktopPalette desktop(dark ? DarkDesktopPalette()
                                      : QApplication::style()->standardPalette());
    ResultsChartWindow window(nullptr, g);
    for (QChartView* view : {window.resultsView(), window.inventoryView()})
      EXPECT_EQ(view->chart()->theme(), dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    QValueAxis* counts = nullptr;
    QValueAxis* percent = nullptr;
    // An axis that ends at 100 with a percent sign in its labels is the percent axis, any other
    // the counts axis. If one kind is absent, its pointer stays null and the asserts after the
    // loop stop the test.
    for (QAbstractAxis* axis : window.resultsView()->chart()->axes(Qt::Vertical)) {
      auto* value = qobject_cast<QValueAxis*>(axis);
      ASSERT_NE(value, nullptr);
      (value->max() == 100 && value->labelFormat().endsWith('%') ? percent : counts) = value;
    }
    ASSERT_NE(counts, nullptr);
    ASSERT_NE(percent, nullptr);
    EXPECT_TRUE(counts->isGridLineVisible());
    EXPECT_FALSE(percent->isGridLineVisible());
    // The percent ticks stand on the counts' grid lines.
    const int intervals =
        static_cast<int>(std::lround((counts->max() - counts->min()) / counts->tickInterval()));
    // Ticks are one more than intervals: counts from 0 to 20 in steps of 5 make 4 intervals, so
    // the percent axis needs 5 ticks. The quotient is rounded because a floating-point 3.999 would
    // otherwise be cut to 3.
    EXPECT_EQ(percent->tickCount(), intervals + 1);
  }
}

}  // namespace
}  // namespace vocanto
