// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/kit/card_field.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "options/character_not_held.h"
#include "platform/messages.h"
#include "platform/translation.h"
#include "state/global.h"
#include "training/answer_check.h"
#include "ui/kit/text.h"

namespace vocanto {

// Converts between a card's stored bytes and an edit widget's text, and steers the widget's keys,
// caret and keyboard layout. Bytes go in through fromCard and come out through toCard, both using
// the code page of textLanguage_, while font and layout follow language_, so one field can work
// with two languages. toCard returns only bytes and reports no character it failed to encode, so
// textHeld has to run before cardText wherever the bytes are kept. A refusal is remembered in
// refused_, which takes precedence over onFocus_ when the focus arrives.
std::uint8_t CardCharSet(const Global& g, Direction language) {
  return (language == Direction::foreign ? g.header.foreignFont : g.header.motherFont).CharSet();
}

void ActivateLayout(Global& g, Direction language) {
  g.keyboards.Activate(language == Direction::foreign ? g.foreignLayout : g.motherLayout);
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
  // The limit counts bytes after each line break has grown to two, so a text with breaks reaches
  // it sooner.
  if (out.size() > kEditFieldLimit) out.resize(kEditFieldLimit);
  return out;
}

QString fromCard(std::string_view bytes, std::uint8_t charSet) {
  QString text = FromCardBytes(bytes, charSet);
  // If the CR stayed in the field's text, toCard would put a second one before the LF on the way
  // back.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}
}  // namespace

template <class Edit>
CardEdit<Edit>::CardEdit(QWidget* parent, Global& global, Direction language)
    : Edit(parent), global_(global), language_(language), textLanguage_(language) {
  if constexpr (kMultiLine) {
    this->setTabChangesFocus(true);
    this->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  applyFont();
}

template <class Edit>
void CardEdit<Edit>::applyFont() {
  // Only the font needs setting here, because CardCharSet reads the header afresh at every
  // conversion.
  this->setFont(CardFont(language_ == Direction::foreign ? global_.header.foreignFont
                                                         : global_.header.motherFont));
}

template <class Edit>
QString CardEdit<Edit>::shownText() const {
  if constexpr (kMultiLine)
    return this->toPlainText();
  else
    return this->text();
}

template <class Edit>
void CardEdit<Edit>::showText(const QString& text) {
  if constexpr (kMultiLine)
    this->setPlainText(text);
  else
    this->setText(text);
}

template <class Edit>
void CardEdit<Edit>::setCardText(std::string_view bytes) {
  // Decoding happens once, now: setTextLanguage must come before this call, since a later change
  // does not decode the shown text again.
  showText(fromCard(bytes, CardCharSet(global_, textLanguage_)));
}

template <class Edit>
std::string CardEdit<Edit>::cardText() const {
  return toCard(shownText(), CardCharSet(global_, textLanguage_));
}

template <class Edit>
std::optional<CharacterNotHeld> CardEdit<Edit>::characterNotHeld() const {
  QString text = shownText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return FirstCharacterNotHeld(text.toStdString(),
                               CodePageOfCharSet(CardCharSet(global_, textLanguage_)));
}

template <class Edit>
bool CardEdit<Edit>::textHeld(Messages& messages, std::string_view caption) {
  const std::optional<CharacterNotHeld> notHeld = characterNotHeld();
  if (!notHeld) return true;
  // Kept safe: a character the code page cannot hold would be saved as "?".
  const bool foreign = textLanguage_ == Direction::foreign;
  messages.Show(CharacterNotHeldText(*notHeld, caption,
                                     foreign ? Tr("foreign-language") : Tr("mother-tongue"),
                                     CardCharSet(global_, textLanguage_)),
                kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  const std::string typed = shownText().toStdString();
  // The offset counts UTF-8 bytes but Qt positions count UTF-16 units, so the text before the
  // character is decoded and measured. With "éж" and ж refused, offset 2 gives start 1 and, with
  // length 1, the selection 1 to 2.
  const auto start = static_cast<int>(
      QString::fromUtf8(typed.data(), static_cast<qsizetype>(notHeld->offset)).size());
  const auto length = static_cast<int>(QString::fromStdString(notHeld->character).size());
  // The character stays selected whenever the field gets the focus next (the message's box
  // may give it back only later).
  refused_ = Selection{start, start + length};
  this->setFocus(Qt::OtherFocusReason);
  select(*refused_);
  return false;
}

template <class Edit>
void CardEdit<Edit>::keyPressEvent(QKeyEvent* event) {
  if constexpr (kMultiLine) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Tested before plain Enter, whose condition would match Ctrl+Enter too.
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
      this->insertPlainText(QStringLiteral("\n"));
      return;
    }
    if (enter) {
      // The dialog's default button.
      if (auto* dialog = qobject_cast<QDialog*>(this->window())) {
        for (QPushButton* b : dialog->template findChildren<QPushButton*>()) {
          if (b->isDefault() && b->isEnabled() && b->isVisible()) {
            b->click();
            // Leaves at once, because the click may have closed the dialog.
            return;
          }
        }
      }
      // With no button to press, the key is passed on to the parent; returning here keeps the edit
      // from typing a line break.
      event->ignore();
      return;
    }
  }
  Edit::keyPressEvent(event);
}

template <class Edit>
CardSelection CardEdit<Edit>::selection() const {
  if constexpr (kMultiLine) {
    const QTextCursor cursor = this->textCursor();
    return Selection{cursor.anchor(), cursor.position()};
  } else {
    // Without a selection QLineEdit gives -1 as the start, so the caret serves as both ends.
    if (!this->hasSelectedText()) return Selection{this->cursorPosition(), this->cursorPosition()};
    const int start = this->selectionStart();
    const int end = this->selectionEnd();
    // QLineEdit reports its ends in text order, so the caret tells the direction: 2 to 5 with the
    // caret at 2 was selected backwards and gives anchor 5, position 2.
    return this->cursorPosition() == start ? Selection{end, start} : Selection{start, end};
  }
}

template <class Edit>
void CardEdit<Edit>::select(Selection selection) {
  if constexpr (kMultiLine) {
    QTextCursor cursor = this->textCursor();
    // The count includes the final paragraph separator: "abc" counts 4, so the last caret place is
    // 3, and an empty text gives 0.
    const int last = static_cast<int>(this->document()->characterCount()) - 1;
    cursor.setPosition(std::clamp(selection.anchor, 0, last));
    cursor.setPosition(std::clamp(selection.position, 0, last), QTextCursor::KeepAnchor);
    this->setTextCursor(cursor);
  } else {
    const int last = static_cast<int>(this->text().size());
    const int anchor = std::clamp(selection.anchor, 0, last);
    const int position = std::clamp(selection.position, 0, last);
    // setSelection takes a length, and a negative one puts the caret on the left: anchor 5,
    // position 2 gives length -3.
    if (anchor == position)
      this->setCursorPosition(position);
    else
      this->setSelection(anchor, position - anchor);
  }
}

template <class Edit>
void CardEdit<Edit>::caretToStart() {
  if constexpr (kMultiLine)
    this->moveCursor(QTextCursor::Start);
  else
    this->setCursorPosition(0);
}

template <class Edit>
void CardEdit<Edit>::focusInEvent(QFocusEvent* event) {
  // The edit goes first, as it may set a selection of its own that the choice below must replace.
  Edit::focusInEvent(event);
  if (refused_)
    select(*std::exchange(refused_, std::nullopt));
  else if (onFocus_ == OnFocus::savedSelection)
    select(saved_);
  else if (onFocus_ == OnFocus::caretToStart)
    caretToStart();
  ActivateLayout(global_, language_);
}

template <class Edit>
void CardEdit<Edit>::focusOutEvent(QFocusEvent* event) {
  // Saved before the edit handles the event, because QLineEdit can drop its selection on losing
  // the focus.
  if (onFocus_ == OnFocus::savedSelection) saved_ = selection();
  Edit::focusOutEvent(event);
}

// The header declares these two forms extern and the member bodies are here, so a further edit
// type needs its own line.
template class CardEdit<QPlainTextEdit>;
template class CardEdit<QLineEdit>;

}  // namespace vocanto
