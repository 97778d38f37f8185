// vocanto-cli: looks into card files and repairs them, on the program's own core.
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/global.h"
#include "cli/card_file_report.h"
#include "cli/train.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "store/card_file.h"

namespace {

using namespace vocanto;

constexpr const char* kUsage =
    "usage:\n"
    "  vocanto-cli show FILE [--today YYYY-MM-DD]\n"
    "      loads FILE as the program loads a card file on that day and prints what it holds\n"
    "  vocanto-cli resave IN OUT [--today YYYY-MM-DD] [--user NAME]\n"
    "      loads IN the same way and saves it as OUT as the program saves a card file\n"
    "      (a previous OUT becomes its .BAK); NAME is written as the file's user name\n"
    "  vocanto-cli train [--data DIR] [--written | --oral] [--language mother|foreign|both]\n"
    "                    [--today YYYY-MM-DD] [--porcelain]\n"
    "      one training run of the current user, started and ended as Vocanto starts and\n"
    "      ends (DIR instead of the installed data directory)\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

struct Options {
  std::vector<std::string> files;
  std::optional<Date> today;
  std::string user;
  TrainOptions train;
};

std::optional<Options> parse(int argc, char** argv, int first) {
  Options options;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--written" || arg == "--oral") {
      options.train.kind = arg == "--oral" ? 1 : 0;
    } else if (arg == "--porcelain") {
      options.train.porcelain = true;
    } else if (arg == "--today" || arg == "--user" || arg == "--data" || arg == "--language") {
      if (i + 1 >= argc) return std::nullopt;
      const std::string value = argv[++i];
      if (arg == "--user") {
        options.user = value;
        continue;
      }
      if (arg == "--data") {
        options.train.dataDirectory = value;
        continue;
      }
      if (arg == "--language") {
        if (value == "mother") {
          options.train.language = 0;
        } else if (value == "foreign") {
          options.train.language = 1;
        } else if (value == "both") {
          options.train.language = 2;
        } else {
          std::fprintf(stderr, "vocanto-cli: --language takes mother, foreign or both\n");
          return std::nullopt;
        }
        continue;
      }
      options.today = ParseIsoDate(value);
      if (!options.today) {
        std::fprintf(stderr, "vocanto-cli: not a date (YYYY-MM-DD): %s\n", value.c_str());
        return std::nullopt;
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      std::fprintf(stderr, "vocanto-cli: unknown option %s\n", arg.c_str());
      return std::nullopt;
    } else {
      options.files.push_back(arg);
    }
  }
  return options;
}

// Loads a card file; false (with a message) when it does not open or names an unknown class.
bool load(Global& global, const std::string& file) {
  const CardFileLoad load = LoadCardFile(global, file);
  switch (load.result) {
    case CardFileLoad::Result::notOpened:
      std::fprintf(stderr, "vocanto-cli: cannot open %s: %s\n", file.c_str(),
                   errno != 0 ? std::strerror(errno) : "not a readable file");
      return false;
    case CardFileLoad::Result::unregisteredType:
      std::fprintf(stderr, "vocanto-cli: %s: %s\n", file.c_str(), load.error.c_str());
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  const std::optional<Options> options = parse(argc, argv, 2);
  if (!options) return usage();

  SystemClock system;
  std::unique_ptr<FixedClock> fixed;
  if (options->today) fixed = std::make_unique<FixedClock>(*options->today);
  const Clock& clock = fixed ? static_cast<const Clock&>(*fixed) : system;
  InMemoryKeyboardLayouts keyboards;
  Global global(clock, keyboards);
  global.currentUserName = options->user;

  if (command == "show" && options->files.size() == 1) {
    errno = 0;
    if (!load(global, options->files[0])) return 1;
    const std::string report = CardFileReport(global);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (command == "resave" && options->files.size() == 2) {
    errno = 0;
    if (!load(global, options->files[0])) return 1;
    const SaveResult saved = SaveCardFile(global, options->files[1]);
    if (!saved) {
      std::fprintf(stderr, "vocanto-cli: %s\n", saved.error.c_str());
      return 1;
    }
    return 0;
  }
  if (command == "train" && options->files.empty()) {
    TrainOptions train = options->train;
    train.today = options->today;
    std::setlocale(LC_CTYPE, "");
    train.terminalCharset = nl_langinfo(CODESET);
    const auto environment = [](const std::string& name) -> std::optional<std::string> {
      const char* value = std::getenv(name.c_str());
      return value ? std::optional<std::string>(value) : std::nullopt;
    };
    return RunTraining(train, environment, std::cin, std::cout, std::cerr);
  }
  return usage();
}
