// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/personal_installation.h"

#include <gtest/gtest.h>

#include <map>

#include "app/startup.h"
#include "platform/messages.h"
#include "state/data_files.h"
#include "state/global.h"
#include "test_support.h"

namespace vocanto {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::TestState;
using testing::WriteFile;

// A home of its own, a system configuration directory and the program's installed data.
struct Sandbox {
  // The member initialisers run before this body, so root and installed are ready here. The home
  // directory is only named, not created, so making an installation has to create its own path.
  // README lies among the dictionaries to show that the copy picks files by name and does not take
  // the whole directory.
  Sandbox() {
    fs::create_directories(installed);
    WriteFile(installed / "vkhlp.html", "<html>help</html>");
    WriteFile(installed / "dates.vkt", "days off\n");
    fs::create_directories(installed / "dictionaries");
    WriteFile(installed / "dictionaries" / "FRDE.DIC", "french");
    WriteFile(installed / "dictionaries" / "ESDE.DIC", "spanish");
    WriteFile(installed / "dictionaries" / "README", "not a dictionary");
    variables = {{"HOME", (root / "home").string()}, {"XDG_CONFIG_DIRS", (root / "etc").string()}};
  }
  // The lookup holds a pointer to this sandbox and reads the map when it is called: a test may
  // change variables up to that moment, and the sandbox has to outlive the lookup. A missing
  // variable gives nullopt, which is not the same as an empty value.
  EnvironmentLookup environment() const {
    return [this](const std::string& name) -> std::optional<std::string> {
      const auto found = variables.find(name);
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
  }
  // Both paths are the defaults below HOME. A test that sets XDG_DATA_HOME moves the data away
  // from data(), so it has to build its expected path itself.
  fs::path userFile() const { return root / "home/.config/Aldervane/Vocanto.conf"; }
  fs::path data() const { return root / "home/.local/share/Vocanto"; }

  // Has to stay the first member: installed is initialised from it, and members are initialised in
  // the order of their declaration.
  TempDir root;
  fs::path installed = root / "usr/share/vocanto";
  std::map<std::string, std::string> variables;
};

class PersonalInstallationTest : public ::testing::Test, public Sandbox {};

// The help document in the languages of the translations comes along, the learner's own stays,
// and no other page of the installed data is taken for one.
TEST_F(PersonalInstallationTest, TheTranslatedHelpDocumentsComeAlong) {
  WriteFile(installed / "vkhlp-de.html", "<html>Hilfe</html>");
  WriteFile(installed / "vkhlp-fr.html", "<html>aide</html>");
  WriteFile(installed / "notes.html", "other");
  fs::create_directories(data());
  WriteFile(data() / "vkhlp-fr.html", "la mienne");
  // The data directory is already there and the outcome is still "made": what decides is the
  // missing configuration file, not the directory.
  ASSERT_EQ(MakePersonalInstallation(environment(), installed).outcome,
            PersonalInstallationOutcome::made);
  EXPECT_EQ(ReadFile(data() / "vkhlp-de.html"), "<html>Hilfe</html>");
  EXPECT_EQ(ReadFile(data() / "vkhlp-fr.html"), "la mienne");
  EXPECT_FALSE(fs::exists(data() / "notes.html"));
  EXPECT_EQ(HelpDocumentName(""), "vkhlp.html");
  EXPECT_EQ(HelpDocumentName("de"), "vkhlp-de.html");
  // They are the program's own files: an export never writes over them.
  EXPECT_TRUE(IsProgramFileName("VKHLP-DE.HTML"));
  // The name is compared without regard to case, but the ending counts: a text file of the same
  // stem is free for an export.
  EXPECT_FALSE(IsProgramFileName("vkhlp-de.txt"));
}

TEST_F(PersonalInstallationTest, FirstStartMakesItAndGoesOnToTheGreeting) {
  // A help document of the learner's own is kept.
  fs::create_directories(data());
  WriteFile(data() / "vkhlp.html", "mine");
  // Only one of the two sample dictionaries is there beforehand, so a single run shows both that a
  // missing file is copied and that an existing one is kept.
  WriteFile(data() / "ESDE.DIC", "my own");
  const PersonalInstallation made = MakePersonalInstallation(environment(), installed);
  ASSERT_EQ(made.outcome, PersonalInstallationOutcome::made) << made.status.message();
  EXPECT_EQ(made.file, userFile());
  EXPECT_EQ(ReadFile(data() / "vkhlp.html"), "mine");
  EXPECT_EQ(ReadFile(data() / "dates.vkt"), "days off\n");
  // The sample dictionaries lie in the data directory, beside the card files.
  EXPECT_EQ(ReadFile(data() / "FRDE.DIC"), "french");
  EXPECT_EQ(ReadFile(data() / "ESDE.DIC"), "my own");
  EXPECT_FALSE(fs::exists(data() / "README"));
  // Starts out apart from the sample dictionaries and has to exist, because the configuration
  // names it as the dicts value checked below.
  EXPECT_TRUE(fs::is_directory(data() / "dicts"));

  // Read back through the function that supplies StartUp, so writer and reader are checked against
  // each other and not against a fixed text.
  const InstallationValues values = ReadInstallationValues(environment());
  ASSERT_TRUE(values.complete);
  EXPECT_EQ(values.files, data().string());
  EXPECT_EQ(values.dicts, (data() / "dicts").string());
  TestState s;
  RecordingMessages messages;
  bool greeted = false;
  // The new data directory holds no settings file, so no user is found and the greeting callback
  // runs; StartUp still returns true.
  EXPECT_TRUE(StartUp(s.global, values, messages, [&] { greeted = true; }));
  EXPECT_TRUE(greeted);
  EXPECT_TRUE(messages.shown.empty());

  // The second start finds it and changes nothing.
  const std::string written = ReadFile(userFile());
  EXPECT_EQ(MakePersonalInstallation(environment(), installed).outcome,
            PersonalInstallationOutcome::notNeeded);
  EXPECT_EQ(ReadFile(userFile()), written);
}

TEST_F(PersonalInstallationTest, PathsWithQuotesAndBackslashesReadBack) {
  // Quotes, backslashes and semicolons can carry a meaning of their own in a configuration file,
  // so the writer has to escape what the reader takes apart. HOME stays set, so the configuration
  // file itself keeps its usual place.
  variables["XDG_DATA_HOME"] = (root / "a \"b\" \\c;d").string();
  ASSERT_EQ(MakePersonalInstallation(environment(), installed).outcome,
            PersonalInstallationOutcome::made);
  EXPECT_EQ(ReadInstallationValues(environment()).files,
            (root / "a \"b\" \\c;d" / "Vocanto").string());
}

TEST(PersonalInstallation, LeftAloneOrRefused) {
  const struct {
    const char* what;
    // Works on the sandbox handed to it and captures nothing, so each case starts from the same
    // untouched arrangement.
    std::function<void(Sandbox&)> arrange;
    PersonalInstallationOutcome outcome;
  } cases[] = {
      {"a user's file without values",
       [](Sandbox& t) {
         fs::create_directories(t.userFile().parent_path());
         // The file's presence is enough to leave things alone: a file without values is not
         // filled in.
         WriteFile(t.userFile(), "[General]\n");
       },
       PersonalInstallationOutcome::notNeeded},
      {"a system file",
       [](Sandbox& t) {
         fs::create_directories(t.root / "etc/Aldervane");
         // A system file counts as an installation too, although Files alone does not make the
         // values complete.
         WriteFile(t.root / "etc/Aldervane/Vocanto.conf", "[General]\nFiles=/x\n");
       },
       PersonalInstallationOutcome::notNeeded},
      {"no installed data", [](Sandbox& t) { fs::remove(t.installed / "vkhlp.html"); },
       PersonalInstallationOutcome::notNeeded},
      {"a data directory of 144 characters",
       [](Sandbox& t) {
         const std::string base = t.root.path().string() + "/";
         // "/Vocanto" adds 8 characters, so the variable gets 136: with a base of 20 that is 116
         // times 'd', and 20 + 116 + 8 = 144. The base may not be longer than 136, or the unsigned
         // subtraction wraps round.
         t.variables["XDG_DATA_HOME"] = base + std::string(144 - base.size() - 8, 'd');
       },
       PersonalInstallationOutcome::failed},
      {"no home", [](Sandbox& t) { t.variables.erase("HOME"); },
       PersonalInstallationOutcome::failed},
  };
  for (const auto& c : cases) {
    Sandbox t;
    c.arrange(t);
    // "none" stands for a missing file, so one comparison catches both a file that was created and
    // one that was altered.
    const std::string before = fs::exists(t.userFile()) ? ReadFile(t.userFile()) : "none";
    EXPECT_EQ(MakePersonalInstallation(t.environment(), t.installed).outcome, c.outcome) << c.what;
    EXPECT_EQ(fs::exists(t.userFile()) ? ReadFile(t.userFile()) : "none", before) << c.what;
    EXPECT_FALSE(ReadInstallationValues(t.environment()).complete) << c.what;
  }
}

}  // namespace
}  // namespace vocanto
