#include "cli/cli_common.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "app/user_card_file.h"
#include "cli/card_file_report.h"

namespace vocanto::cli {

Session::Session(const std::optional<Date>& today) {
  if (today) fixed_ = std::make_unique<FixedClock>(*today);
  const Clock& clock = fixed_ ? static_cast<const Clock&>(*fixed_) : system_;
  global_ = std::make_unique<Global>(clock, keyboards_);
}

CLI::Option* AddTodayOption(CLI::App& command, std::optional<Date>& today) {
  return command
      .add_option_function<std::string>(
          "--today",
          [&today](const std::string& value) {
            today = ParseIsoDate(value);
            if (!today) throw CLI::ValidationError("--today", "not a date (YYYY-MM-DD): " + value);
          },
          "the day the program runs on (default: today)")
      ->type_name("YYYY-MM-DD");
}

bool LoadForCommand(Global& global, const std::string& file) {
  const CardFileLoad load = LoadCardFile(global, file);
  switch (load.result) {
    case CardFileLoad::Result::notOpened:
      std::fprintf(
          stderr, "vocanto-cli: cannot open %s: %s\n", file.c_str(),
          load.status.reason().empty() ? "not a readable file" : load.status.reason().c_str());
      return false;
    case CardFileLoad::Result::unregisteredType:
      std::fprintf(stderr, "vocanto-cli: %s: %s\n", file.c_str(), load.status.message().c_str());
      return false;
    case CardFileLoad::Result::damaged:
      std::fprintf(stderr, "vocanto-cli: %s is damaged: %zu cards came back\n", file.c_str(),
                   load.cardsRead);
      return true;
    case CardFileLoad::Result::loaded:
      return true;
  }
  return true;
}

bool LoadOrStartEmpty(Global& global, const std::string& file) {
  // A card file that is not there is an empty one, as at the program's start.
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) return true;
  return LoadForCommand(global, file);
}

bool SaveForCommand(Global& global, const std::string& file) {
  const Status saved = SaveCardFile(global, file);
  if (!saved.ok()) std::fprintf(stderr, "vocanto-cli: %s\n", saved.message().c_str());
  return saved.ok();
}

}  // namespace vocanto::cli
