// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/personal_installation.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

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

Status systemError(const fs::path& subject, const std::error_code& error) {
  return Status::Error(Status::Kind::ioError, subject.string(),
                       subject.string() + ": " + error.message(), error.message());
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
                                              const fs::path& installedData) {
  PersonalInstallation made;
  std::error_code error;
  const std::vector<fs::path> files = InstallationFiles(environment);
  // Any installation file, even one without its values, is the learner's or the system's
  // business: it is left for the installation check to judge.
  for (const fs::path& file : files)
    if (fs::exists(file, error) || error) return made;
  if (!fs::is_regular_file(installedData / kHelpDocumentName, error)) return made;

  // The user's own installation file is the first one looked for, when there is a home.
  const auto lookUp = [&](const char* name) -> std::optional<std::string> {
    return environment ? environment(name) : std::nullopt;
  };
  made.data = PersonalDataDirectory(environment);
  if (made.data.empty() || (!absolute(lookUp("XDG_CONFIG_HOME")) && !absolute(lookUp("HOME"))))
    return failed(made, Status::Error(Status::Kind::notInstalled, "HOME",
                                      "no home directory to make the installation in (HOME is "
                                      "not set)"));
  made.file = files.front();
  const fs::path dicts = made.data / "dicts";
  if (!writable(made.data.string()) || !writable(dicts.string()))
    return failed(made, Status::Error(Status::Kind::invalidArgument, made.data.string(),
                                      "the data directory path " + made.data.string() +
                                          " (or its dicts folder) is longer than 143 characters "
                                          "or holds control characters"));

  fs::create_directories(dicts, error);
  if (error) return failed(made, systemError(dicts, error));
  for (const std::string_view name : {kHelpDocumentName, kDaysOffFileName}) {
    const fs::path from = installedData / name;
    if (!fs::is_regular_file(from, error)) continue;
    fs::copy_file(from, made.data / name, fs::copy_options::skip_existing, error);
    if (error) return failed(made, systemError(made.data / name, error));
  }
  // The sample dictionaries, looked for in the data directory beside the card files.
  const fs::path dictionaries = installedData / kInstalledDictionaries;
  if (fs::is_directory(dictionaries, error)) {
    for (fs::directory_iterator it(dictionaries, error), end; !error && it != end;
         it.increment(error)) {
      if (it->path().extension() != ".DIC" || !it->is_regular_file(error)) continue;
      const fs::path to = made.data / it->path().filename();
      fs::copy_file(it->path(), to, fs::copy_options::skip_existing, error);
      if (error) return failed(made, systemError(to, error));
    }
    error.clear();
  }

  // The installation file comes last, so that it names only what is there.
  fs::create_directories(made.file.parent_path(), error);
  if (error) return failed(made, systemError(made.file.parent_path(), error));
  const std::string text =
      "[General]\nFiles=" + quoted(made.data.string()) + "\nDicts=" + quoted(dicts.string()) + "\n";
  std::FILE* out = std::fopen(made.file.c_str(), "wx");  // never over a file that appeared
  if (out == nullptr)
    return failed(made, Status::FromErrno("cannot create", made.file.string(), errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    fs::remove(made.file, error);
    return failed(made, Status::Error(Status::Kind::ioError, made.file.string(),
                                      made.file.string() + ": cannot be written"));
  }
  made.outcome = PersonalInstallationOutcome::made;
  return made;
}

}  // namespace vocanto
