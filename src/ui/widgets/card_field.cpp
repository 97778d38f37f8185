/*
 * Carries card texts between stored bytes and two edit widgets, one multi-line and one
 * single-line. Both decode on the way in and encode on the way out through the same pair of local
 * helpers, so line breaks and the character set are treated alike. Each widget holds two
 * languages: one picks its font and the keyboard layout activated on focus, the other picks the
 * character set of its text. The text language is read at each call, so it has to be set before
 * the text is put in.
 */
#include "ui/widgets/card_field.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "options/font_choice.h"
#include "state/global.h"
#include "training/answer_check.h"
#include "ui/shell/text.h"

namespace vocanto {

int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int perInch = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
  // Zero or a negative resolution counts like a missing screen, so callers get a positive number
  // to scale with.
  return perInch > 0 ? perInch : 96;
}

QFont CardFont(const FontRecord& record) {
  // The record may come from a file: the choice made of it is always a showable one.
  const FontChoice choice = ChoiceOfRecord(record, ScreenDotsPerInch());
  QFont font(choice.face.empty() ? QStringLiteral("Sans Serif")
                                 : QString::fromLatin1(choice.face.c_str()));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PixelHeightOfRecord(record, ScreenDotsPerInch()));
  font.setWeight(static_cast<QFont::Weight>(choice.weight));
  font.setItalic(choice.italic);
  return font;
}

std::uint8_t CardCharSet(const Global& g, CardLanguage language) {
  return (language == CardLanguage::foreign ? g.foreignFont : g.motherFont).CharSet();
}

void ActivateLayout(Global& g, CardLanguage language) {
  g.keyboards.Activate(language == CardLanguage::foreign ? g.foreignLayout : g.motherLayout);
}

namespace {
// Line breaks of a card are CR LF; a field holds "\n".
std::string toCard(const QString& typed, std::uint8_t charSet) {
  QString text = typed;
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  std::string bytes = ToCardBytes(text, charSet);
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  // Cut last, after the carriage returns are in, so the limit counts stored bytes: "a\nb" takes
  // four of them, not three.
  if (out.size() > kEditFieldLimit) out.resize(kEditFieldLimit);
  return out;
}

QString fromCard(std::string_view bytes, std::uint8_t charSet) {
  QString text = FromCardBytes(bytes, charSet);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}
}  // namespace

CardField::CardField(QWidget* parent, Global& global, CardLanguage language)
    : QPlainTextEdit(parent), global_(global), language_(language), textLanguage_(language) {
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  applyFont();
}

void CardField::applyFont() {
  setFont(CardFont(language_ == CardLanguage::foreign ? global_.foreignFont : global_.motherFont));
}

void CardField::setCardText(std::string_view bytes) {
  setPlainText(fromCard(bytes, CardCharSet(global_, textLanguage_)));
}

std::string CardField::cardText() const {
  return toCard(toPlainText(), CardCharSet(global_, textLanguage_));
}

void CardField::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & Qt::ControlModifier)) {
    insertPlainText(QStringLiteral("\n"));
    return;
  }
  if (enter) {
    // The dialog's default button.
    if (auto* dialog = qobject_cast<QDialog*>(window())) {
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->isDefault() && b->isEnabled() && b->isVisible()) {
          // The click may close the dialog, so nothing of the field is touched afterwards. The
          // event stays accepted and does not reach the dialog as a second Enter.
          b->click();
          return;
        }
      }
    }
    // With no usable default button the key goes on to the parent widget and is not typed as a
    // line break.
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CardField::select(Selection selection) {
  QTextCursor cursor = textCursor();
  // characterCount() includes the closing paragraph separator: "abc" counts 4, so the last caret
  // position is 3; an empty text gives 0.
  const int last = static_cast<int>(document()->characterCount()) - 1;
  cursor.setPosition(std::clamp(selection.anchor, 0, last));
  cursor.setPosition(std::clamp(selection.position, 0, last), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void CardField::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  // Restored before focusGained goes out, so that its receivers find the caret already in place.
  if (keepSelection_) select(saved_);
  emit focusGained();
  ActivateLayout(global_, language_);
}

void CardField::focusOutEvent(QFocusEvent* event) {
  // Saved before focusLost goes out, so a receiver that calls setSavedSelection() has the last
  // word.
  if (keepSelection_) {
    const QTextCursor cursor = textCursor();
    saved_ = Selection{cursor.anchor(), cursor.position()};
  }
  emit focusLost();
  QPlainTextEdit::focusOutEvent(event);
}

CardLineField::CardLineField(QWidget* parent, Global& global, CardLanguage language)
    : QLineEdit(parent), global_(global), language_(language), textLanguage_(language) {
  applyFont();
}

void CardLineField::applyFont() {
  setFont(CardFont(language_ == CardLanguage::foreign ? global_.foreignFont : global_.motherFont));
}

void CardLineField::setCardText(std::string_view bytes) {
  setText(fromCard(bytes, CardCharSet(global_, textLanguage_)));
}

std::string CardLineField::cardText() const {
  return toCard(text(), CardCharSet(global_, textLanguage_));
}

void CardLineField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit focusGained();
  ActivateLayout(global_, language_);
}

}  // namespace vocanto
