// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// vocanto-render-icons SVG NAME CONTEXT DIR: renders an icon to the PNG sizes of the hicolor
// theme, as DIR/<size>x<size>/CONTEXT/NAME.png (the build installs them beside the SVG).
#include <stdlib.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: vocanto-render-icons SVG NAME CONTEXT DIR\n", stderr);
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "vocanto-render-icons: %s is no picture\n", argv[1]);
    return 1;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString directory = QStringLiteral("%1/%2x%2/%3")
                                  .arg(QString::fromLocal8Bit(argv[4]))
                                  .arg(size)
                                  .arg(QString::fromLocal8Bit(argv[3]));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      svg.render(&painter);
    }
    const QString file = directory + '/' + QString::fromLocal8Bit(argv[2]) + ".png";
    if (!QDir().mkpath(directory) || !image.save(file, "PNG")) {
      std::fprintf(stderr, "vocanto-render-icons: cannot write %s\n",
                   file.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
