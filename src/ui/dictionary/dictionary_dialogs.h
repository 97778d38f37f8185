// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Entering words from a dictionary: the choice dialog (4150) lists the dictionaries of the data
// directory by title and reads the chosen one; the word picker (4160) shows its entries lesson by
// lesson and accepts the selected ones into the user's card list. The rules are the core's
// (dictionary/); these map the controls to them.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <memory>
#include <vector>

#include "dictionary/dictionary_files.h"
#include "ui/kit/app_dialog.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace vocanto {

class Messages;
class TSpinEdit;
class WordPicker;

// "from Dictionary" over the frame: the choice dialog, and the picker when a dictionary was read.
// Without a user the new-user dialog comes first; when it makes none, nothing more opens
// (cancel).
DialogOutcome RunFromDictionary(QWidget* frame, Global& global, const QPixmap& background,
                                Messages& messages);

class TChooseDict : public TAppDialogs {
  Q_OBJECT

 public:
  TChooseDict(QWidget* parent, Global& global, const QPixmap& background, Messages& messages);

  const std::vector<DictionarySlot>& DictionarySlots() const { return slots_; }

 protected:
  bool StartBeforeShowing() override;

 private:
  void choose();

  Messages& messages_;
  QPixmap background_;
  QListWidget* list_;
  std::vector<DictionarySlot> slots_;
  bool listed_ = false;
};

class TDictPickWords : public TAppDialogs {
  Q_OBJECT

 public:
  // The dictionary card list holds the entries (at least one).
  TDictPickWords(QWidget* parent, Global& global, const QPixmap& background);
  ~TDictPickWords() override;

  const WordPicker& Picker() const { return *picker_; }
  // One timer tick, as the one-second timer gives it.
  void Tick();

 private:
  void showList();
  void acceptEntries(bool all);

  std::unique_ptr<WordPicker> picker_;
  QListWidget* list_;
  QLabel* count_;
  QRadioButton* mother_;
  QRadioButton* foreign_;
  TSpinEdit* lesson_;
  QCheckBox* check_;
  QTimer timer_;
};

}  // namespace vocanto
