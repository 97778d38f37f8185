// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// KDE's KVTML library on both sides of Vocanto's files:
//   kvtml_library_check read FILE    prints what the library reads, one record a line, fields
//                                    separated by tabs (texts with \\, \t, \r, \n escaped):
//                                      title <title>
//                                      identifier <index> <name> <locale>
//                                      entry <number>
//                                      translation <index> <text> <comment> <grade> <date>
//                                    (date yyyy-MM-dd, or "-" when there is none)
//   kvtml_library_check write FILE   writes a file with the library: the entries listed in
//                                    the test that imports it.
#include <QCoreApplication>
#include <QDateTime>
#include <QUrl>
#include <cstdio>

#include "keduvocdocument.h"
#include "keduvocexpression.h"
#include "keduvocidentifier.h"
#include "keduvoclesson.h"
#include "keduvoctranslation.h"

namespace {

// Runs KDE's vocabulary library from the command line, so that what it reads from a file, or
// writes to one, can be compared with Vocanto's own handling. main picks the direction from its
// first argument. Reading walks the document's languages and then its entries, sending each record
// through print to standard output; writing builds a small document in memory and saves it. Errors
// go to standard error, apart from the records, and the exit code is 0 for success, 1 when the
// library reports an error and 2 for wrong usage.
QString escaped(const QString& text) {
  QString out;
  for (const QChar c : text) {
    // The backslash is escaped too, or a text holding a backslash and a t would look like an
    // escaped tab. With it the first comes out as \\t and the tab as \t. One pass over the input
    // means that added backslashes are not escaped again.
    if (c == QLatin1Char('\\'))
      out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\t'))
      out += QStringLiteral("\\t");
    else if (c == QLatin1Char('\r'))
      out += QStringLiteral("\\r");
    else if (c == QLatin1Char('\n'))
      out += QStringLiteral("\\n");
    else
      out += c;
  }
  return out;
}

// Fields are joined as they come, so free text has to go through escaped first: a raw tab would
// shift the fields after it, and a raw line break would split the record.
void print(const QStringList& fields) {
  std::fputs(fields.join(QLatin1Char('\t')).toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
}

int read(const QString& file) {
  KEduVocDocument document;
  const KEduVocDocument::ErrorCode opened =
      document.open(QUrl::fromLocalFile(file), KEduVocDocument::FileOpenReadOnly);
  if (opened != KEduVocDocument::NoError) {
    std::fprintf(stderr, "kvtml_library_check: %s\n",
                 KEduVocDocument::errorDescription(opened).toUtf8().constData());
    return 1;
  }
  print({QStringLiteral("title"), escaped(document.title())});
  // The index printed here is the one the translation records use, so a reader of the output can
  // tell which language a text belongs to.
  for (int i = 0; i < document.identifierCount(); ++i)
    print({QStringLiteral("identifier"), QString::number(i), escaped(document.identifier(i).name()),
           escaped(document.identifier(i).locale())});
  // Recursive takes in the entries of nested lessons; without it those in a lesson below the root
  // would be missing.
  const QList<KEduVocExpression*> entries = document.lesson()->entries(KEduVocContainer::Recursive);
  // Counts from 0 through the whole document, across lessons; the lesson of an entry is not
  // printed.
  int number = 0;
  for (KEduVocExpression* entry : entries) {
    print({QStringLiteral("entry"), QString::number(number++)});
    for (int i = 0; i < document.identifierCount(); ++i) {
      KEduVocTranslation* t = entry->translation(i);
      // A missing translation prints no record, so records must be matched by their index and not
      // by their position after the entry.
      if (t == nullptr) continue;
      const QDateTime date = t->practiceDate();
      print({QStringLiteral("translation"), QString::number(i), escaped(t->text()),
             escaped(t->comment()), QString::number(t->grade()),
             date.isValid() ? date.date().toString(Qt::ISODate) : QStringLiteral("-")});
    }
  }
  return 0;
}

int write(const QString& file) {
  KEduVocDocument document;
  document.setTitle(QStringLiteral("Made by KDE's library"));
  const int english = document.appendIdentifier();
  document.identifier(english).setName(QStringLiteral("English"));
  document.identifier(english).setLocale(QStringLiteral("en"));
  const int german = document.appendIdentifier();
  document.identifier(german).setName(QStringLiteral("German"));
  document.identifier(german).setLocale(QStringLiteral("de"));
  // A lesson is given its parent and is also appended to it. Trees goes into Animals, not into the
  // root, so the file has lessons on two levels.
  auto* animals = new KEduVocLesson(QStringLiteral("Animals"), document.lesson());
  document.lesson()->appendChildContainer(animals);
  auto* trees = new KEduVocLesson(QStringLiteral("Trees"), animals);
  animals->appendChildContainer(trees);
  // The rows cover the cases worth carrying through a file: XML's special characters, an empty
  // comment, a letter outside ASCII, and a grade in one language only. A date is null exactly
  // where its grade is 0. The literal for Straße is split because a hex escape takes in every hex
  // digit after it, and the e would be read as one.
  const struct {
    KEduVocLesson* lesson;
    const char* english;
    const char* german;
    const char* comment;
    int englishGrade, germanGrade;
    const char* englishDate;
    const char* germanDate;
  } words[] = {
      {animals, "dog", "Hund", "a pet", 3, 0, "2026-12-20", nullptr},
      {animals, "cat & mouse", "Katze <und> Maus", "", 1, 7, "2026-12-21", "2026-12-01"},
      {trees, "oak", "Eiche", "Quercus", 0, 2, nullptr, "2026-12-22"},
      {trees, "street",
       "Stra\xC3\x9F"
       "e",
       "", 5, 5, "2026-11-30", "2026-12-10"},
  };
  for (const auto& w : words) {
    auto* entry = new KEduVocExpression();
    entry->setTranslation(english, QString::fromUtf8(w.english));
    entry->setTranslation(german, QString::fromUtf8(w.german));
    // The comment goes on the German side only, so the English translation should be read back
    // without one.
    entry->translation(german)->setComment(QString::fromUtf8(w.comment));
    const auto grade = [](KEduVocTranslation* t, int value, const char* date) {
      // Grade 0 stands for never practised: nothing is set, and the null date of such a row is
      // never used. For dog, English gets grade 3, count 3 and 2026-12-20, while German stays
      // untouched.
      if (value == 0) return;
      t->setGrade(static_cast<grade_t>(value));
      t->setPracticeCount(static_cast<count_t>(value));
      t->setPracticeDate(
          QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate), QTime(9, 30)));
    };
    grade(entry->translation(english), w.englishGrade, w.englishDate);
    grade(entry->translation(german), w.germanGrade, w.germanDate);
    w.lesson->appendEntry(entry);
  }
  // The format is named outright instead of being left to the library to choose.
  const KEduVocDocument::ErrorCode saved =
      document.saveAs(QUrl::fromLocalFile(file), KEduVocDocument::Kvtml);
  if (saved != KEduVocDocument::NoError) {
    std::fprintf(stderr, "kvtml_library_check: %s\n",
                 KEduVocDocument::errorDescription(saved).toUtf8().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // argc counts the program's name, so 3 means a command and a file.
  if (argc != 3) {
    std::fprintf(stderr, "usage: kvtml_library_check read|write FILE\n");
    return 2;
  }
  const QString command = QString::fromLocal8Bit(argv[1]);
  const QString file = QString::fromLocal8Bit(argv[2]);
  if (command == QLatin1String("read")) return read(file);
  if (command == QLatin1String("write")) return write(file);
  std::fprintf(stderr, "usage: kvtml_library_check read|write FILE\n");
  return 2;
}
