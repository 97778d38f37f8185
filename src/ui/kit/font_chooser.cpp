// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/font_chooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ui/kit/text.h"

namespace vocanto {

namespace {

// The writing system whose fonts can show a script's code page.
QFontDatabase::WritingSystem writingSystemOf(std::uint8_t charSet) {
  switch (charSet) {
    case 204:
      return QFontDatabase::Cyrillic;
    case 161:
      return QFontDatabase::Greek;
    case 177:
      return QFontDatabase::Hebrew;
    case 178:
      return QFontDatabase::Arabic;
    case 163:
      return QFontDatabase::Vietnamese;
    case 222:
      return QFontDatabase::Thai;
    // Every other character set lists the Latin families.
    default:
      return QFontDatabase::Latin;
  }
}

// The style box keeps two values per entry, so that choice() need not work them out from the
// style's name.
constexpr int kWeightRole = Qt::UserRole, kItalicRole = Qt::UserRole + 1;

}  // namespace

// Fills the script and size boxes first, since the family list depends on the script, then lays
// out the controls and connects them, and only then fills families, styles and sample from the
// initial choice.
FontChooser::FontChooser(QWidget* parent, const FontChoice& initial) : QDialog(parent) {
  setWindowTitle(QTr("Font"));
  script_ = new QComboBox(this);
  script_->setObjectName(QStringLiteral("script"));
  for (const Script& s : Scripts()) script_->addItem(QTr(s.name), s.charSet);
  script_->setCurrentIndex(script_->findData(ScriptOfCharSet(initial.charSet).charSet));
  families_ = new QListWidget(this);
  families_->setObjectName(QStringLiteral("family"));
  style_ = new QComboBox(this);
  style_->setObjectName(QStringLiteral("style"));
  size_ = new QComboBox(this);
  size_->setObjectName(QStringLiteral("size"));
  for (int points = kSmallestChosenSize; points <= kLargestChosenSize; ++points)
    size_->addItem(QString::number(points), points);
  // A size outside the offered range starts at its nearest end, so that findData() finds an entry.
  const int startSize = std::clamp(initial.pointSize, kSmallestChosenSize, kLargestChosenSize);
  size_->setCurrentIndex(size_->findData(startSize));
  sample_ = new QLabel(this);
  sample_->setObjectName(QStringLiteral("sample"));
  sample_->setMinimumHeight(48);
  sample_->setFrameShape(QFrame::StyledPanel);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The program's own captions: the toolkit's translations may be missing on the system.
  buttons->button(QDialogButtonBox::Ok)->setText(QTr("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QTr("Cancel"));
  buttons->setAccessibleName(QTr("Buttons"));
  sample_->setAccessibleName(QTr("Sample"));

  auto* grid = new QGridLayout(this);
  const auto caption = [this](const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setBuddy(buddy);  // Alt + the underlined letter goes to the control
    // The accessible name is the caption without its marks: "Font st&yle:" becomes "Font style".
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return l;
  };
  grid->addWidget(caption(QTr("&Font:"), families_), 0, 0);
  grid->addWidget(caption(QTr("Font st&yle:"), style_), 0, 1);
  grid->addWidget(caption(QTr("&Size:"), size_), 0, 2);
  // The family list spans three rows, beside the style and size boxes, the sample's caption and
  // the sample.
  grid->addWidget(families_, 1, 0, 3, 1);
  grid->addWidget(style_, 1, 1);
  grid->addWidget(size_, 1, 2);
  grid->addWidget(new QLabel(QTr("Sample"), this), 2, 1);
  grid->addWidget(sample_, 3, 1, 1, 2);
  grid->addWidget(caption(QTr("Sc&ript:"), script_), 4, 1);
  grid->addWidget(script_, 5, 1, 1, 2);
  grid->addWidget(buttons, 6, 0, 1, 3);
  grid->setColumnStretch(0, 2);
  families_->setMinimumWidth(180);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(script_, &QComboBox::currentIndexChanged, this, [this] {
    // The name is copied out before fillFamilies() deletes the items, so the same family can be
    // chosen again if the new script has it too.
    const QString family = families_->currentItem() ? families_->currentItem()->text() : QString();
    fillFamilies(family);
  });
  connect(families_, &QListWidget::currentTextChanged, this, [this] {
    // choice() still reads the old style here, so a bold italic stays as near to bold italic as
    // the new family allows.
    fillStyles(choice());
    showSample();
  });
  connect(style_, &QComboBox::currentIndexChanged, this, [this] { showSample(); });
  connect(size_, &QComboBox::currentIndexChanged, this, [this] { showSample(); });

  // A face the system lacks starts at the family that stands in for it.
  QFont wanted(QString::fromLatin1(initial.face.c_str()));
  wanted.setStyleHint(QFont::SansSerif);
  const QString family = QFontDatabase::families().contains(wanted.family())
                             ? wanted.family()
                             : QFontInfo(wanted).family();
  // fillFamilies() also fills the styles, but from a style box that is still empty; the second
  // call is what brings in the initial weight and slant.
  fillFamilies(family);
  fillStyles(initial);
  showSample();
}

// Lists the families of the current script and selects the wanted one, or the first if it is not
// there, then refreshes styles and sample.
void FontChooser::fillFamilies(const QString& wanted) {
  // Without the block, clearing the list would run the family handler with no current item, which
  // empties the style box and loses the weight and slant that fillStyles() below is to match.
  const QSignalBlocker block(families_);
  families_->clear();
  const auto system = writingSystemOf(static_cast<std::uint8_t>(script_->currentData().toUInt()));
  // A family that several foundries make is listed once, without the foundry ("Nimbus Sans
  // [urw]"): the face name is what the card file keeps and what finds the font again.
  QStringList shown;
  for (const QString& family : QFontDatabase::families(system)) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    QString name = family;
    const qsizetype foundry = name.indexOf(QStringLiteral(" ["));
    // Only a bracket that closes the name is cut off, and never one that would leave the name
    // empty.
    if (foundry > 0 && name.endsWith(QLatin1Char(']'))) name.truncate(foundry);
    if (!shown.contains(name)) shown << name;
  }
  families_->addItems(shown);
  // MatchFixedString compares whole names without regard to case.
  QList<QListWidgetItem*> found = families_->findItems(wanted, Qt::MatchFixedString);
  if (!found.isEmpty())
    families_->setCurrentItem(found.front());
  else if (families_->count() > 0)
    families_->setCurrentRow(0);
  // The signals were blocked, so the work of the family handler is done here.
  fillStyles(choice());
  showSample();
}

// Lists the family's styles and selects the one nearest to the wanted weight and slant. Callers
// show the sample themselves, as the style box's signals are blocked meanwhile.
void FontChooser::fillStyles(const FontChoice& wanted) {
  const QSignalBlocker block(style_);
  style_->clear();
  // Without a family the style box stays empty, and choice() leaves weight and slant at their
  // defaults.
  if (families_->currentItem() == nullptr) return;
  const QString family = families_->currentItem()->text();
  // The start value exceeds any real distance, so the first style always replaces it.
  int best = 0, bestDistance = 1 << 30;
  for (const QString& style : QFontDatabase::styles(family)) {
    const int weight = QFontDatabase::weight(family, style);
    // Slanted styles are italic, "Oblique" ones too.
    const bool italic = QFontDatabase::italic(family, style) ||
                        style.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) ||
                        style.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive);
    style_->addItem(style);
    style_->setItemData(style_->count() - 1, weight, kWeightRole);
    style_->setItemData(style_->count() - 1, italic, kItalicRole);
    // Between styles of the same weight and slant, a plain one before a narrowed or widened
    // one ("Condensed"), as the learner expects the family's own face.
    const bool stretched = style.contains(QStringLiteral("Condensed"), Qt::CaseInsensitive) ||
                           style.contains(QStringLiteral("Narrow"), Qt::CaseInsensitive) ||
                           style.contains(QStringLiteral("Expanded"), Qt::CaseInsensitive) ||
                           style.contains(QStringLiteral("Extended"), Qt::CaseInsensitive);
    static const QStringList kPlainStyles = {QStringLiteral("Regular"), QStringLiteral("Book"),
                                             QStringLiteral("Normal"), QStringLiteral("Roman")};
    // Slant outranks weight, and weight outranks the name: weights from 1 to 1000 differ by at
    // most 999 * 4 = 3996, below 4000, and one step of weight costs 4, above the 2 + 1 for the
    // name. For an upright 400, "Regular" at 400 scores 0, "Condensed" at 400 scores 3, "Bold" at
    // 700 scores 1201 and "Italic" at 400 scores 4001.
    const int distance = std::abs(weight - wanted.weight) * 4 +
                         (italic != wanted.italic ? 4000 : 0) + (stretched ? 2 : 0) +
                         (kPlainStyles.contains(style) ? 0 : 1);
    // On a tie the style listed first stays.
    if (distance < bestDistance) {
      best = style_->count() - 1;
      bestDistance = distance;
    }
  }
  // A family that reports no styles gets one upright entry, so that there is something to select;
  // best is still 0 here.
  if (style_->count() == 0) {
    style_->addItem(QStringLiteral("Regular"));
    style_->setItemData(0, 400, kWeightRole);
    style_->setItemData(0, false, kItalicRole);
  }
  style_->setCurrentIndex(best);
}

// Reads the controls afresh at each call, so the choice has no second copy to keep in step. With
// no family selected the face stays as FontChoice sets it.
FontChoice FontChooser::choice() const {
  FontChoice c;
  if (families_->currentItem() != nullptr)
    c.face = families_->currentItem()->text().toLatin1().toStdString();
  c.pointSize = size_->currentData().toInt();
  if (style_->currentIndex() >= 0) {
    const int weight = style_->currentData(kWeightRole).toInt();
    // QFontDatabase gives -1 for a weight it does not know; 400 takes its place.
    c.weight = weight > 0 ? weight : 400;
    c.italic = style_->currentData(kItalicRole).toBool();
  }
  c.charSet = static_cast<std::uint8_t>(script_->currentData().toUInt());
  return c;
}

// The signals of the style and size boxes lead here, as do the refills of the lists, which block
// those signals.
void FontChooser::showSample() {
  const FontChoice c = choice();
  QFont font(QString::fromLatin1(c.face.c_str()));
  font.setPointSize(c.pointSize);
  font.setWeight(static_cast<QFont::Weight>(c.weight));
  font.setItalic(c.italic);
  sample_->setFont(font);
  sample_->setText(QString::fromUtf8(ScriptOfCharSet(c.charSet).sample));
}

}  // namespace vocanto
