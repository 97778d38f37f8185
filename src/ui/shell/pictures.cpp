#include "ui/shell/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vocanto {

namespace {
// A picture at the size its drawing gives; a missing one is an empty transparent picture.
QPixmap render(const QString& name, QSize fallback) {
  QSvgRenderer renderer(QStringLiteral(":/pictures/") + name);
  const QSize size = renderer.isValid() ? renderer.defaultSize() : fallback;
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  return pixmap;
}
}  // namespace

Pictures Pictures::Load() {
  Pictures p;
  p.background = render("background.svg", QSize(120, 100));
  for (int i = 0; i < 5; ++i) {
    p.buttons[static_cast<std::size_t>(i)] =
        render(QStringLiteral("button%1.svg").arg(i + 1), QSize(96, 40));
    p.hovered[static_cast<std::size_t>(i)] =
        render(QStringLiteral("obutton%1.svg").arg(i + 1), QSize(96, 40));
  }
  for (int i = 0; i < 16; ++i)
    p.animation[static_cast<std::size_t>(i)] =
        render(QStringLiteral("mouse%1.svg").arg(i + 1), i == 0 ? QSize(303, 169) : QSize(1, 1));
  p.icon = render("icon.svg", QSize(64, 64));
  return p;
}

}  // namespace vocanto
