// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/installation.h"

#include <gtest/gtest.h>

#include <map>

#include "test_support.h"

namespace vocanto {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Checks how the program finds its Files and Dicts directories in settings files of the kind Qt
// writes. The lookup made here stands in for the process environment, so each test sets just the
// variables it needs; a missing one is nullopt, which differs from an empty one. The variables
// give the candidate files, the user's before the system's, and each value comes from the first
// file that has its key, decoded by Qt's rules.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DecodeQtSettingsValue, ReadsWhatQtWrites) {
  const struct {
    // Each text goes through the escapes of C++ and then those of Qt: four backslashes here are
    // two in the file and one in the result. Qt's numeric escapes may be hexadecimal or octal, so
    // \x41 and \101 both give A.
    const char* raw;
    // An empty value is a text of its own and not nullopt. A bare comma makes a list and gives
    // nullopt, while the quoted "a,b" is one text.
    std::optional<std::string> text;
  } cases[] = {
      // As Qt writes them.
      {"/home/anna/Vocanto data", "/home/anna/Vocanto data"},
      {"\" lead\"", " lead"},
      {"\"trail \"", "trail "},
      {"\"a,b\"", "a,b"},
      {"\"a;b\"", "a;b"},
      {"\"a=b\"", "a=b"},
      {"a\\\"b", "a\"b"},
      {"C:\\\\Users\\\\anna", "C:\\Users\\anna"},
      {"@@at", "@at"},
      {"tab\\there", "tab\there"},
      {"\xC3\xBC", "\xC3\xBC"},
      {"", ""},
      // As Qt reads them.
      {"/x/y ; comment", "/x/y"},
      {"\"x\" \"y\"", "xy"},
      {"a \"b\" c", "a bc"},
      {"\\x41\\101\\x20", "AA "},
      {"\\xe9\\x20AC", "\xC3\xA9\xE2\x82\xAC"},
      {"a\\qb", "ab"},
      {"\"un closed", "un closed"},
      {"\"@x\"", "@x"},
      {"@Variant(x", "@Variant(x"},
      // Not a single text.
      {"a,b", std::nullopt},
      {"@Invalid()", std::nullopt},
      {"@ByteArray(/data)", std::nullopt},
      {"/da\\0ta", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeQtSettingsValue(c.raw), c.text) << c.raw;
}

TEST(InstallationFiles, FollowTheConfigurationDirectories) {
  const std::string file = "/Aldervane/Vocanto.conf";
  const struct {
    // XDG_CONFIG_HOME replaces .config under HOME only when it is absolute, so "rel" is passed
    // over. In XDG_CONFIG_DIRS relative and empty entries drop out: /a::rel:/b: leaves /a and /b.
    // An empty or unset list means /etc/xdg.
    std::map<std::string, std::string> variables;
    // Without a usable HOME or XDG_CONFIG_HOME there is no user file, and the list holds the
    // system's files alone.
    std::vector<std::string> files;
  } cases[] = {
      {{{"HOME", "/home/anna"}}, {"/home/anna/.config" + file, "/etc/xdg" + file}},
      {{{"HOME", "/home/anna"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_CONFIG_DIRS", ""}},
       {"/c" + file, "/etc/xdg" + file}},
      {{{"HOME", "/home/anna"}, {"XDG_CONFIG_HOME", "rel"}},
       {"/home/anna/.config" + file, "/etc/xdg" + file}},
      {{{"XDG_CONFIG_DIRS", "/a::rel:/b:"}}, {"/a" + file, "/b" + file}},
      {{{"HOME", ""}, {"XDG_CONFIG_HOME", ""}}, {"/etc/xdg" + file}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> files;
    for (const auto& path : InstallationFiles(environmentOf(c.variables))) files.push_back(path);
    EXPECT_EQ(files, c.files);
  }
}

TEST(ReadInstallationValues, TakesEachValueFromTheFirstFileThatHasIt) {
  // A slash and 142 letters make 143 bytes. The last row adds one letter, and the value is then
  // dropped, not cut, since a shortened path would name another directory.
  const std::string path143 = "/" + std::string(142, 'd');
  const std::optional<std::string> none;
  const struct {
    // With nullopt the file is not created at all.
    std::optional<std::string> user;
    std::optional<std::string> system;
    std::string files;
    std::string dicts;
    // One value that is empty or no good is enough for false, but the other is still returned.
    bool complete;
  } cases[] = {
      {"[General]\nFiles=/data\nDicts=/dicts\n", none, "/data", "/dicts", true},
      {"[general]\r\nfiles=\"/my,data\"\r\ndicts=/dicts\r\n", none, "/my,data", "/dicts", true},
      {"[General]\nFiles=/data\n", "[General]\nFiles=/other\nDicts=/dicts\n", "/data", "/dicts",
       true},
      {none, "[General]\nFiles=/data\nDicts=/dicts\n", "/data", "/dicts", true},
      // The user's key wins even when it is no good.
      {"[General]\nFiles=\n", "[General]\nFiles=/data\nDicts=/dicts\n", "", "/dicts", false},
      {"[General]\nFiles=a,b\nDicts=/dicts\n", none, "", "/dicts", false},
      {"Files=/data\n[Other]\nDicts=/dicts\n", none, "", "", false},
      {none, none, "", "", false},
      // 143 bytes fit the program's buffer, 144 do not.
      {"[General]\nFiles=" + path143 + "\nDicts=/dicts\n", none, path143, "/dicts", true},
      {"[General]\nFiles=" + path143 + "d\nDicts=/dicts\n", none, "", "/dicts", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const TempDir dir;
    std::filesystem::create_directories(dir / "home/Aldervane");
    std::filesystem::create_directories(dir / "system/Aldervane");
    if (c.user) WriteFile(dir / "home/Aldervane/Vocanto.conf", *c.user);
    if (c.system) WriteFile(dir / "system/Aldervane/Vocanto.conf", *c.system);
    // The first system directory does not exist and has to be passed over, so the system's values
    // come from the second.
    const InstallationValues values = ReadInstallationValues(environmentOf(
        {{"XDG_CONFIG_HOME", (dir / "home").string()},
         {"XDG_CONFIG_DIRS", (dir / "missing").string() + ":" + (dir / "system").string()}}));
    EXPECT_EQ(values.files, c.files) << i;
    EXPECT_EQ(values.dicts, c.dicts) << i;
    EXPECT_EQ(values.complete, c.complete) << i;
    // Missing or unusable values in these rows leave the problem text empty; a relative directory,
    // as in the next test, fills it.
    EXPECT_TRUE(values.problem.empty()) << i;
  }
}

TEST(ReadInstallationValues, ARelativeDataDirectoryIsRefusedNamingTheFile) {
  const TempDir dir;
  std::filesystem::create_directories(dir / "home/Aldervane");
  const std::filesystem::path file = dir / "home/Aldervane/Vocanto.conf";
  // Without the leading slash the path would depend on the directory the program is started in.
  WriteFile(file, "[General]\nFiles=Vocanto/data\nDicts=/dicts\n");
  const InstallationValues values =
      ReadInstallationValues(environmentOf({{"XDG_CONFIG_HOME", (dir / "home").string()},
                                            {"XDG_CONFIG_DIRS", (dir / "none").string()}}));
  EXPECT_FALSE(values.complete);
  // The message has to name the settings file, since several can supply the value and the user
  // must know which one to change.
  EXPECT_NE(values.problem.find(file.string()), std::string::npos) << values.problem;
  EXPECT_NE(values.problem.find("\"Vocanto/data\", which is not an absolute directory"),
            std::string::npos)
      << values.problem;
}

}  // namespace
}  // namespace vocanto
