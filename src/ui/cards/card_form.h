// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The card form shared by "Enter new card" (3700) and "Edit card" (3730): the mother-tongue,
// foreign-language and note fields under their labels, in the user's fonts, with the focus
// rules of the form. The character bar, when the learner has switched it on, belongs to
// foreignField() and inserts at rememberedSelection().
#pragma once

#include <QObject>
#include <initializer_list>

class QGridLayout;
class QPushButton;

namespace vocanto {

class CardField;
class CardLineField;
class Global;
class Messages;
class TAppDialogs;
class TCards;

class CardForm : public QObject {
  Q_OBJECT

 public:
  // The selection the foreign-language field had when it last lost the focus; it comes back
  // when the field gains the focus again, so that characters typed from elsewhere (the
  // character bar) land where the learner left off.
  struct Selection {
    int start = 0;
    int end = 0;
  };

  // Makes the fields in `dialog` with these control ids, in the order the Tab key walks them,
  // and lays them out; the dialog's buttons, made after them, go below (AddButtons).
  CardForm(TAppDialogs* dialog, Global& global, int motherId, int foreignId, int noteId);
  // Puts the buttons in a row under the fields, right-aligned.
  void addButtons(std::initializer_list<QPushButton*> buttons);

  CardField* mother() const { return mother_; }
  CardField* foreignField() const { return foreign_; }
  CardLineField* note() const { return note_; }
  Selection rememberedSelection() const;

  // Puts the texts into the fields.
  void fill(const TCards& texts);
  // Whether the code pages of the fields hold every character typed; otherwise the learner is
  // told about the first one that cannot be held, which is selected in its field (see
  // CardEdit::textHeld), and nothing may be stored.
  bool TextsHeld(Messages& messages);
  // Every caret to position 0 with nothing selected (the remembered selection stays).
  void caretsToStart();

 private:
  CardField* mother_;
  CardField* foreign_;
  CardLineField* note_;
  TAppDialogs* dialog_;
  QGridLayout* layout_;
};

}  // namespace vocanto
