// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files of the data directory: the one way a name is joined to it, and the check a name
// from the settings passes before it is.
#pragma once

#include <filesystem>
#include <string_view>

namespace vocanto {

class Global;

// The help document the help window shows, in the data directory.
inline constexpr std::string_view kHelpDocumentName = "vkhlp.html";

// A file of the data directory: the directory, "/", the name.
std::filesystem::path DataFile(const Global& global, std::string_view name);

// A name that can safely be joined to the data directory: no directory part, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace vocanto
