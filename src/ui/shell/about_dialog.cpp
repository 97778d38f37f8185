// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/text.h"

namespace vocanto {

// Stacks the program's title, version and notices above a single OK button. The layout works out
// the size from the texts, so a longer translation widens the box without any coordinates to
// adjust. The global state is only handed on to the base class.
TAppAboutDialog::TAppAboutDialog(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, 4100, global, background) {
  setWindowTitle(QTr("About Vocanto"));
  auto* layout = new QVBoxLayout(this);
  // Each size serves just the directions it is read for: 15 units at the sides, 9 at the top and 7
  // at the bottom.
  const QSize margin = DialogUnits(15, 9), bottom = DialogUnits(0, 7);
  layout->setContentsMargins(margin.width(), margin.height(), margin.width(), bottom.height());
  auto* title = new QLabel(QTr("Vocanto Vocabulary Trainer"), this);
  SetControlId(title, 4101);
  title->setFont(TitleFont());
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QTr("Version 1.2.981219"), this);
  SetControlId(version, 4102);
  version->setAlignment(Qt::AlignCenter);
  auto* slogan = new QLabel(QTr("Five compartments, a few minutes a day, words for life."), this);
  slogan->setAlignment(Qt::AlignCenter);
  auto* notice = new QLabel(QTr("© Aldervane. Free to use and to share."), this);
  notice->setAlignment(Qt::AlignCenter);
  auto* ok = PushButton(QTr("OK"), 1, ButtonRole::defaultButton);
  connect(ok, &QPushButton::clicked, this, [this] { CloseWith(Outcome::ok); });
  const int line = DialogUnits(0, 5).height();
  layout->addWidget(title);
  layout->addSpacing(line / 2);
  layout->addWidget(version);
  layout->addSpacing(line);
  layout->addWidget(slogan);
  layout->addWidget(notice);
  layout->addSpacing(line);
  // With an alignment the button keeps its own size in the middle; without one it could stretch
  // across the box.
  layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace vocanto
