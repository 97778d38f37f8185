// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fields that show and take card texts. A field shows the card's bytes in the user's font
// for its language, decoded with the code page of the font of the language of the text it
// holds (the same language, unless a training dialog puts the other side there), and gives
// back what the learner typed encoded the same way (at most 1025 characters). A character the
// code page cannot hold would become "?": where a field's text becomes card bytes, textHeld
// refuses it first. On gaining the focus it activates the keyboard layout of
// its language. In a multi-line field Enter presses the dialog's default button and Ctrl+Enter
// types a line break, kept in the card as carriage return + line feed; in a one-line field Enter
// goes to the dialog, which presses its default button.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/code_page.h"
#include "store/direction.h"
#include "store/font_record.h"
#include "ui/kit/card_font.h"

namespace vocanto {

class Global;
class Messages;

// A selection in a card field as anchor and caret position.
struct CardSelection {
  int anchor = 0;
  int position = 0;
};

// The language of a field and of the text it holds, and the focus behaviour all card fields
// share: both forms of the card field are this one class, over a multi-line or a one-line edit.
// A field's language is a Direction naming a language, not a direction of training: the
// language of the card's text the field is made for (its font and keyboard layout), and the
// language of the text it holds now (its code page).
template <class Edit>
class CardEdit : public Edit {
 public:
  CardEdit(QWidget* parent, Global& global, Direction language);

  void setCardText(std::string_view bytes);
  std::string cardText() const;
  // The text as typed (line breaks as "\n").
  QString typedText() const { return shownText(); }
  // The first character of the text that the code page of its language cannot hold.
  std::optional<CharacterNotHeld> characterNotHeld() const;
  // Whether every character of the text can be held. Otherwise the learner is told which one,
  // in the field with the caption `caption`, and which scripts hold it; the field then has the
  // focus with that character selected, its text as typed.
  bool textHeld(Messages& messages, std::string_view caption);
  Direction language() const { return language_; }
  // The language of the text the field holds: its code page decodes and encodes the text.
  void setTextLanguage(Direction language) { textLanguage_ = language; }
  Direction textLanguage() const { return textLanguage_; }
  // Uses the user's current font and code page for this field's language (as when made).
  void applyFont();

  using Selection = CardSelection;
  // Sets the selection, kept inside the text.
  void select(Selection selection);
  // The caret at the start, nothing selected.
  void caretToStart();

  // What gaining the focus does to the selection: nothing more than the edit does; the caret
  // to the start; or the selection the field had when it last lost the focus, so that a
  // character typed from outside the field (the character bar) lands where the learner left
  // the caret.
  enum class OnFocus { editDefault, caretToStart, savedSelection };
  void setSelectionOnFocus(OnFocus onFocus) { onFocus_ = onFocus; }
  Selection savedSelection() const { return saved_; }
  // The selection the next focus gives back, as when a new card starts.
  void setSavedSelection(Selection selection) { saved_ = selection; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  static constexpr bool kMultiLine = std::is_base_of_v<QPlainTextEdit, Edit>;
  QString shownText() const;
  void showText(const QString& text);
  Selection selection() const;

  Global& global_;
  Direction language_;
  Direction textLanguage_;
  OnFocus onFocus_ = OnFocus::editDefault;
  Selection saved_;
  std::optional<Selection> refused_;  // a character refused: selected at the next focus
};

extern template class CardEdit<QPlainTextEdit>;
extern template class CardEdit<QLineEdit>;

// The multi-line form.
class CardField final : public CardEdit<QPlainTextEdit> {
  Q_OBJECT

 public:
  using CardEdit::CardEdit;
};

// The one-line form, for the note.
class CardLineField final : public CardEdit<QLineEdit> {
  Q_OBJECT

 public:
  using CardEdit::CardEdit;
};

// The character set of the user's font for a language (its code page decodes the texts).
std::uint8_t CardCharSet(const Global& global, Direction language);
// Activates the user's keyboard layout for a language.
void ActivateLayout(Global& global, Direction language);

}  // namespace vocanto
