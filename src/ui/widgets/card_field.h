// The fields that show and take card texts. A field shows the card's bytes in the user's font
// for its language, decoded with the code page of the font of the language of the text it
// holds (the same language, unless a training dialog puts the other side there), and gives
// back what the learner typed encoded the same way (at most 1025 characters; a character the
// code page cannot hold becomes "?"). On gaining the focus it activates the keyboard layout of
// its language. In a multi-line field Enter presses the dialog's default button and Ctrl+Enter
// types a line break, kept in the card as carriage return + line feed.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "store/font_record.h"

namespace vocanto {

class Global;

enum class CardLanguage { mother, foreign };

// The font a 60-byte font record describes on this screen; a face the system lacks falls back
// to a sans-serif, a size out of reason to the nearest sensible one.
QFont CardFont(const FontRecord& record);
// The screen's resolution, which turns point sizes into the record's pixel heights.
int ScreenDotsPerInch();

class CardField : public QPlainTextEdit {
  Q_OBJECT

 public:
  CardField(QWidget* parent, Global& global, CardLanguage language);

  void setCardText(std::string_view bytes);
  std::string cardText() const;
  CardLanguage language() const { return language_; }
  // The language of the text the field holds: its code page decodes and encodes the text.
  void setTextLanguage(CardLanguage language) { textLanguage_ = language; }
  CardLanguage textLanguage() const { return textLanguage_; }
  // Uses the user's current font and code page for this field's language (as when made).
  void applyFont();

  // A selection as anchor and caret position.
  struct Selection {
    int anchor = 0;
    int position = 0;
  };
  // From now on the field gives back, on gaining the focus, the selection it had when it lost
  // it, so that a character typed from outside the field (the character bar) lands where the
  // learner left the caret.
  void keepSelectionAcrossFocus() { keepSelection_ = true; }
  Selection savedSelection() const { return saved_; }
  // The selection the next focus gives back, as when a new card starts.
  void setSavedSelection(Selection selection) { saved_ = selection; }
  // Sets the selection, kept inside the text.
  void select(Selection selection);

 signals:
  void focusGained();
  void focusLost();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  Global& global_;
  CardLanguage language_;
  CardLanguage textLanguage_;
  bool keepSelection_ = false;
  Selection saved_;
};

// A single-line card field, for the note.
class CardLineField : public QLineEdit {
  Q_OBJECT

 public:
  CardLineField(QWidget* parent, Global& global, CardLanguage language);

  void setCardText(std::string_view bytes);
  std::string cardText() const;
  void setTextLanguage(CardLanguage language) { textLanguage_ = language; }
  void applyFont();

 signals:
  void focusGained();

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  Global& global_;
  CardLanguage language_;
  CardLanguage textLanguage_;
};

// The character set of the user's font for a language (its code page decodes the texts).
std::uint8_t CardCharSet(const Global& global, CardLanguage language);
// Activates the user's keyboard layout for a language.
void ActivateLayout(Global& global, CardLanguage language);

}  // namespace vocanto
