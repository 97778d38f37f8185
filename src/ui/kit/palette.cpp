// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/palette.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace vocanto {

// Decides between light and dark by comparing the lightness of window and text, and derives the
// background tile and the text colour on it from that one test, so the two change together.
// DarkDesktopPalette() passes the test: its window lightness is 53, its text 232.
bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

QPixmap WindowTexture(const QPixmap& picture, const QPalette& palette) {
  if (picture.isNull() || !IsDarkPalette(palette)) return picture;
  // The pattern is the tile's light and shade about its average, laid over the window colour
  // with the tile's warmth, so that the dark background still reads as the same paper.
  const QImage light = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  double sum = 0;
  for (int y = 0; y < light.height(); ++y)
    for (int x = 0; x < light.width(); ++x) sum += QColor(light.pixel(x, y)).lightnessF();
  // The max() keeps the divisor above zero.
  const double average = sum / std::max(1, light.width() * light.height());
  const QColor base = palette.color(QPalette::Window);
  QImage dark(light.size(), QImage::Format_ARGB32);
  for (int y = 0; y < light.height(); ++y) {
    for (int x = 0; x < light.width(); ++x) {
      const QColor c(light.pixel(x, y));
      // Half the contrast is kept: with an average of 0.8, a pixel of 0.9 ends up 0.05 lighter
      // than the window colour.
      const double shade = (c.lightnessF() - average) * 0.5;
      const auto lightness = static_cast<float>(std::clamp(base.lightnessF() + shade, 0.0, 1.0));
      // A grey pixel reports hue -1, raised to 0 here; its saturation of 0 keeps that hue from
      // showing. The cap of 0.25 holds strong colours back.
      const QColor out = QColor::fromHslF(std::max(0.0F, c.hslHueF()),
                                          std::min(0.25F, c.hslSaturationF()), lightness);
      dark.setPixel(x, y, out.rgb());
    }
  }
  // A new image starts at ratio 1, so a high-resolution tile would otherwise be drawn too large.
  dark.setDevicePixelRatio(light.devicePixelRatio());
  return QPixmap::fromImage(dark);
}

// Under a light palette the tile is the picture itself, whatever the window colour, so the text is
// plain black.
QColor TextOnTexture(const QPalette& palette) {
  return IsDarkPalette(palette) ? palette.color(QPalette::WindowText) : QColor(Qt::black);
}

QPalette DarkDesktopPalette() {
  QPalette p;
  const QColor window(0x35, 0x35, 0x35), base(0x24, 0x24, 0x24), text(0xE8, 0xE8, 0xE8);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
  p.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
  p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Link, QColor(0x6C, 0xB4, 0xFF));
  p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  p.setColor(QPalette::HighlightedText, Qt::white);
  // This comes last because setColor() without a group sets the disabled colours too and would
  // overwrite these.
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  return p;
}

}  // namespace vocanto
