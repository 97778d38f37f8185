// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/exchange/kvtml_identifiers_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "exchange/card_exchange.h"
#include "platform/messages.h"
#include "ui/kit/fit_to_text.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// Shows two lists with the same lines and keeps the ids of the two entries picked. The constructor
// places the controls and ties the OK button to the lists, so that it works only while their rows
// differ. accept() turns the rows into ids by position, so labels and identifiers must match in
// order and length. The identifiers are held by reference and must still exist when accept() runs;
// the chosen ids are copied out.
constexpr int kResource = 4370, kMotherLabel = 4371, kMotherList = 4372, kForeignLabel = 4373,
              kForeignList = 4374, kQuestion = 4375;
constexpr int kOk = 1, kCancel = 2;

}  // namespace

TKvtmlIdentifiersDialog::TKvtmlIdentifiersDialog(QWidget* parent, Global& global,
                                                 const QPixmap& background,
                                                 const std::vector<KvtmlIdentifier>& identifiers,
                                                 const std::vector<std::string>& labels)
    : TAppDialogs(parent, kResource, global, background), identifiers_(identifiers) {
  setWindowTitle(QTr("KVTML Languages"));
  // Dialog units grow with the font: with letters 6 pixels wide on average and a font height of
  // 16, 220 by 92 becomes 330 by 184 pixels.
  setFixedSize(DialogUnits(220, 92));
  auto* question =
      new QLabel(QTr("Which of the file's languages is your mother tongue, and which the "
                     "foreign language you learn?"),
                 this);
  SetControlId(question, kQuestion);
  question->setWordWrap(true);
  question->setGeometry(DialogRect(8, 6, 204, 20));
  const auto row = [this, &labels](const QString& text, int labelId, int listId, int y,
                                   int selected) {
    auto* label = new QLabel(text, this);
    SetControlId(label, labelId);
    label->setGeometry(DialogRect(8, y + 2, 70, 10));
    auto* list = new QComboBox(this);
    SetControlId(list, listId);
    for (const std::string& line : labels) list->addItem(QString::fromStdString(line));
    list->setCurrentIndex(selected);
    list->setGeometry(DialogRect(80, y, 132, 14));
    LabelControl(label, list);
    return list;
  };
  motherList_ = row(QTr("&Mother tongue:"), kMotherLabel, kMotherList, 32, 0);
  // With a single identifier there is no row 1, so both lists show row 0 and the OK button stays
  // disabled.
  foreignList_ = row(QTr("&Foreign language:"), kForeignLabel, kForeignList, 50,
                     identifiers.size() > 1 ? 1 : 0);
  auto* ok = PushButton(QTr("OK"), kOk, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(50, 72, 50, 14));
  auto* cancel = PushButton(QTr("Cancel"), kCancel);
  cancel->setGeometry(DialogRect(120, 72, 50, 14));
  // The same language on both sides would make cards whose question is their answer.
  const auto allow = [this, ok] {
    ok->setEnabled(motherList_->currentIndex() != foreignList_->currentIndex());
  };
  connect(motherList_, &QComboBox::currentIndexChanged, this, allow);
  connect(foreignList_, &QComboBox::currentIndexChanged, this, allow);
  // The rows were preselected before the signals were connected, so the button's first state has
  // to be set by hand.
  allow();
  connect(ok, &QPushButton::clicked, this, &TKvtmlIdentifiersDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &TKvtmlIdentifiersDialog::reject);
  // A line with an example text (two languages of one name) widens the lists and the dialog.
  WidenToFitTexts({motherList_, foreignList_}, {this});
  motherList_->setFocus();
}

// Repeats the button's check, as accept() is a virtual slot that more than this button can call;
// an empty list has row -1. Rows 1 and 0 give the ids of identifiers_[1] and identifiers_[0]. On a
// refusal the dialog stays open and both ids stay as they were.
void TKvtmlIdentifiersDialog::accept() {
  const int mother = motherList_->currentIndex();
  const int foreign = foreignList_->currentIndex();
  if (mother == foreign || mother < 0 || foreign < 0) return;
  mother_ = identifiers_[static_cast<std::size_t>(mother)].id;
  foreign_ = identifiers_[static_cast<std::size_t>(foreign)].id;
  CloseWith(DialogOutcome::ok);
}

}  // namespace vocanto
