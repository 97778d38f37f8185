#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The command lines of vocanto and vocanto-cli, against their manual pages and completion.

  * --help, --version and wrong command lines end with the right status and say the right
    thing, without a display;
  * every command and option the programs' --help lists is in their manual page, and the
    bash completion offers exactly the commands and options of each command;
  * the manual pages format without a warning (as lintian formats them).

Usage:
    python3 command_lines.py VOCANTO VOCANTO-CLI MAN-DIRECTORY COMPLETION-SCRIPT
"""

import gzip
import os
import re
import subprocess
import sys

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL", what)


def run(*argv):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run(argv, capture_output=True, text=True, env=environment, timeout=60)


def exit_statuses(vocanto, cli):
    version = run(cli, "--version")
    check(version.returncode == 0 and re.fullmatch(r"vocanto-cli \d+(\.\d+)+\n", version.stdout),
          "vocanto-cli --version: %r" % (version,))
    number = version.stdout.split()[-1] if version.stdout else "?"
    cases = [
        # program, arguments, status, stream, text it holds
        (vocanto, ["--help"], 0, "stdout", "Usage: vocanto [options] [FILE]"),
        (vocanto, ["-h"], 0, "stdout", "--version"),
        (vocanto, ["--version"], 0, "stdout", "vocanto %s\n" % number),
        (vocanto, ["-v"], 0, "stdout", "vocanto %s\n" % number),
        (vocanto, ["--bogus"], 2, "stderr", "Unknown option 'bogus'"),
        (vocanto, ["-x"], 2, "stderr", "Unknown option 'x'"),
        (vocanto, ["one.DIC", "two.DIC"], 2, "stderr", "one file at a time"),
        (vocanto, [], 1, "stderr", "no display"),
        (vocanto, ["EN_DE.DIC"], 1, "stderr", "no display"),
        (cli, ["--help"], 0, "stdout", "Subcommands:"),
        (cli, ["dict", "--help"], 0, "stdout", "make"),
        (cli, [], 2, "stderr", "A subcommand is required"),
        (cli, ["foo"], 2, "stderr", 'unknown command "foo"'),
        (cli, ["dict", "foo"], 2, "stderr", 'vocanto-cli dict: unknown command "foo"'),
        (cli, ["-x"], 2, "stderr", 'unknown option "-x"'),
        (cli, ["show", "--bogus", "FILE"], 2, "stderr", "--bogus"),
        (cli, ["show"], 2, "stderr", "FILE is required"),
    ]
    for program, arguments, status, stream, text in cases:
        done = run(program, *arguments)
        said = getattr(done, stream)
        line = "%s %s" % (os.path.basename(program), " ".join(arguments))
        check(done.returncode == status, "%s: status %d, not %d" % (line, done.returncode, status))
        check(text in said, "%s: %r not in its %s %r" % (line, text, stream, said))
    return number


def help_of(cli, *command):
    done = run(cli, *command, "--help")
    check(done.returncode == 0, "vocanto-cli %s --help: status %d" % (" ".join(command),
                                                                      done.returncode))
    options, commands, part = set(), [], None
    for line in done.stdout.splitlines():
        if line.endswith(":") and not line.startswith(" "):
            part = line[:-1]
        elif part == "Options" and line.startswith("  -"):
            options |= set(re.findall(r"--[a-z0-9][a-z0-9-]*", line.split()[0]))
        elif part == "Subcommands" and line.startswith("  "):
            commands.append(line.split()[0])
    return options, commands


def completion(script, *words):
    """What the bash completion offers after `vocanto-cli WORDS...` (the last word being typed)."""
    program = r'''
source /usr/share/bash-completion/bash_completion
source "$1"; shift
COMP_WORDS=(vocanto-cli "$@"); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
_vocanto_cli vocanto-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\n' "${COMPREPLY[@]}"
'''
    done = subprocess.run(["bash", "-c", program, "completion", script, *words],
                          capture_output=True, text=True, timeout=60)
    check(done.returncode == 0, "completion of %r: %s" % (words, done.stderr))
    return set(done.stdout.split())


def man_text(page):
    with gzip.open(page, "rt", encoding="utf-8") as f:
        return f.read().replace("\\-", "-").replace("\\fB", "").replace("\\fR", "")


def formats_cleanly(page):
    environment = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                          capture_output=True, text=True, env=environment, timeout=60)
    check(done.returncode == 0 and not done.stderr.strip(),
          "%s does not format cleanly: %s" % (page, done.stderr.strip()))


def main():
    vocanto, cli, man_directory, script = sys.argv[1:5]
    number = exit_statuses(vocanto, cli)

    cli_page = os.path.join(man_directory, "vocanto-cli.1.gz")
    vocanto_page = os.path.join(man_directory, "vocanto.1.gz")
    for page in (cli_page, vocanto_page):
        formats_cleanly(page)
        check('"Vocanto %s"' % number in man_text(page),
              "%s is not of version %s" % (page, number))
    manual = man_text(cli_page)

    # Every command line vocanto-cli knows: the program, its commands, dict's commands.
    top_options, commands = help_of(cli)
    lines = [((), top_options | {"--help"}, commands)]
    for command in commands:
        options, subcommands = help_of(cli, command)
        lines.append(((command,), options | {"--help"}, subcommands))
        for sub in subcommands:
            sub_options, _ = help_of(cli, command, sub)
            lines.append(((command, sub), sub_options | {"--help"}, []))
    check("dict" in commands and len(lines) > len(commands) + 1, "dict has no commands: %r" % lines)
    for words, options, subcommands in lines:
        line = " ".join(("vocanto-cli",) + words)
        for name in sorted(options) + subcommands:
            check(re.search(r"(?<![\w-])%s(?![\w-])" % re.escape(name), manual),
                  "%s: %s is not in vocanto-cli(1)" % (line, name))
        offered = completion(script, *words, "--")
        check(offered == options, "%s: the completion offers %s, --help lists %s"
              % (line, sorted(offered), sorted(options)))
        if subcommands:
            offered = completion(script, *words, "")
            check(offered == set(subcommands), "%s: the completion offers %s, --help lists %s"
                  % (line, sorted(offered), sorted(subcommands)))

    help_text = run(vocanto, "--help").stdout
    options = set(re.findall(r"--[a-z][a-z-]*", help_text))
    check(options == {"--help", "--version"}, "vocanto --help lists %s" % sorted(options))
    desktop_manual = man_text(vocanto_page)
    for name in sorted(options) + ["-h", "-v", "FILE"]:
        check(name in desktop_manual, "vocanto: %s is not in vocanto(1)" % name)

    print("%d passed, %d failed" % (0 if failures else 1, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
