// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/personal_installation.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "training/cycles.h"

namespace vocanto {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> absolute(const std::optional<std::string>& value) {
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return fs::path(*value);
}

// A value as Qt's settings files write a text: quoted, with backslash and quote escaped.
std::string quoted(const std::string& value) {
  std::string out = "\"";
  for (const char c : value) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

// A path the installation file can hold on one line and the program can read back.
bool writable(const std::string& path) {
  if (path.empty() || path.size() >= kInstallationValueBuffer) return false;
  for (const char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

PersonalInstallation failed(PersonalInstallation made, Status status) {
  made.outcome = PersonalInstallationOutcome::failed;
  made.status = std::move(status);
  return made;
}

Status systemError(const fs::path& subject, const std::string& reason) {
  return Status::error(Status::Kind::ioError, subject.string(), subject.string() + ": " + reason,
                       reason);
}

Status systemError(const fs::path& subject, int error) {
  return systemError(subject, std::strerror(error));
}

bool isRegularFile(FileSystem& files, const fs::path& file) {
  struct stat info {};
  return files.PathStatus(file, info) == 0 && S_ISREG(info.st_mode);
}

// Copies a regular file to a name that is not there yet, with its permissions; a name that is
// there is left as it is.
Status copyUnlessThere(FileSystem& files, const fs::path& from, const fs::path& to) {
  struct stat info {};
  if (const int error = files.PathStatus(from, info); error != 0) return systemError(to, error);
  std::string bytes;
  if (const Status read = ReadWholeFile(from, bytes, files); !read.ok())
    return systemError(to, read.reason().empty() ? read.message() : read.reason());
  int fd = -1;
  if (const int error = files.CreateExclusive(to, info.st_mode & 07777, fd); error != 0)
    return error == EEXIST ? Status() : systemError(to, error);
  int error = files.Write(fd, bytes);
  if (const int closed = files.Close(fd); error == 0) error = closed;
  if (error == 0) return Status();
  files.Remove(to);
  return systemError(to, error);
}

}  // namespace

fs::path PersonalDataDirectory(const EnvironmentLookup& environment) {
  const auto lookUp = [&](const char* name) -> std::optional<std::string> {
    return environment ? environment(name) : std::nullopt;
  };
  if (const auto data = absolute(lookUp("XDG_DATA_HOME"))) return *data / "Vocanto";
  if (const auto home = absolute(lookUp("HOME"))) return *home / ".local" / "share" / "Vocanto";
  return {};
}

PersonalInstallation MakePersonalInstallation(const EnvironmentLookup& environment,
                                              const fs::path& installedData, FileSystem& files) {
  PersonalInstallation made;
  const std::vector<fs::path> installationFiles = InstallationFiles(environment);
  // Any installation file, even one without its values, is the learner's or the system's
  // business: it is left for the installation check to judge.
  for (const fs::path& file : installationFiles) {
    struct stat info {};
    if (!IsNotThere(files.PathStatus(file, info))) return made;
  }
  if (!isRegularFile(files, installedData / kHelpDocumentName)) return made;

  // The user's own installation file is the first one looked for, when there is a home.
  const auto lookUp = [&](const char* name) -> std::optional<std::string> {
    return environment ? environment(name) : std::nullopt;
  };
  made.data = PersonalDataDirectory(environment);
  if (made.data.empty() || (!absolute(lookUp("XDG_CONFIG_HOME")) && !absolute(lookUp("HOME"))))
    return failed(made, Status::error(Status::Kind::notInstalled, "HOME",
                                      "no home directory to make the installation in (HOME is "
                                      "not set)"));
  made.file = installationFiles.front();
  const fs::path dicts = made.data / "dicts";
  if (!writable(made.data.string()) || !writable(dicts.string()))
    return failed(made, Status::error(Status::Kind::invalidArgument, made.data.string(),
                                      "the data directory path " + made.data.string() +
                                          " (or its dicts folder) is longer than 143 characters "
                                          "or holds control characters"));

  if (const int error = files.CreateDirectories(dicts); error != 0)
    return failed(made, systemError(dicts, error));
  std::vector<std::string> own = {std::string(kHelpDocumentName), std::string(kDaysOffFileName)};
  // The help document in the languages of the translations, beside the English one.
  std::vector<std::string> installed;
  files.ListDirectory(installedData, installed);
  for (const std::string& name : installed)
    if (name != kHelpDocumentName && IsProgramFileName(name) && name.rfind("vkhlp-", 0) == 0)
      own.push_back(name);
  for (const std::string& name : own) {
    const fs::path from = installedData / name;
    if (!isRegularFile(files, from)) continue;
    if (Status copied = copyUnlessThere(files, from, made.data / name); !copied.ok())
      return failed(made, std::move(copied));
  }
  // The sample dictionaries, looked for in the data directory beside the card files.
  const fs::path dictionaries = installedData / kInstalledDictionaries;
  std::vector<std::string> names;
  files.ListDirectory(dictionaries, names);  // none when it is not there
  for (const std::string& name : names) {
    const fs::path from = dictionaries / name;
    if (from.extension() != ".DIC" || !isRegularFile(files, from)) continue;
    const fs::path to = made.data / name;
    if (Status copied = copyUnlessThere(files, from, to); !copied.ok())
      return failed(made, std::move(copied));
  }

  // The installation file comes last, so that it names only what is there.
  if (const int error = files.CreateDirectories(made.file.parent_path()); error != 0)
    return failed(made, systemError(made.file.parent_path(), error));
  const std::string text =
      "[General]\nFiles=" + quoted(made.data.string()) + "\nDicts=" + quoted(dicts.string()) + "\n";
  int out = -1;  // never over a file that appeared
  if (const int error = files.CreateNew(made.file, 0666, out); error != 0)
    return failed(made, Status::fromErrno(N_("cannot create"), made.file.string(), error));
  const int written = files.Write(out, text);
  if (files.Close(out) != 0 || written != 0) {
    files.Remove(made.file);
    return failed(made, Status::error(Status::Kind::ioError, made.file.string(),
                                      made.file.string() + ": cannot be written"));
  }
  made.outcome = PersonalInstallationOutcome::made;
  return made;
}

}  // namespace vocanto
