// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/training/feedback_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "state/global.h"
#include "store/cards.h"
#include "training/answer_check.h"
#include "training/feedback.h"
#include "training/scheduling.h"
#include "ui/kit/card_field.h"
#include "ui/kit/palette.h"
#include "ui/kit/text.h"

namespace vocanto {

namespace {

constexpr int kFeedbackWidth = 300;

CardField* feedbackField(TFeedbackDialog* dialog, Global& global, Direction language,
                         Direction textLanguage, int id, std::string_view text) {
  auto* field = new CardField(dialog, global, language);
  TAppDialogs::SetControlId(field, id);
  // The font is the field's; the code page is that of the text's language.
  field->setTextLanguage(textLanguage);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  field->setCardText(text);
  // Nothing shows highlighted: the caret stands at the start.
  field->caretToStart();
  return field;
}

// The height that shows two lines of the edit's font: the lines (the text layout rounds each
// one up, a pixel more than the font's line spacing), the document's margin above and below
// them, and the frame.
int twoLinesHigh(const CardField* field) {
  const int line = static_cast<int>(std::ceil(QFontMetricsF(field->font()).lineSpacing())) + 1;
  const int margin = static_cast<int>(std::ceil(field->document()->documentMargin()));
  return 2 * line + 2 * margin + 2 * field->frameWidth();
}

}  // namespace

TFeedbackDialog::TFeedbackDialog(QWidget* parent, int resourceId, Global& global,
                                 const QPixmap& background, const TrainingQuestion& question,
                                 int questionId, int answerId)
    : TAppDialogs(parent, resourceId, global, background) {
  const Direction shown = OtherDirection(question.direction);
  const Direction asked = question.direction;
  question_ = feedbackField(this, global, Direction::mother, shown, questionId, question.shown());
  answer_ = feedbackField(this, global, Direction::foreign, asked, answerId, question.asked());
  question_->setAccessibleName(QTr("Question"));
  answer_->setAccessibleName(QTr("Right answer"));
  // Read-only edits look like labels over the picture.
  MakeStatic(question_);
  MakeStatic(question_->viewport());
  MakeStatic(answer_);
  MakeStatic(answer_->viewport());
  auto* ok = PushButton(QTr("OK"), 1, ButtonRole::defaultButton);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, [this] { CloseWith(Outcome::ok); });
}

int TFeedbackDialog::PlaceCommon(int questionTop, int answerTop, int buttonTop) {
  // The dialog-unit heights leave the congratulations' edits one line and a half of the usual
  // font; a card's two lines (or a large card font) get the room they need instead.
  int grown = 0;
  const auto place = [&grown](CardField* field, QRect rect) {
    rect.translate(0, grown);
    const int lack = std::max(0, twoLinesHigh(field) - rect.height());
    rect.setHeight(rect.height() + lack);
    field->setGeometry(rect);
    grown += lack;
  };
  place(question_, DialogRect(8, questionTop, 284, answerTop - questionTop - 4));
  place(answer_, DialogRect(8, answerTop, 284, buttonTop - answerTop - 6));
  Control(1)->setGeometry(DialogRect(120, buttonTop, 60, 14).translated(0, grown));
  return grown;
}

TWowDialog::TWowDialog(QWidget* parent, Global& global, const QPixmap& background,
                       const TrainingQuestion& question)
    : TFeedbackDialog(parent, 3860, global, background, question, 3862, 3861) {
  setWindowTitle(QTr("Congratulations !!"));
  praise_ = new QLabel(QTr("WOW !"), this);
  SetControlId(praise_, 3863);
  praise_->setAlignment(Qt::AlignCenter);
  // The praise font has the face, height and weight of the title font; it lives with the label.
  praise_->setFont(TitleFont());
  praise_->setText(QTr(PraisePhrase(global.clock).data()));
  praise_->setGeometry(DialogRect(8, 4, 284, 20));
  const int grown = PlaceCommon(27, 54, 83);
  setFixedSize(DialogRect(0, 0, kFeedbackWidth, 103).size() + QSize(0, grown));
}

namespace {

// The rich text of a typed answer's pieces, each piece's text shown as `shown` makes it.
template <class Shown>
QString typedAnswerHtml(const std::vector<AnswerPiece>& pieces, Shown shown) {
  QString html = QTr("Your answer: ");
  for (const AnswerPiece& piece : pieces) {
    QString text = shown(piece.text).toHtmlEscaped();
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    if (piece.kind != AnswerPiece::Kind::unmatched) {
      html += text;
      continue;
    }
    // Struck through, so that it reads without the colour too; an empty one as a short stroke.
    if (text.trimmed().isEmpty()) text = QStringLiteral("&nbsp;&nbsp;&nbsp;");
    html += QStringLiteral("<span style=\"color:%1; text-decoration:line-through\">")
                .arg(IsDarkPalette(QApplication::palette()) ? QStringLiteral("#ff7070")
                                                            : QStringLiteral("#c00000")) +
            text + QStringLiteral("</span>");
  }
  return QStringLiteral("<span style=\"white-space:pre\">") + html + QStringLiteral("</span>");
}

}  // namespace

QString TBadDialog::TypedAnswerHtml(const Global& global, const TrainingQuestion& question,
                                    std::string_view typed) {
  const std::uint8_t charSet = CardCharSet(global, question.direction);
  return typedAnswerHtml(
      MarkTypedAlternatives(question.asked(), typed),
      [charSet](std::string_view bytes) { return FromCardBytes(bytes, charSet); });
}

QString TBadDialog::TypedTextHtml(const Global& global, const TrainingQuestion& question,
                                  const QString& typed) {
  // Compared as text: a character the card's code page cannot hold matches nothing, and shows.
  const std::string asked =
      FromCardBytes(question.asked(), CardCharSet(global, question.direction)).toStdString();
  return typedAnswerHtml(
      MarkTypedAlternatives(asked, typed.toStdString()), [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
      });
}

TBadDialog::TBadDialog(QWidget* parent, Global& global, const QPixmap& background,
                       const TrainingQuestion& question, std::optional<std::string_view> typed)
    : TBadDialog(parent, global, background, question,
                 typed ? std::optional<QString>(
                             FromCardBytes(*typed, CardCharSet(global, question.direction)))
                       : std::nullopt,
                 typed ? TypedAnswerHtml(global, question, *typed) : QString()) {}

TBadDialog::TBadDialog(QWidget* parent, Global& global, const QPixmap& background,
                       const TrainingQuestion& question, const AsTyped& typed)
    : TBadDialog(parent, global, background, question, typed.text,
                 TypedTextHtml(global, question, typed.text)) {}

TBadDialog::TBadDialog(QWidget* parent, Global& global, const QPixmap& background,
                       const TrainingQuestion& question, std::optional<QString> typed,
                       const QString& html)
    : TFeedbackDialog(parent, 3870, global, background, question, 3872, 3871) {
  setWindowTitle(QTr("Sorry"));
  auto* message = new QLabel(QTr(kWrongAnswerText.data()), this);
  message->setObjectName(QStringLiteral("message"));
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  message->setGeometry(DialogRect(8, 5, 284, 20));
  const int grown = PlaceCommon(29, 62, 101);
  if (!typed) {
    setFixedSize(DialogRect(0, 0, kFeedbackWidth, 121).size() + QSize(0, grown));
    return;
  }
  // One line more under the right answer, in the answer field's font; the button moves down.
  auto* line = new QLabel(this);
  line->setObjectName(QStringLiteral("typedAnswer"));
  line->setTextFormat(Qt::RichText);
  line->setFont(CardFont(global.header.foreignFont));
  line->setText(html);
  line->setToolTip(*typed);
  line->setGeometry(DialogRect(8, 97, 284, 14).translated(0, grown));
  Control(1)->setGeometry(DialogRect(120, 115, 60, 14).translated(0, grown));
  setFixedSize(DialogRect(0, 0, kFeedbackWidth, 135).size() + QSize(0, grown));
}

}  // namespace vocanto
