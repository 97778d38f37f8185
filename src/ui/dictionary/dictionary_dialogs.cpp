// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/dictionary/dictionary_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/needs_user.h"
#include "dictionary/word_picker.h"
#include "state/global.h"
#include "ui/kit/card_font.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/text.h"
#include "ui/users/users_dialogs.h"

namespace vocanto {

namespace {

constexpr int kChooseResource = 4150, kDictionaryList = 4151;
constexpr int kPickResource = 4160, kWordList = 4161, kSideGroup = 4162, kMotherButton = 4163,
              kForeignButton = 4164, kRepeatGroup = 4165, kLessonField = 4166,
              kWordListLabel = 4167, kDisplayedWords = 4168, kCheckBox = 4172,
              kAcceptAllButton = 4173;
// These serve both as control ids of the buttons and as the results the dialogs close with.
constexpr int kOk = 1, kCancel = 2;
constexpr int kTickMilliseconds = 1000;

// An id of 0 means that the label gets no control id.
QLabel* label(TAppDialogs* dialog, const QString& text, int id = 0) {
  auto* l = new QLabel(text, dialog);
  if (id != 0) TAppDialogs::SetControlId(l, id);
  return l;
}

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each set needs
// exactly one restore: the destructor gives it on every way out of the scope, and copying is
// barred because a copy would restore twice.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

DialogOutcome RunFromDictionary(QWidget* frame, Global& global, const QPixmap& background,
                                Messages& messages) {
  const bool user =
      UserForNewCards(global, [&] { AskForNewUser(frame, global, background, messages); });
  if (!user) return DialogOutcome::cancel;
  return RunDialog<TChooseDict>(frame, global, background, messages);
}

TChooseDict::TChooseDict(QWidget* parent, Global& global, const QPixmap& background,
                         Messages& messages)
    : TAppDialogs(parent, kChooseResource, global, background),
      messages_(messages),
      background_(background) {
  setWindowTitle(QTr("Enter from dictionary - Choose dictionary"));
  setFixedSize(DialogUnits(250, 120));  // wide enough for the whole caption
  QLabel* caption = label(this, QTr("Choose dictionary"));
  caption->setGeometry(DialogRect(8, 6, 180, 10));
  list_ = new QListWidget(this);
  SetControlId(list_, kDictionaryList);
  LabelControl(caption, list_);
  list_->setSortingEnabled(false);
  list_->setGeometry(DialogRect(8, 18, 180, 94));
  auto* ok = PushButton(QTr("OK"), kOk, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(196, 18, 46, 14));
  auto* cancel = PushButton(QTr("Cancel"), kCancel);
  cancel->setGeometry(DialogRect(196, 38, 46, 14));
  connect(ok, &QPushButton::clicked, this, &TChooseDict::choose);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TChooseDict::choose);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
}

bool TChooseDict::StartBeforeShowing() {
  // A second call must not list again, as it would append every dictionary to list_ once more.
  if (listed_) return true;
  listed_ = true;
  slots_ = ListDictionaries(global.dataDirectory, messages_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    auto* item = new QListWidgetItem(FromCardBytes(slots_[i].title), list_);
    // The item keeps its index into slots_, from which choose() finds the dictionary again.
    item->setData(Qt::UserRole, static_cast<int>(i));
  }
  if (list_->count() > 0) list_->setCurrentRow(0);
  return true;
}

void TChooseDict::choose() {
  std::optional<std::string_view> selected;
  QListWidgetItem* item = list_->currentItem();
  if (item != nullptr && item->isSelected())
    selected = slots_[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())].title;
  const DictionaryChoice choice = [&] {
    const WaitCursor wait;
    return ChooseDictionary(global, slots_, selected, messages_);
  }();
  if (choice == DictionaryChoice::pickWords) RunDialog<TDictPickWords>(this, global, background_);
  CloseWith(Outcome::ok);
}

TDictPickWords::TDictPickWords(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, kPickResource, global, background) {
  setWindowTitle(QTr("Enter from dictionary"));
  setFixedSize(DialogUnits(280, 190));

  QLabel* caption = label(this, QTr("Select words"), kWordListLabel);
  caption->setGeometry(DialogRect(8, 6, 150, 10));
  list_ = new QListWidget(this);
  SetControlId(list_, kWordList);
  LabelControl(caption, list_);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setGeometry(DialogRect(8, 18, 150, 150));
  QLabel* displayed = label(this, QTr("Displayed words"));
  displayed->setGeometry(DialogRect(8, 172, 90, 10));
  count_ = label(this, QString(), kDisplayedWords);
  count_->setAccessibleDescription(displayed->text());
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  count_->setGeometry(DialogRect(100, 172, 58, 10));

  auto* sides = new QGroupBox(QTr("Display options"), this);
  SetControlId(sides, kSideGroup);
  sides->setGeometry(DialogRect(166, 14, 106, 44));
  mother_ = new QRadioButton(QTr("Mother tongue"), this);
  SetControlId(mother_, kMotherButton);
  mother_->setGeometry(DialogRect(172, 26, 96, 12));
  foreign_ = new QRadioButton(QTr("Foreign language"), this);
  SetControlId(foreign_, kForeignButton);
  foreign_->setGeometry(DialogRect(172, 40, 96, 12));

  QLabel* lesson = label(this, QTr("Lesson Nr."));
  lesson->setGeometry(DialogRect(166, 66, 50, 12));
  lesson_ = new TSpinEdit(this);
  SetControlId(lesson_, kLessonField);
  LabelControl(lesson, lesson_);
  lesson_->setGeometry(DialogRect(218, 64, 54, 14));

  auto* repeated = new QGroupBox(QTr("Repeated words"), this);
  SetControlId(repeated, kRepeatGroup);
  repeated->setGeometry(DialogRect(166, 86, 106, 30));
  check_ = new QCheckBox(QTr("Check"), this);
  SetControlId(check_, kCheckBox);
  check_->setGeometry(DialogRect(172, 98, 96, 12));

  auto* acceptButton = PushButton(QTr("Accept"), kOk, ButtonRole::defaultButton);
  acceptButton->setGeometry(DialogRect(166, 124, 106, 14));
  auto* all = PushButton(QTr("Accept all"), kAcceptAllButton);
  all->setGeometry(DialogRect(166, 142, 106, 14));
  auto* cancel = PushButton(QTr("Cancel"), kCancel);
  cancel->setGeometry(DialogRect(166, 160, 106, 14));

  connect(acceptButton, &QPushButton::clicked, this, [this] { acceptEntries(false); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { acceptEntries(false); });
  connect(all, &QPushButton::clicked, this, [this] { acceptEntries(true); });
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });
  connect(check_, &QCheckBox::clicked, this,
          [this](bool checked) { this->global.repeatTestOn = checked; });

  {
    const WaitCursor wait;
    picker_ = std::make_unique<WordPicker>(global);
  }
  showList();
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TDictPickWords::Tick);
  timer_.start(kTickMilliseconds);
}

TDictPickWords::~TDictPickWords() {
  timer_.stop();
}

void TDictPickWords::Tick() {
  SelectedSide selected;
  if (foreign_->isChecked())
    selected = Direction::foreign;
  else if (mother_->isChecked())
    selected = Direction::mother;
  // What the keys and the scroll bar did to the field since the last tick.
  picker_->spin = lesson_->Spin();
  bool refilled = false;
  {
    const WaitCursor wait;
    refilled = picker_->Tick(selected);
  }
  if (refilled) {
    showList();
    update();
  } else {
    lesson_->SetSpin(picker_->spin);
  }
  timer_.start(kTickMilliseconds);
}

void TDictPickWords::showList() {
  const WordPicker& p = *picker_;
  lesson_->SetSpin(p.spin);
  const bool foreign = global.listSide == Direction::foreign;
  list_->setFont(CardFont(foreign ? global.header.foreignFont : global.header.motherFont));
  list_->clear();
  for (std::size_t row = 0; row < p.Size(); ++row) {
    auto* item = new QListWidgetItem(QString::fromStdString(p.ItemDisplayText(row)), list_);
    item->setData(Qt::UserRole, static_cast<qulonglong>(p.Position(row)));
  }
  count_->setText(QString::number(p.Displayed()));
  if (list_->count() > 0) list_->setCurrentRow(0);
  (foreign ? foreign_ : mother_)->setChecked(true);
  check_->setChecked(global.repeatTestOn);
}

void TDictPickWords::acceptEntries(bool all) {
  {
    const WaitCursor wait;
    if (all) {
      picker_->AcceptAll();
    } else {
      std::vector<bool> rows(static_cast<std::size_t>(list_->count()));
      for (int row = 0; row < list_->count(); ++row)
        rows[static_cast<std::size_t>(row)] = list_->item(row)->isSelected();
      picker_->Accept(rows);
    }
  }
  CloseWith(Outcome::ok);
}

}  // namespace vocanto
