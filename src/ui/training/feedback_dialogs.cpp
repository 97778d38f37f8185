#include "ui/training/feedback_dialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "state/global.h"
#include "store/cards.h"
#include "training/feedback.h"
#include "training/scheduling.h"
#include "ui/widgets/card_field.h"

namespace vocanto {

namespace {

constexpr int kFeedbackWidth = 300;

CardField* feedbackField(TFeedbackDialog* dialog, Global& global, CardLanguage language,
                         CardLanguage textLanguage, int id, std::string_view text) {
  auto* field = new CardField(dialog, global, language);
  TAppDialogs::SetControlId(field, id);
  // The font is the field's; the code page is that of the text's language.
  field->setTextLanguage(textLanguage);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  field->setCardText(text);
  // Nothing shows highlighted: the caret stands at the start.
  field->moveCursor(QTextCursor::Start);
  return field;
}

}  // namespace

TFeedbackDialog::TFeedbackDialog(QWidget* parent, int resourceId, Global& global,
                                 const QPixmap& background, const TrainingQuestion& question,
                                 int questionId, int answerId)
    : TAppDialogs(parent, resourceId, global, background) {
  const CardLanguage shown = question.foreignAsked() ? CardLanguage::mother : CardLanguage::foreign;
  const CardLanguage asked = question.foreignAsked() ? CardLanguage::foreign : CardLanguage::mother;
  question_ =
      feedbackField(this, global, CardLanguage::mother, shown, questionId, question.shown());
  answer_ = feedbackField(this, global, CardLanguage::foreign, asked, answerId, question.asked());
  // Read-only edits look like labels over the picture.
  MakeStatic(question_);
  MakeStatic(question_->viewport());
  MakeStatic(answer_);
  MakeStatic(answer_->viewport());
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  SetControlId(ok, 1);
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, [this] { closeWith(1); });
}

void TFeedbackDialog::placeCommon(int questionTop, int answerTop, int buttonTop) {
  question_->setGeometry(DialogRect(8, questionTop, 284, answerTop - questionTop - 4));
  answer_->setGeometry(DialogRect(8, answerTop, 284, buttonTop - answerTop - 6));
  control(1)->setGeometry(DialogRect(120, buttonTop, 60, 14));
}

TWowDialog::TWowDialog(QWidget* parent, Global& global, const QPixmap& background,
                       const TrainingQuestion& question)
    : TFeedbackDialog(parent, 3860, global, background, question, 3862, 3861) {
  setWindowTitle(QStringLiteral("Congratulations !!"));
  praise_ = new QLabel(QStringLiteral("WOW !"), this);
  SetControlId(praise_, 3863);
  praise_->setAlignment(Qt::AlignCenter);
  // The praise font has the face, height and weight of the title font; it lives with the label.
  praise_->setFont(TitleFont());
  const std::string_view phrase = PraisePhrase(global.clock);
  praise_->setText(QString::fromLatin1(phrase.data(), static_cast<qsizetype>(phrase.size())));
  praise_->setGeometry(DialogRect(8, 4, 284, 20));
  placeCommon(27, 54, 83);
  setFixedSize(DialogRect(0, 0, kFeedbackWidth, 103).size());
}

TBadDialog::TBadDialog(QWidget* parent, Global& global, const QPixmap& background,
                       const TrainingQuestion& question)
    : TFeedbackDialog(parent, 3870, global, background, question, 3872, 3871) {
  setWindowTitle(QStringLiteral("Sorry"));
  auto* message = new QLabel(
      QString::fromLatin1(kWrongAnswerText.data(), static_cast<qsizetype>(kWrongAnswerText.size())),
      this);
  message->setObjectName(QStringLiteral("message"));
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  message->setGeometry(DialogRect(8, 5, 284, 20));
  placeCommon(29, 62, 101);
  setFixedSize(DialogRect(0, 0, kFeedbackWidth, 121).size());
}

}  // namespace vocanto
