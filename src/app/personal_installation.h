// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The personal installation a learner needs before the first start, made by the program itself
// when it was installed for the whole system and nobody has made one yet: the installation file
// naming the data directory and the dictionary directory, both directories, and the help
// document, the days-off sample and the sample dictionaries copied from the program's installed
// data. Nothing that exists is ever overwritten.
#pragma once

#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "platform/installation.h"
#include "platform/status.h"

namespace vocanto {

// The help document, in the installed data and the data directory (the days-off sample has
// the days-off file's name).
// The folder of the installed data that holds the sample dictionaries (*.DIC).
inline constexpr std::string_view kInstalledDictionaries = "dictionaries";

enum class PersonalInstallationOutcome {
  notNeeded,  // an installation file exists somewhere (complete or not), or no installed data
  made,
  failed,  // see `status`; the installation check then says what the program always says
};

struct PersonalInstallation {
  PersonalInstallationOutcome outcome = PersonalInstallationOutcome::notNeeded;
  std::filesystem::path file;  // the installation file written
  std::filesystem::path data;  // the data directory
  Status status;               // why it failed
};

// The data directory of a personal installation: $XDG_DATA_HOME/Vocanto, or
// $HOME/.local/share/Vocanto; empty when neither is an absolute path.
std::filesystem::path PersonalDataDirectory(const EnvironmentLookup& environment);

// Makes the personal installation when no installation file exists in any of the places the
// program looks and `installedData` holds the help document.
PersonalInstallation MakePersonalInstallation(const EnvironmentLookup& environment,
                                              const std::filesystem::path& installedData,
                                              FileSystem& files = SystemFileSystem());

}  // namespace vocanto
