// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/options/font_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "options/font_choice.h"
#include "state/global.h"
#include "ui/kit/card_font.h"
#include "ui/kit/font_chooser.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

// Lays out two equal halves, one per language, and links them to the fonts and layout names in
// global.header. Fonts and layouts take different paths: changeFont() writes to global at once and
// showFaces() reads the names back, while the layouts stay in the combo boxes until ok() hands
// them to TakeLayouts. The list items hold indexes into table_, so table_ must not change between
// the filling of the lists and ok().
constexpr int kOk = 1, kCancel = 2;

// The name is decoded with the default character set 0, whatever character set the font itself
// has.
QString faceOf(const FontRecord& font) {
  return FromCardBytes(font.FaceName());
}

}  // namespace

TOptionFontDialog::TOptionFontDialog(QWidget* parent, Global& global, const QPixmap& background)
    : TAppDialogs(parent, kResource, global, background) {
  setWindowTitle(QTr("Define window fonts & keyboards"));
  const bool switches = global.keyboards.SwitchesDesktopKeyboard();
  // The extra height makes room for the note at the end: it starts at 140 and is 20 high, so it
  // ends at 160 of 164. Without it the lower group ends at 132 of 146.
  setFixedSize(DialogUnits(252, switches ? 146 : 164));

  const auto label = [this](const QString& text, int id, QRect where) {
    auto* l = new QLabel(text, this);
    SetControlId(l, id);
    l->setGeometry(where);
    return l;
  };
  // Builds one half with its top edge at `top`. The face field and the list come back through
  // reference parameters that are the member pointers, so nothing may use those members before
  // both calls are done. The controls are children of the dialog and not of the group box, which
  // keeps their coordinates relative to the dialog.
  const auto side = [&](int top, int groupId, int labelId, const QString& title, int faceId,
                        int changeId, int keyboardLabelId, int listId, QLineEdit*& face,
                        QComboBox*& list) {
    auto* group = new QGroupBox(this);
    SetControlId(group, groupId);
    group->setGeometry(DialogRect(6, top, 186, 56));
    label(title, labelId, DialogRect(12, top - 1, 120, 9))->setAutoFillBackground(false);
    group->setAccessibleName(title);
    face = new QLineEdit(this);
    SetControlId(face, faceId);
    face->setAccessibleName(title + QTr(": font"));
    face->setReadOnly(true);
    face->setGeometry(DialogRect(12, top + 12, 110, 13));
    auto* change = PushButton(QTr("Change Font"), changeId);
    change->setGeometry(DialogRect(128, top + 11, 58, 14));
    // A longer caption (in another language) takes its room from the font's field.
    if (const int more = change->sizeHint().width() - change->width(); more > 0) {
      // Only the left edge moves, so the right edge stays in line. If the caption needs 12 pixels
      // more, the button starts 12 pixels earlier and the field ends 12 earlier, which keeps the
      // gap between them.
      change->setGeometry(change->geometry().adjusted(-more, 0, 0, 0));
      face->resize(face->width() - more, face->height());
    }
    QLabel* keyboard = label(QTr("Keyboard"), keyboardLabelId, DialogRect(12, top + 34, 40, 10));
    list = new QComboBox(this);
    SetControlId(list, listId);
    LabelControl(keyboard, list);
    list->setAccessibleName(title + QTr(": keyboard"));
    // Both halves have a button with the same caption; the description tells a screen reader which
    // language it belongs to.
    change->setAccessibleDescription(title);
    list->setGeometry(DialogRect(54, top + 32, 132, 14));
    return change;
  };
  QPushButton* motherChange =
      side(8, kMotherGroup, kMotherGroupLabel, QTr("Mother Tongue Window"), kMotherFace,
           kMotherChange, kMotherKeyboardLabel, kMotherList, motherFace_, motherList_);
  QPushButton* foreignChange =
      side(76, kForeignGroup, kForeignGroupLabel, QTr("Foreign Language Window"), kForeignFace,
           kForeignChange, kForeignKeyboardLabel, kForeignList, foreignFace_, foreignList_);
  connect(motherChange, &QPushButton::clicked, this, [this] { changeFont(false); });
  connect(foreignChange, &QPushButton::clicked, this, [this] { changeFont(true); });

  auto* ok = PushButton(QTr("OK"), kOk, ButtonRole::defaultButton);
  ok->setGeometry(DialogRect(198, 12, 48, 14));
  auto* cancel = PushButton(QTr("Cancel"), kCancel);
  cancel->setGeometry(DialogRect(198, 30, 48, 14));
  connect(ok, &QPushButton::clicked, this, &TOptionFontDialog::ok);
  connect(cancel, &QPushButton::clicked, this, [this] { CloseWith(Outcome::cancel); });

  if (!switches) {
    auto* note =
        new QLabel(QTr("This desktop does not let programs switch the keyboard (X11 and KDE "
                       "Plasma do)."),
                   this);
    note->setObjectName(QStringLiteral("keyboardNote"));
    note->setWordWrap(true);
    note->setGeometry(DialogRect(6, 140, 240, 20));
  }

  // Set-up: the faces, then both lists from a fresh table, each with its layout selected.
  showFaces();
  table_ = InstalledLayoutTable(global.keyboards);
  const std::vector<LayoutLine> lines = LayoutLines(table_);
  for (QComboBox* list : {motherList_, foreignList_}) {
    list->clear();
    // The table index travels as the item's data, so ok() does not depend on the row at which a
    // line stands.
    for (const LayoutLine& line : lines)
      list->addItem(QString::fromStdString(line.name), static_cast<qulonglong>(line.index));
  }
  const auto select = [&lines](QComboBox* list, const std::string& name) {
    const auto line = SelectedLine(lines, name);
    // A combo box selects its first item by itself when it is filled, so a name that is not found
    // needs the explicit -1. The list then shows no choice and ok() passes on nullopt.
    list->setCurrentIndex(line ? static_cast<int>(*line) : -1);
  };
  select(motherList_, global.header.motherLayoutName);
  select(foreignList_, global.header.foreignLayoutName);
}

void TOptionFontDialog::showFaces() {
  motherFace_->setText(faceOf(global.header.motherFont));
  foreignFace_->setText(faceOf(global.header.foreignFont));
}

void TOptionFontDialog::changeFont(bool foreign) {
  // The same resolution serves both conversions, from the record to the chooser and back.
  const int perInch = ScreenDotsPerInch();
  const FontRecord& current = foreign ? global.header.foreignFont : global.header.motherFont;
  FontChooser chooser(this, ChoiceOfRecord(current, perInch));
  // A choice without a face name is dropped like a cancelled one, and the current font stays.
  if (chooser.exec() == QDialog::Accepted && !chooser.choice().face.empty())
    ChangeCardFont(global, foreign, RecordOfChoice(chooser.choice(), perInch));
  showFaces();
}

void TOptionFontDialog::ok() {
  // The cast back from qulonglong matches the type stored when the lists were filled.
  const auto entry = [](QComboBox* list) -> std::optional<std::size_t> {
    if (list->currentIndex() < 0) return std::nullopt;
    return static_cast<std::size_t>(list->currentData().toULongLong());
  };
  TakeLayouts(global, table_, entry(motherList_), entry(foreignList_));
  CloseWith(Outcome::ok);
}

}  // namespace vocanto
