// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace vocanto {

namespace {
// A picture at the size its drawing gives, in the screen's pixels (sharp at a scale factor of
// 2); a missing one is an empty transparent picture. Drawn into an image, which any thread may
// paint.
QImage render(const QString& name, QSize fallback, qreal pixelRatio) {
  QSvgRenderer renderer(QStringLiteral(":/pictures/") + name);
  const QSize size = renderer.isValid() ? renderer.defaultSize() : fallback;
  QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  image.setDevicePixelRatio(pixelRatio);
  return image;
}

struct Drawing {
  QString name;
  QSize fallback;
  QPixmap* picture;
};

// Renders the drawings side by side on a few threads: one after the other they took most of
// the time the main window needs to come up.
void renderAll(const std::vector<Drawing>& drawings) {
  std::vector<QImage> images(drawings.size());
  std::atomic<std::size_t> next{0};
  const qreal pixelRatio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  const auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < drawings.size();)
      images[i] = render(drawings[i].name, drawings[i].fallback, pixelRatio);
  };
  const unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
  std::vector<std::thread> threads;
  for (unsigned k = 0; k < helpers; ++k) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer helpers: the rest is rendered here
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < drawings.size(); ++i)
    *drawings[i].picture = QPixmap::fromImage(std::move(images[i]));
}
}  // namespace

Pictures Pictures::Load() {
  Pictures p;
  std::vector<Drawing> drawings;
  drawings.push_back({QStringLiteral("background.svg"), QSize(120, 100), &p.background});
  for (std::size_t i = 0; i < 5; ++i) {
    drawings.push_back({QStringLiteral("button%1.svg").arg(i + 1), QSize(96, 40), &p.buttons[i]});
    drawings.push_back({QStringLiteral("obutton%1.svg").arg(i + 1), QSize(96, 40), &p.hovered[i]});
  }
  for (std::size_t i = 0; i < 16; ++i)
    drawings.push_back({QStringLiteral("mouse%1.svg").arg(i + 1),
                        i == 0 ? QSize(303, 169) : QSize(1, 1), &p.animation[i]});
  drawings.push_back({QStringLiteral("icon.svg"), QSize(64, 64), &p.icon});
  renderAll(drawings);
  return p;
}

}  // namespace vocanto
