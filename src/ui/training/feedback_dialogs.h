// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two small dialogs after a written training answer: praise for a right one (3860), the
// right answer for a wrong one (3870). Both show the question and the right answer and change
// nothing; the one for a wrong answer also shows the learner's own answer with the alternatives
// that matched nothing marked.
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string_view>

#include "ui/kit/app_dialog.h"

class QLabel;

namespace vocanto {

class CardField;
struct TrainingQuestion;

// The upper edit shows the card's shown side in the mother-tongue font and the lower one the
// asked side in the foreign-language font, whatever the direction the card was asked in.
class TFeedbackDialog : public TAppDialogs {
  Q_OBJECT

 public:
  CardField* QuestionField() const { return question_; }
  CardField* AnswerField() const { return answer_; }

 protected:
  // The question that was judged; the dialog does not own its card.
  TFeedbackDialog(QWidget* parent, int resourceId, Global& global, const QPixmap& background,
                  const TrainingQuestion& question, int questionId, int answerId);
  // Places the two edits and the OK button; the rest of the dialog is the derived one's. Each
  // edit is at least two lines of its font high, so that a text with a line break shows whole
  // without a scroll bar; returns the pixels the edits grew by, which everything below them
  // (and the dialog) moves down by.
  int PlaceCommon(int questionTop, int answerTop, int buttonTop);

 private:
  CardField* question_;
  CardField* answer_;
};

class TWowDialog : public TFeedbackDialog {
  Q_OBJECT

 public:
  TWowDialog(QWidget* parent, Global& global, const QPixmap& background,
             const TrainingQuestion& question);

 private:
  QLabel* praise_;
};

class TBadDialog : public TFeedbackDialog {
  Q_OBJECT

 public:
  // With a typed answer, a line under the right answer shows it (object name "typedAnswer"):
  // an alternative that matches none of the card's in red and struck through.
  TBadDialog(QWidget* parent, Global& global, const QPixmap& background,
             const TrainingQuestion& question,
             std::optional<std::string_view> typed = std::nullopt);
  // An answer as the learner typed it, characters the card's code page cannot hold included.
  struct AsTyped {
    QString text;
  };
  // The same for such an answer: those characters show as typed, never as "?".
  TBadDialog(QWidget* parent, Global& global, const QPixmap& background,
             const TrainingQuestion& question, const AsTyped& typed);

  // The line's rich text for a typed answer to the question.
  static QString TypedAnswerHtml(const Global& global, const TrainingQuestion& question,
                                 std::string_view typed);
  // The same for an answer as typed: compared as text, a character the code page cannot hold
  // matches nothing.
  static QString TypedTextHtml(const Global& global, const TrainingQuestion& question,
                               const QString& typed);

 private:
  TBadDialog(QWidget* parent, Global& global, const QPixmap& background,
             const TrainingQuestion& question, std::optional<QString> typed, const QString& html);
};

}  // namespace vocanto
