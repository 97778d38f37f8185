// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/data_files.h"

#include <string>

#include "state/global.h"

namespace vocanto {

std::filesystem::path DataFile(const Global& g, std::string_view name) {
  return std::filesystem::path(g.dataDirectory + "/" + std::string(name));
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace vocanto
