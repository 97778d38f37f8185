// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/dictionary_builder.h"

#include <gtest/gtest.h>

#include "store/dictionary_file.h"

namespace vocanto {
namespace {

// The comment line and the empty line give no entries, and the \r before a line end does not
// become part of the note. That leaves two entries, in the order of the list.
TEST(DictionaryBuilder, WritesTheEntriesInInputOrderInWindows1252) {
  const BuiltDictionary built =
      BuildDictionary("# a comment\n3\tthe door\tdie T\xC3\xBCr\tfeminine\r\n\n0\tto go\tgehen\n",
                      "English - German", WordListEncoding::utf8);
  ASSERT_EQ(built.error, "");
  EXPECT_EQ(built.entries, 2u);
  const DecodedDictionary d = DecodeDictionary(built.bytes);
  EXPECT_TRUE(d.complete);
  EXPECT_EQ(d.header.title, "English - German");
  ASSERT_EQ(d.entries.size(), 2u);
  EXPECT_EQ(d.entries[0]->GetMotherText(), "the door");
  // The two UTF-8 bytes C3 BC of the ü become the single byte FC of Windows-1252.
  EXPECT_EQ(d.entries[0]->GetForeignText(), "die T\xFCr");
  EXPECT_EQ(d.entries[0]->GetNote(), "feminine");
  // The lesson number is kept in the compartment of the foreign set, as the first field of the
  // line gave it.
  EXPECT_EQ(d.entries[0]->GetForeignSet().compartment, 3);
  EXPECT_EQ(d.entries[1]->GetNote(), "");
  EXPECT_EQ(d.entries[1]->GetForeignSet().compartment, 0);

  // With cp1252 as the encoding, the bytes of the list and of the title are taken over without
  // conversion.
  const BuiltDictionary raw =
      BuildDictionary("1\tdoor\tT\xFCr\n", "T\xFCren", WordListEncoding::cp1252);
  ASSERT_EQ(raw.error, "");
  EXPECT_EQ(DecodeDictionary(raw.bytes).entries[0]->GetForeignText(), "T\xFCr");
  EXPECT_EQ(DecodeDictionary(raw.bytes).header.title, "T\xFCren");
}

TEST(DictionaryBuilder, RefusesBadLinesWithTheirNumber) {
  // One length on each side of the limit: 255 characters are accepted and 256 are not.
  const std::string long256(256, 'x'), long255(255, 'x');
  const struct {
    std::string list;
    std::string error;
  } cases[] = {
      {"1\ta\tb\n12\tc\td\n", "line 2: the lesson must be a number from 0 to 11"},
      {"-1\ta\tb\n", "line 1: the lesson must be a number from 0 to 11"},
      {"x\ta\tb\n", "line 1: the lesson must be a number from 0 to 11"},
      {"1 \ta\tb\n", "line 1: the lesson must be a number from 0 to 11"},
      {"1\ta\n",
       "line 1: expected lesson, mother tongue, foreign language and an optional note, "
       "separated by tabs"},
      {"1\ta\tb\tc\td\n",
       "line 1: expected lesson, mother tongue, foreign language and an "
       "optional note, separated by tabs"},
      {"\n1\t \tb\n", "line 2: the mother tongue text is missing"},
      {"1\ta\t\n", "line 1: the foreign language text is missing"},
      {"1\ta\t" + long256 + "\n",
       "line 1: the foreign language text is longer than 255 characters"},
      {"1\ta\tb\t" + long256, "line 1: the note text is longer than 255 characters"},
      {"1\ta\t\xE6\x97\xA5\n",
       "line 1: the foreign language text holds a character that "
       "Windows-1252 cannot hold"},
      {"1\t\xC3\tb\n",
       "line 1: the mother tongue text holds a character that Windows-1252 cannot "
       "hold"},
  };
  for (const auto& c : cases) {
    const BuiltDictionary built = BuildDictionary(c.list, "Title", WordListEncoding::utf8);
    EXPECT_EQ(built.error, c.error) << c.list;
    EXPECT_TRUE(built.bytes.empty());
  }
  // A "?" in the list is an ordinary character. It is characters without a place in Windows-1252
  // that are refused, as in the cases above.
  EXPECT_EQ(BuildDictionary("1\t" + long255 + "\tb?\n", "Title", WordListEncoding::utf8).error, "");
  // Titles of 1 and of 200 characters are refused, while 199 pass. The list may be empty, so these
  // errors come from the title alone.
  for (const std::string& title : {std::string("T"), std::string(200, 'T')})
    EXPECT_NE(BuildDictionary("", title, WordListEncoding::utf8).error, "");
  EXPECT_EQ(BuildDictionary("", std::string(199, 'T'), WordListEncoding::utf8).error, "");
}

}  // namespace
}  // namespace vocanto
