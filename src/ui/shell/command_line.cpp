// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace vocanto {

namespace {

// The options the toolkit takes out of the command line itself (those of QGuiApplication and
// QApplication); a session manager restarts the program with -session.
const struct {
  const char* name;
  // True when the option is followed by a value. If "platform" were marked false, "-platform xcb"
  // would leave "xcb" over as a positional argument, and it would be opened as FILE.
  bool value;
} kToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"display", true},
    {"geometry", true},        {"session", true},
    {"style", true},           {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},
};

}  // namespace

// The first argument is taken as the program's name, as the parser expects. The checks below run
// in a fixed order: a parse error comes before help, help before version, and version before the
// count of files, so "vocanto --help a b" prints the help. With no arguments the action stays run
// and the file stays empty.
CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-platform xcb" is one option, as the toolkit reads it, not -p -l -a ...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Vocanto, the vocabulary trainer with five compartments. With FILE, a dictionary (.DIC)\n"
      "opens \"from Dictionary\" on its words, a tab-separated text file opens the import."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Print this help and exit."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Print the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  for (const auto& toolkit : kToolkitOptions) {
    // An empty value name makes the option a plain flag; a non-empty one makes the parser take the
    // next argument as its value.
    QCommandLineOption option(QString::fromLatin1(toolkit.name), QString(),
                              toolkit.value ? QStringLiteral("value") : QString());
    // Hidden options are still accepted, they are only left out of the help text.
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  // This only describes FILE in the help; the parser does not limit how many are given, so the
  // count is checked below.
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A dictionary or a text file of cards to open."),
                               QStringLiteral("[FILE]"));
  CommandLine line;
  const QString program = QStringLiteral("vocanto");
  // parse() only reports its result, where process() would print and end the program itself. The
  // caller can so choose the stream and the exit status, with no application object yet.
  if (!parser.parse(arguments)) {
    line.action = CommandLine::Action::wrong;
    line.text = program + QStringLiteral(": ") + parser.errorText();
  } else if (parser.isSet(help)) {
    line.action = CommandLine::Action::help;
    // Without an application object the parser cannot know the program's name.
    line.text = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
  } else if (parser.isSet(version)) {
    line.action = CommandLine::Action::version;
    line.text = program + QStringLiteral(" ") + QStringLiteral(VOCANTO_VERSION) + '\n';
  } else if (parser.positionalArguments().size() > 1) {
    line.action = CommandLine::Action::wrong;
    // For "vocanto a.dic b.txt" the text reads "vocanto: one file at a time, not a.dic, b.txt".
    line.text = program + QStringLiteral(": one file at a time, not ") +
                parser.positionalArguments().join(QStringLiteral(", "));
  } else if (!parser.positionalArguments().isEmpty()) {
    line.file = parser.positionalArguments().front();
  }
  if (line.action == CommandLine::Action::wrong)
    line.text += QStringLiteral("\nTry 'vocanto --help' for more information.\n");
  return line;
}

}  // namespace vocanto
