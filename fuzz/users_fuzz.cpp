// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the users' rules as lexo.ini: lists the users, chooses the first
// selected one, creates a user with a name from the input and deletes one, checking that the
// lists stay sound and that a created user is found again. Input: one byte choosing the line,
// the settings text up to the first NUL, then the typed name.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/manage_users.h"
#include "app/startup.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/messages.h"
#include "recording_messages.h"
#include "state/global.h"
#include "users/users.h"

namespace {

using namespace vocanto;

void check(bool condition) {
  // Unlike assert, this stays in force when NDEBUG is defined; the abort is what libFuzzer reports
  // as a failing input.
  if (!condition) std::abort();
}

// Made once; never destroyed, so that the removal at exit can still name it.
const std::filesystem::path* gDirectory = nullptr;

void removeDirectory() {
  std::error_code error;
  // The error_code overload does not throw on a failed removal; an exception leaving an atexit
  // handler would end the process through std::terminate.
  std::filesystem::remove_all(*gDirectory, error);
}

void emptyDirectory(const std::filesystem::path& directory) {
  // Only the entries go: the directory itself stays, because gDirectory names it for the whole
  // run.
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    std::filesystem::remove_all(entry.path());
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  FILE* out = std::fopen(file.c_str(), "wb");
  check(out != nullptr);
  check(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
  check(std::fclose(out) == 0);
}

void checkLines(const UserLines& lines, bool withAdministrator) {
  check(lines.size() <= static_cast<std::size_t>(kUserSlots));
  int previous = -1;
  for (const UserLine& line : lines) {
    // Slots must rise strictly from one line to the next, so this one comparison also rules out
    // two lines for the same slot.
    check(line.slot > previous && line.slot < kUserSlots);
    previous = line.slot;
    check(!line.name.empty() && line.name != "x" && line.name.size() < 80);
    check(withAdministrator || line.name != "Administrator");
  }
}

std::size_t countOf(const UserLines& lines, std::string_view name) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const UserLine& l) { return l.name == name; }));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "vocanto-users-fuzz-XXXXXX").string();
  // mkdtemp writes the name it made over the six X's in place, so pattern must be writable and is
  // turned into the path only afterwards.
  check(mkdtemp(pattern.data()) != nullptr);
  gDirectory = new std::filesystem::path(pattern);
  // Registered after gDirectory is set, because removeDirectory dereferences it.
  std::atexit(removeDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Through unsigned char the byte gives 0 to 255; a negative char would become a huge index.
  const std::size_t choice = static_cast<unsigned char>(input[0]);
  const std::string_view rest = input.substr(1);
  const std::size_t nul = rest.find('\0');
  // Without a NUL, nul is npos: the settings then take the whole rest, and the typed name falls
  // back to "Fuzz".
  const std::string_view settings = rest.substr(0, nul);
  const std::string_view typed =
      nul == std::string_view::npos ? std::string_view("Fuzz") : rest.substr(nul + 1);

  const std::filesystem::path& directory = *gDirectory;
  // Files left by the previous input would make a result depend on the order of the inputs, and a
  // failure could not be repeated from its input alone.
  emptyDirectory(directory);
  writeFile(directory / "lexo.ini", settings);

  FixedClock clock(Date{2026, 12, 22});
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  g.dataDirectory = directory.string();
  RecordingMessages messages;

  const UserLines users = UsersDialogLines(g);
  checkLines(users, false);
  const std::optional<std::size_t> selected = InitialUserSelection(g, users.size());
  check(users.empty() ? !selected.has_value() : (selected && *selected < users.size()));
  // The index may lie past the list on purpose: with 3 users, a first byte of 200 gives 200 % 12 =
  // 8, which has no line. The slot is compared only when the line exists.
  ChooseUser(g, users, choice % 12, messages);
  if (choice % 12 < users.size()) check(g.userNumber == users[choice % 12].slot);
  check(g.cardFileName.empty() || IsPlainFileName(g.cardFileName));

  // Cleared so that the test after CreateUser sees its messages alone, not those of ChooseUser.
  messages.shown.clear();
  const bool created = CreateUser(g, typed, messages) == NewUserOutcome::created;
  if (created && messages.shown.empty()) {
    check(!g.currentUserName.empty() && g.currentUserName.size() <= kMaxUserNameLength);
    const UserLines all = DeleteDialogLines(g);
    checkLines(all, true);
    check(std::find(all.begin(), all.end(), UserLine{g.currentUserName, g.userNumber}) !=
          all.end());
    check(g.cards.IsEmpty() && std::filesystem::exists(directory / g.cardFileName));
  }

  // Listed anew, so that a user created above can be the one deleted.
  const UserLines deletable = DeleteDialogLines(g);
  checkLines(deletable, true);
  const std::optional<std::size_t> first = InitialDeleteSelection(deletable);
  DeleteUser(g, deletable, first, messages);
  // Counted by name, since several slots may bear the same one: exactly one line must go.
  // deletable was taken before the deletion and so still holds the name.
  if (first)
    check(countOf(DeleteDialogLines(g), deletable[*first].name) + 1 ==
          countOf(deletable, deletable[*first].name));
  return 0;
}
