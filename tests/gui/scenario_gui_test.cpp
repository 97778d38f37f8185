// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A learner's first days with the whole program, offscreen and through its own menus, picture
// buttons and dialogs: the first start, ten new words, learning them, written and oral training,
// a run in both languages and the quit; then the program started again three days later on the
// same data directory. What the card file holds is read straight from its bytes, and what the
// program holds after loading it is checked against the same expectation, worked out here from
// the compartment moves and not from the program.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui_support.h"
#include "platform/day_number.h"
#include "platform/installation.h"
#include "platform/messages.h"
#include "state/global.h"
#include "store/cards.h"
#include "store/statistics.h"
#include "test_support.h"
#include "ui/shell/application.h"
#include "ui/shell/commands.h"

namespace vocanto {
namespace {

using testing::controlOf;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WhenModal;

constexpr Date kFirstDay{2026, 12, 22};
constexpr Date kThreeDaysLater{2026, 12, 25};
// Short enough for the reveal to come at once; the delay dialog offers whole seconds only.
constexpr std::int32_t kQuickDelay = 30;

constexpr bool kRight = true, kWrong = false;

// One card as the learner types it, and how he does with it.
struct Word {
  const char16_t* mother;
  const char16_t* foreign;
  const char16_t* note;
  const char16_t* written;  // typed in written training; null: asked orally
  bool foreignRight;        // the verdict in the foreign-language direction
  bool motherRight;         // "Correct" in the mother-tongue direction (both-languages run)
};

// In the order of entry. New cards go to the front, so written training asks the last six first;
// it is ended at the first of the others, which oral training asks then.
const std::vector<Word> kWords = {
    {u"der K\u00E4se", u"le fromage", u"", nullptr, kRight, kRight},
    {u"die Gr\u00F6\u00DFe", u"la taille", u"Kleidung", nullptr, kWrong, kWrong},
    {u"das \u00D6l", u"l'huile", u"aus Oliven", nullptr, kRight, kRight},
    {u"\u00FCbermorgen", u"apr\u00E8s-demain", u"", nullptr, kWrong, kRight},
    {u"gr\u00FCn", u"vert / verte", u"Farbe", u"verte", kRight, kRight},  // one alternative
    {u"Weihnachten", u"No\u00EBl", u"", u"no\u00EBl", kWrong, kWrong},    // the wrong case
    {u"das Herz", u"le c\u0153ur", u"", u"le c\u0153ur", kRight, kRight},
    {u"das Geld", u"l'argent", u"Preis: 5 \u20AC", u"l'argent", kRight, kRight},
    {u"die Stra\u00DFe", u"la rue", u"", u"la route", kWrong, kWrong},
    {u"das M\u00E4dchen", u"la fille", u"", u"la fille", kRight, kRight},
};
// Typed first without its foreign-language text, then completed in the refilled dialog.
constexpr std::size_t kFirstIncomplete = 2;

// The bytes a text must have in the card file: Windows-1252, which is Latin-1 but for a few
// letters in 0x80..0x9F such as the ligature oe and the euro sign.
std::string windows1252(std::u16string_view typed) {
  std::string bytes;
  for (const char16_t c : typed) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
      bytes += static_cast<char>(c);
    else if (c == u'\u0153')
      bytes += '\x9C';
    else if (c == u'\u20AC')
      bytes += '\x80';
    else
      ADD_FAILURE() << "no Windows-1252 byte for U+" << std::hex << static_cast<int>(c);
  }
  return bytes;
}

QString text(const char16_t* utf16) {
  return QString::fromUtf16(utf16);
}

// What a new card becomes after one answer: right, compartment 2 and due after 3 days; wrong,
// compartment 1, due tomorrow and marked wrong.
ScheduleSet afterFirstAnswer(bool right, DayNumber day, std::int32_t newValue) {
  return right ? ScheduleSet{day + 3, newValue + 2, 0} : ScheduleSet{day + 1, newValue + 1, 1};
}

// A card in one line, so that a difference shows what it is: texts, then each direction's
// compartment value, days from `day` to its due day, wrong-last-time flag.
std::string describe(std::string_view foreign, std::string_view mother, std::string_view note,
                     const ScheduleSet& f, const ScheduleSet& m, DayNumber day) {
  const auto set = [day](const ScheduleSet& s) {
    return std::to_string(s.compartment) + " due+" +
           std::to_string(static_cast<std::int64_t>(s.dueDay) - day) + " wrong " +
           std::to_string(s.wrongFlag);
  };
  return std::string(mother) + " | " + std::string(foreign) + " | " + std::string(note) + " | F " +
         set(f) + " | M " + set(m);
}

// Each card after the first day, in the order of entry.
std::vector<std::string> expectedCards(DayNumber firstDay) {
  std::vector<std::string> cards;
  for (const Word& w : kWords)
    cards.push_back(describe(windows1252(w.foreign), windows1252(w.mother), windows1252(w.note),
                             afterFirstAnswer(w.foreignRight, firstDay, kForeignNew),
                             afterFirstAnswer(w.motherRight, firstDay, kMotherNew), firstDay));
  return cards;
}

std::vector<std::string> cardsInMemory(const Global& g, DayNumber firstDay) {
  std::vector<std::string> cards;
  for (std::size_t i = 0; i < g.cards.Size(); ++i) {
    const TCards& c = g.cards.At(i);
    cards.push_back(describe(c.GetForeignText(), c.GetMotherText(), c.GetNote(), c.GetForeignSet(),
                             c.GetMotherSet(), firstDay));
  }
  return cards;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

int rightAnswers(bool Word::*verdict) {
  return static_cast<int>(
      std::count_if(kWords.begin(), kWords.end(), [verdict](const Word& w) { return w.*verdict; }));
}

// The counters after the first day: every card answered once in each direction.
CompartmentCounters expectedCounters() {
  CompartmentCounters c{};
  const int n = static_cast<int>(kWords.size());
  c[2] = rightAnswers(&Word::foreignRight);
  c[1] = n - c[2];
  c[8] = rightAnswers(&Word::motherRight);
  c[7] = n - c[8];
  return c;
}

std::string describe(const DayRecord& r) {
  const auto list = [](const auto& values) {
    std::string s;
    for (std::int32_t v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
  };
  return std::to_string(r.day) + "." + std::to_string(r.month) + "." + std::to_string(r.year) +
         " answered " + list(r.answered) + " right " + list(r.right) + " stock " + list(r.stock) +
         " new " + std::to_string(r.newToday) + " total " + std::to_string(r.total);
}

DayRecord dayRecord(const Date& date, std::array<std::int32_t, 4> answered,
                    std::array<std::int32_t, 4> right, std::array<std::int32_t, 5> stock,
                    std::int32_t newToday, std::int32_t total) {
  return DayRecord{date.day, date.month, date.year, answered, right, stock, newToday, total};
}

// The card file as its bytes say, read without the program's reader.
struct SavedCard {
  std::string foreign, mother, note;
  ScheduleSet foreignSet{}, motherSet{};
};
struct SavedFile {
  std::int32_t format = 0;
  std::string banner, userName;
  std::vector<DayRecord> days;
  std::int32_t learningDelay = 0, trainingLanguage = 0, lastTrainingKind = 0;
  std::vector<SavedCard> cards;
  bool whole = false;  // every byte read as expected, nothing left over
};

class Bytes {
 public:
  explicit Bytes(const std::string& bytes) : b_(bytes) {}
  bool good() const { return good_; }
  bool atEnd() const { return at_ == b_.size(); }
  std::uint8_t byte() {
    if (at_ >= b_.size()) {
      good_ = false;
      return 0;
    }
    return static_cast<std::uint8_t>(b_[at_++]);
  }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
    return v;
  }
  std::int32_t word() { return static_cast<std::int32_t>(u32()); }
  std::string str() {
    const std::uint32_t n = u32();
    if (!good_ || n > b_.size() - at_) {
      good_ = false;
      return {};
    }
    std::string s = b_.substr(at_, n);
    at_ += n;
    return s;
  }
  void skip(std::size_t n) {
    if (n > b_.size() - at_) good_ = false;
    at_ = std::min(b_.size(), at_ + n);
  }
  // A new object of the program: 02, "[", the class name, object version 1, base version 1.
  void beginObject(std::string_view name) {
    if (byte() != 0x02 || byte() != '[' || str() != name || word() != 1 || u32() != 1)
      good_ = false;
  }
  void endObject() {
    if (byte() != ']') good_ = false;
  }

 private:
  const std::string& b_;
  std::size_t at_ = 0;
  bool good_ = true;
};

SavedFile readSaved(const std::string& bytes) {
  SavedFile f;
  Bytes in(bytes);
  if (in.byte() != 0x3A || in.u32() != 257) return f;
  f.format = in.word();
  const std::int32_t n = in.word();
  f.banner = in.str();
  if (f.format >= 4) f.userName = in.str();
  if ((f.format & 2) == 0) {
    in.beginObject("TStatistics");
    in.word();  // reserved
    for (std::size_t i = 0; i < TStatistics::kDays && in.good(); ++i) {
      DayRecord r;
      r.day = in.word();
      r.month = in.word();
      r.year = in.word();
      for (std::size_t k = 0; k < 4; ++k) {
        r.answered[k] = in.word();
        r.right[k] = in.word();
        r.stock[k] = in.word();
      }
      r.stock[4] = in.word();
      r.newToday = in.word();
      r.total = in.word();
      f.days.push_back(r);
    }
    in.endObject();
  }
  if (f.format >= 4) {
    in.skip(3 * 60);                        // fonts
    for (int i = 0; i < 4; ++i) in.str();   // layout names, bar definition
    for (int i = 0; i < 4; ++i) in.word();  // bar offsets, strip flag, bar switched on
    f.learningDelay = in.word();
    f.trainingLanguage = in.word();
    f.lastTrainingKind = in.word();
    for (int i = 0; i < 5; ++i) in.str();  // reserved texts
  }
  for (std::int32_t i = 0; i < n && in.good(); ++i) {
    SavedCard c;
    in.beginObject("TCards");
    c.foreign = in.str();
    c.mother = in.str();
    c.note = in.str();
    c.foreignSet.compartment = in.word();
    c.foreignSet.wrongFlag = in.word();
    c.foreignSet.dueDay = in.u32();
    if (f.format >= 4) {
      c.motherSet.compartment = in.word();
      c.motherSet.wrongFlag = in.word();
      c.motherSet.dueDay = in.u32();
      for (int k = 0; k < 3; ++k) in.str();
    }
    in.endObject();
    f.cards.push_back(c);
  }
  f.whole = in.good() && in.atEnd();
  return f;
}

// Two files' bytes alike; a difference is told by its place, not by 26 kB of bytes.
::testing::AssertionResult sameBytes(const std::string& got, const std::string& expected) {
  if (got == expected) return ::testing::AssertionSuccess();
  const auto at = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
  return ::testing::AssertionFailure() << got.size() << " bytes instead of " << expected.size()
                                       << ", first difference at byte " << (at.first - got.begin());
}

std::vector<std::string> cardsOnDisk(const SavedFile& f, DayNumber firstDay) {
  std::vector<std::string> cards;
  for (const SavedCard& c : f.cards)
    cards.push_back(describe(c.foreign, c.mother, c.note, c.foreignSet, c.motherSet, firstDay));
  return cards;
}

// Types like a keyboard, character by character at the field's caret, letters beyond ASCII too.
void typeText(QWidget* field, const QString& typed) {
  ASSERT_NE(field, nullptr);
  field->setFocus();
  for (const QChar c : typed) {
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
  }
}

QString fieldText(QWidget* dialog, int id) {
  if (auto* edit = controlOf<QPlainTextEdit>(dialog, id)) return edit->toPlainText();
  if (auto* line = controlOf<QLineEdit>(dialog, id)) return line->text();
  if (auto* label = controlOf<QLabel>(dialog, id)) return label->text();
  ADD_FAILURE() << "no control " << id;
  return {};
}

void press(QWidget* dialog, int id) {
  auto* button = controlOf<QPushButton>(dialog, id);
  if (button == nullptr) {
    ADD_FAILURE() << "no button " << id << " in " << dialog->objectName().toStdString();
    dialog->close();
    return;
  }
  button->click();
}

// A run that does not end by itself within its bound is a fault; it is closed, so that the
// learner's day goes on.
void closeIfStillOpen(QWidget* dialog) {
  if (!dialog->isVisible()) return;
  ADD_FAILURE() << dialog->windowTitle().toStdString() << " did not end";
  dialog->close();
}

// A menu command, guarded: a dialog nobody answers is closed after a while.
void choose(MainFrame& frame, int command) {
  testing::Watchdog guard(20000);
  frame.MenuAction(command)->trigger();
}

// The revealed text of a learn or oral training dialog, once the learning delay has passed.
QString revealed(QWidget* dialog, int id) {
  auto* field = controlOf<QPlainTextEdit>(dialog, id);
  if (field == nullptr) return {};
  EXPECT_TRUE(QTest::qWaitFor([field] { return !field->toPlainText().isEmpty(); }, 5000));
  return field->toPlainText();
}

const Word* wordShowing(const QString& shown, bool foreignAsked) {
  for (const Word& w : kWords)
    if (text(foreignAsked ? w.mother : w.foreign) == shown) return &w;
  return nullptr;
}

// One card asked: the mother-tongue text, the direction, what the learner saw about it.
struct Asked {
  std::string card;  // the mother-tongue text, UTF-8
  bool foreignAsked;
  std::string seen;
};

std::vector<std::string> cardsOf(const std::vector<Asked>& asked) {
  std::vector<std::string> cards;
  for (const Asked& a : asked) cards.push_back(a.card);
  return cards;
}

std::vector<std::string> motherTexts(const std::vector<std::size_t>& entryNumbers) {
  std::vector<std::string> texts;
  for (std::size_t i : entryNumbers) texts.push_back(text(kWords[i].mother).toStdString());
  return texts;
}

std::vector<std::string> messageTexts(const RecordingMessages& m) {
  std::vector<std::string> texts;
  for (const auto& shown : m.shown) texts.push_back(shown.text);
  return texts;
}

class LearnersDays : public ::testing::Test {
 protected:
  InstallationValues installed() const {
    return InstallationValues{dir.path().string(), dir.path().string(), true, {}};
  }
  std::string cardFile() const { return ReadFile(dir / "UV0.VKT"); }
  std::string backup() const { return ReadFile(dir / "UV0.BAK"); }

  // "Enter words" -> "New words": every word in a dialog of its own; the incomplete one is
  // completed in the dialog that comes back refilled; then "End".
  void enterNewWords(MainFrame& frame) {
    std::size_t next = 0;
    bool completing = false;
    std::function<void(QWidget*)> pass = [&](QWidget* d) {
      if (d->windowTitle() != "Enter new card") {
        ADD_FAILURE() << "not the entry dialog: " << d->windowTitle().toStdString();
        d->close();
        return;
      }
      if (next == kWords.size()) {
        press(d, 2);  // "End"
        return;
      }
      const Word& w = kWords[next];
      if (completing) {
        refilled = {fieldText(d, 3702).toStdString(), fieldText(d, 3701).toStdString(),
                    fieldText(d, 3703).toStdString()};
        typeText(controlOf<QWidget>(d, 3701), text(w.foreign));
        completing = false;
        ++next;
      } else {
        typeText(controlOf<QWidget>(d, 3702), text(w.mother));
        if (next == kFirstIncomplete) {
          completing = true;
        } else {
          typeText(controlOf<QWidget>(d, 3701), text(w.foreign));
          ++next;
        }
        typeText(controlOf<QWidget>(d, 3703), text(w.note));
      }
      WhenModal(pass, d);  // the dialog that follows this one
      press(d, 3706);      // "Save card"
    };
    WhenModal(pass);
    choose(frame, kNewWords);
    EXPECT_EQ(next, kWords.size());
  }

  // "Learn" -> "New words" or "Wrong last time": each card until its foreign-language text is
  // revealed, then "Next", to the end of the run.
  std::vector<std::string> learn(MainFrame& frame, int command) {
    std::vector<std::string> seen;
    WhenModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle().toStdString(), "Learn");
      for (std::size_t i = 0; i <= kWords.size() && d->isVisible(); ++i) {
        const QString foreign = revealed(d, 3901);
        seen.push_back((fieldText(d, 3902) + " -> " + foreign + " | " + fieldText(d, 3903) + " | " +
                        fieldText(d, 3906))
                           .toStdString());
        press(d, 3905);  // "Next"
      }
      closeIfStillOpen(d);
    });
    choose(frame, command);
    return seen;
  }

  // Written training: the learner types his answer for each card asked, at the caret, into the
  // pattern the field holds, presses "Next" and closes the feedback with "OK"; at the first card
  // he means to answer orally he presses "End".
  std::vector<Asked> trainInWriting(QWidget* d) {
    std::vector<Asked> asked;
    EXPECT_EQ(d->windowTitle().toStdString(), "Written training");
    for (std::size_t i = 0; i <= 2 * kWords.size() && d->isVisible(); ++i) {
      const bool foreignAsked = fieldText(d, 3812) == "Mother tongue";
      const Word* w = wordShowing(fieldText(d, 3802), foreignAsked);
      if (w == nullptr || w->written == nullptr || !foreignAsked) {
        press(d, 2);  // "End": this card is not judged
        break;
      }
      Asked a{text(w->mother).toStdString(), foreignAsked, fieldText(d, 3806).toStdString()};
      typeText(controlOf<QWidget>(d, 3801), text(w->written));
      WhenModal(
          [&a](QWidget* feedback) {
            const bool praised = feedback->objectName() == "dialog3860";
            a.seen += " -> " + feedback->windowTitle().toStdString() + ": " +
                      fieldText(feedback, praised ? 3861 : 3871).toStdString();
            press(feedback, 1);
          },
          d);
      press(d, 3804);  // "Next"
      asked.push_back(a);
    }
    closeIfStillOpen(d);
    return asked;
  }

  // Oral training: the learner waits for the answer, then judges himself.
  std::vector<Asked> trainOrally(QWidget* d) {
    std::vector<Asked> asked;
    EXPECT_EQ(d->windowTitle().toStdString(), "Oral training");
    for (std::size_t i = 0; i <= 2 * kWords.size() && d->isVisible(); ++i) {
      const bool foreignAsked = fieldText(d, 3832) == "Mother tongue";
      const Word* w = wordShowing(fieldText(d, 3822), foreignAsked);
      if (w == nullptr) {
        ADD_FAILURE() << "an unknown card: " << fieldText(d, 3822).toStdString();
        press(d, 2);
        break;
      }
      const QString answer = revealed(d, 3821);
      EXPECT_EQ(answer.toStdString(), text(foreignAsked ? w->foreign : w->mother).toStdString());
      Asked a{text(w->mother).toStdString(), foreignAsked,
              (fieldText(d, 3833) + " | " + fieldText(d, 3826)).toStdString()};
      asked.push_back(a);
      const bool right = foreignAsked ? w->foreignRight : w->motherRight;
      press(d, right ? 3824 : 3825);  // "Correct" or "I didn't know"
    }
    closeIfStillOpen(d);
    return asked;
  }

  TempDir dir;
  std::vector<std::string> refilled;  // what the dialog held after the incomplete entry
  testing::Watchdog watchdog{60000};
};

TEST_F(LearnersDays, FirstDayThenThreeDaysLater) {
  const DayNumber firstDay = DayNumberOf(kFirstDay);
  const int words = static_cast<int>(kWords.size());
  const int foreignRight = rightAnswers(&Word::foreignRight);
  const int motherRight = rightAnswers(&Word::motherRight);
  std::string newUserFile, afterNewWords, afterFirstDay, settings;

  {
    TestState today(kFirstDay);
    Global& g = today.global;
    RecordingMessages messages;
    Application program(g, messages, installed());

    // 1. The first start greets the learner and asks his name.
    QString greeting;
    WhenModal([&](QWidget* d) {
      greeting = fieldText(d, 3602);
      typeText(controlOf<QWidget>(d, 3601), QString::fromUtf16(u"J\u00FCrgen"));
      press(d, 1);
    });
    ASSERT_TRUE(program.start());
    MainFrame& frame = program.frame();
    EXPECT_EQ(greeting.toStdString(), "Welcome to Vocanto!");
    EXPECT_EQ(frame.windowTitle().toStdString(),
              text(u"Vocanto   -   User:   J\u00FCrgen").toStdString());
    EXPECT_TRUE(frame.isVisible());
    const auto due = [&] { return frame.Client().DueLine().toStdString(); };
    EXPECT_EQ(due(), "Due today:   Foreign language 0 (0 new words)");
    settings = ReadFile(dir / "lexo.ini");
    EXPECT_NE(settings.find("Name=J\xFCrgen"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Voc=UV0.VKT"), std::string::npos) << settings;
    EXPECT_NE(settings.find("LastUser=0"), std::string::npos) << settings;
    newUserFile = cardFile();
    const SavedFile empty = readSaved(newUserFile);
    EXPECT_TRUE(empty.whole);
    EXPECT_EQ(empty.format, 1);
    EXPECT_TRUE(empty.cards.empty());
    EXPECT_EQ(empty.days.size(), TStatistics::kDays);
    g.header.learningDelay = kQuickDelay;

    // 2. Ten new words; one first without its translation, which is asked for once.
    enterNewWords(frame);
    EXPECT_EQ(messageTexts(messages), std::vector<std::string>{"Incomplete card entry"});
    EXPECT_EQ(refilled,
              (std::vector<std::string>{text(kWords[kFirstIncomplete].mother).toStdString(), "",
                                        text(kWords[kFirstIncomplete].note).toStdString()}));
    // The end of the loop saved the cards; the new user's file became the backup.
    afterNewWords = cardFile();
    EXPECT_TRUE(sameBytes(backup(), newUserFile));
    EXPECT_EQ(readSaved(afterNewWords).cards.size(), kWords.size());
    EXPECT_EQ(due(), "Due today:   Foreign language 10 (10 new words)");

    // 3. Learning the new words: every one, the last entered first, with its translation.
    std::vector<std::string> expectedLearnt;
    for (auto w = kWords.rbegin(); w != kWords.rend(); ++w)
      expectedLearnt.push_back(
          (text(w->mother) + " -> " + text(w->foreign) + " | " + text(w->note) + " | New card")
              .toStdString());
    EXPECT_EQ(learn(frame, kLearnNew), expectedLearnt);

    // 4. Written training, up to the first card meant for oral training.
    std::vector<Asked> written;
    WhenModal([&](QWidget* d) { written = trainInWriting(d); });
    choose(frame, kWrittenTrainingCmd);
    EXPECT_EQ(cardsOf(written), motherTexts({9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(due(), "Due today:   Foreign language 4 (4 new words)");
    for (const Asked& a : written) {
      const Word* w = wordShowing(QString::fromStdString(a.card), true);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(a.seen, "New card -> " +
                            std::string(w->foreignRight ? "Congratulations !!" : "Sorry") + ": " +
                            text(w->foreign).toStdString());
    }

    // 5. Oral training: the four cards left in the foreign-language direction.
    std::vector<Asked> oral;
    WhenModal([&](QWidget* d) { oral = trainOrally(d); });
    choose(frame, kOralTrainingCmd);
    EXPECT_EQ(cardsOf(oral), motherTexts({3, 2, 1, 0}));
    for (const Asked& a : oral) {
      EXPECT_TRUE(a.foreignAsked) << a.card;
      EXPECT_EQ(a.seen, "Foreign language | New card") << a.card;
    }

    // 6. Both languages, and the "Training" picture button (the last training kind: oral).
    WhenModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle().toStdString(), "Training language");
      if (auto* both = controlOf<QRadioButton>(d, 3774)) both->click();
      press(d, 1);
    });
    choose(frame, kTrainingLanguage);
    EXPECT_EQ(due(),
              "Due today:   Foreign language 0 (0 new words)   Mother tongue 10 (10 new words)");
    std::vector<Asked> both;
    WhenModal([&](QWidget* d) { both = trainOrally(d); });
    {
      testing::Watchdog guard(20000);
      QTest::mouseClick(&frame.Client(), Qt::LeftButton, {}, QPoint(3 * 120 + 60, 50));
    }
    // Every card once, now in the mother-tongue direction: the other is not due before tomorrow.
    EXPECT_EQ(sorted(cardsOf(both)), sorted(motherTexts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
    for (const Asked& a : both) {
      EXPECT_FALSE(a.foreignAsked) << a.card;
      EXPECT_EQ(a.seen, "Mother tongue | New card") << a.card;
    }
    EXPECT_EQ(due(),
              "Due today:   Foreign language 0 (0 new words)   Mother tongue 0 (0 new words)");
    EXPECT_EQ(messageTexts(messages),
              (std::vector<std::string>{"Incomplete card entry", "No further cards, train now!!",
                                        "No further cards !!", "No further cards !!"}));

    // Each training run was saved when it ended: the file holds what is in memory, and the
    // backup is still the file as it was before the run's first save.
    EXPECT_EQ(sorted(cardsInMemory(g, firstDay)), sorted(expectedCards(firstDay)));
    EXPECT_EQ(g.counters, expectedCounters());
    EXPECT_FALSE(g.cardFileChanged);
    const std::string afterTraining = cardFile();
    EXPECT_FALSE(sameBytes(afterTraining, afterNewWords));
    EXPECT_EQ(readSaved(afterTraining).trainingLanguage, 2);
    EXPECT_TRUE(sameBytes(backup(), newUserFile));

    // 7. Quit: nothing changed since the last save, so nothing is written.
    choose(frame, kQuit);
    EXPECT_FALSE(frame.isVisible());
    afterFirstDay = cardFile();
    EXPECT_TRUE(sameBytes(afterFirstDay, afterTraining));
    EXPECT_TRUE(sameBytes(backup(), newUserFile));
    EXPECT_EQ(messages.shown.size(), 4u);  // nothing about the save
  }

  // The saved file, byte by byte: cards in the order of the list (the last entered first).
  const DayRecord firstDayRecord = dayRecord(
      kFirstDay, {2 * words, 0, 0, 0}, {foreignRight + motherRight, 0, 0, 0}, {}, words, words);
  {
    const SavedFile saved = readSaved(afterFirstDay);
    EXPECT_TRUE(saved.whole);
    EXPECT_EQ(saved.format, 5);
    EXPECT_EQ(saved.banner, "Vocanto V1.2 - (c) Aldervane");
    EXPECT_EQ(saved.userName, "J\xFCrgen");
    EXPECT_EQ(saved.learningDelay, kQuickDelay);
    EXPECT_EQ(saved.trainingLanguage, 2);
    EXPECT_EQ(saved.lastTrainingKind, 1);
    std::vector<std::string> expected = expectedCards(firstDay);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(cardsOnDisk(saved, firstDay), expected);
    // Letters beyond ASCII are single Windows-1252 bytes, not UTF-8.
    EXPECT_NE(afterFirstDay.find("le c\x9C"
                                 "ur"),
              std::string::npos);
    EXPECT_NE(afterFirstDay.find("Preis: 5 \x80"), std::string::npos);
    EXPECT_NE(afterFirstDay.find("die Gr\xF6\xDF"
                                 "e"),
              std::string::npos);
    ASSERT_EQ(saved.days.size(), TStatistics::kDays);
    EXPECT_EQ(describe(saved.days[0]), describe(firstDayRecord));
    EXPECT_EQ(describe(saved.days[1]), describe(DayRecord{}));
  }

  // Three days later the program starts again on the same files.
  {
    TestState later(kThreeDaysLater);
    Global& g = later.global;
    RecordingMessages messages;
    Application program(g, messages, installed());
    ASSERT_TRUE(program.start());  // no first-start dialog: the learner is known
    MainFrame& frame = program.frame();
    EXPECT_EQ(frame.windowTitle().toStdString(),
              text(u"Vocanto   -   User:   J\u00FCrgen").toStdString());
    EXPECT_EQ(g.currentUserName, "J\xFCrgen");
    EXPECT_EQ(g.cardFileName, "UV0.VKT");
    EXPECT_FALSE(g.cardFileChanged);
    EXPECT_EQ(sorted(cardsInMemory(g, firstDay)), sorted(expectedCards(firstDay)));
    EXPECT_EQ(g.counters, expectedCounters());
    EXPECT_EQ(g.header.cardCount, words);
    EXPECT_EQ(g.header.trainingLanguage, TrainingLanguage::both);
    EXPECT_EQ(g.header.lastTrainingKind, TrainingKind::oral);
    EXPECT_EQ(g.header.learningDelay, kQuickDelay);
    EXPECT_EQ(g.currentDirection, Direction::foreign);
    EXPECT_EQ(g.header.formatWord, 5);
    // A record for the new day, its stock counted when the file was loaded; the first day
    // one place back.
    const CompartmentCounters c = expectedCounters();
    ASSERT_NE(g.statistics, nullptr);
    EXPECT_EQ(describe(g.statistics->days[0]),
              describe(dayRecord(kThreeDaysLater, {}, {}, {c[1] + c[7], c[2] + c[8], 0, 0, 0}, 0,
                                 words)));
    EXPECT_EQ(describe(g.statistics->days[1]), describe(firstDayRecord));
    EXPECT_EQ(describe(g.statistics->days[2]), describe(DayRecord{}));

    // Learning the cards answered wrongly changes nothing, so quitting writes nothing.
    std::vector<std::string> expectedLearnt;
    for (const Word& w : kWords)
      if (!w.foreignRight)
        expectedLearnt.push_back(
            (text(w.mother) + " -> " + text(w.foreign) + " | " + text(w.note) + " | Comp. 1")
                .toStdString());
    EXPECT_EQ(sorted(learn(frame, kLearnWrong)), sorted(expectedLearnt));
    EXPECT_FALSE(g.cardFileChanged);
    choose(frame, kQuit);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(messageTexts(messages), std::vector<std::string>{"No further cards, train now!!"});
  }
  EXPECT_TRUE(sameBytes(cardFile(), afterFirstDay));
  EXPECT_TRUE(sameBytes(backup(), newUserFile));
  EXPECT_EQ(ReadFile(dir / "lexo.ini"), settings);
}

}  // namespace
}  // namespace vocanto
