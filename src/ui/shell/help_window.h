// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own help window, showing the help document of the data directory.
#pragma once

#include <QRect>
#include <QTextBrowser>
#include <QWidget>

namespace vocanto {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows the contents of the document, or the page on using help; false when the document
  // cannot be read.
  bool ShowContents(const QString& document);
  bool ShowUsingHelp(const QString& document);
  QTextBrowser* Browser() const { return browser_; }

  // Where a help window of this size first opens: beside the main window (right, else left)
  // when it fits on the screen there, else over it; always on the screen.
  static QPoint PlaceBeside(const QRect& mainWindow, const QSize& help, const QRect& screen);

 private:
  bool open(const QString& document, const QString& anchor);
  // Places the window by its parent's window the first time it shows.
  void placeFirstTime();
  QTextBrowser* browser_;
  bool placed_ = false;
};

}  // namespace vocanto
