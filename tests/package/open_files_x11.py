#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""`vocanto FILE` on a real X server, as a learner meets it.

Starts the desktop program with a personal installation of its own (one user,
Anna) on a dictionary, a word list, a card file and with an incomplete
installation, drives the windows with xdotool as a learner would (Enter, Escape,
the menu's "Quit"), and checks what came of it in the card file (through
`vocanto-cli show`) and the exit status.

Usage (under scripts/with-x-server.sh, which names the display):
    python3 open_files_x11.py VOCANTO VOCANTO-CLI DICTIONARY [--screenshots DIR]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30


class Failure(Exception):
    pass


def windows(name):
    """The ids of the visible windows whose whole name is `name`."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                           capture_output=True, text=True)
    return found.stdout.split()


def wait_for_window(name, program):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = windows(name)
        if found:
            return found[0]
        if program.poll() is not None:
            raise Failure("vocanto ended (status %d) before a window %r showed"
                          % (program.returncode, name))
        time.sleep(0.2)
    raise Failure("no window %r within %d s" % (name, TIMEOUT))


def press(window, *keys):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    time.sleep(0.3)
    for key in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        time.sleep(0.3)


class Installation:
    """A personal installation of its own: the installation file, the data directory, Anna."""

    def __init__(self, root, complete=True):
        self.root = root
        self.data = os.path.join(root, "data")
        os.makedirs(self.data)
        config = os.path.join(root, "config", "Aldervane")
        os.makedirs(config)
        with open(os.path.join(config, "Vocanto.conf"), "w") as f:
            f.write("[General]\nFiles=%s\n" % self.data)
            if complete:
                f.write("Dicts=%s\n" % self.data)
        with open(os.path.join(self.data, "lexo.ini"), "w") as f:
            f.write("[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n")
        self.environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(root, "config"),
                                XDG_CONFIG_DIRS=os.path.join(root, "none"),
                                XDG_DATA_HOME=os.path.join(root, "share"))
        self.environment.pop("QT_QPA_PLATFORM", None)
        self.environment["DISPLAY"] = os.environ.get("VOCANTO_X11_DISPLAY", "")


class Run:
    def __init__(self, args):
        self.args = args
        self.shot = 0

    def screenshot(self, what):
        if not self.args.screenshots:
            return
        self.shot += 1
        os.makedirs(self.args.screenshots, exist_ok=True)
        subprocess.run(["import", "-window", "root",
                        os.path.join(self.args.screenshots, "%02d-%s.png" % (self.shot, what))],
                       check=False)

    def start(self, installation, *files):
        return subprocess.Popen([self.args.vocanto, *files], env=installation.environment,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def quit(self, program):
        """The menu's "User" / "Quit", then the end of the program."""
        press(wait_for_window("Vocanto   -   User:   Anna", program), "alt+u", "q")
        try:
            program.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            program.kill()
            raise Failure("vocanto did not end after Quit")
        return program.returncode

    def cards(self, installation):
        shown = subprocess.run([self.args.cli, "show", os.path.join(installation.data, "UV0.VKT")],
                               capture_output=True, text=True)
        return [line.split("\t")[1:3] for line in shown.stdout.splitlines()
                if line.startswith("card\t")]

    def wait_for_cards(self, installation, count):
        """The card file on disk holds `count` cards while the program still runs: what the
        opened dialog took is saved when it ends, as after the menu's commands."""
        deadline = time.time() + TIMEOUT
        while len(self.cards(installation)) != count:
            if time.time() > deadline:
                raise Failure("the card file does not hold %d cards before Quit: %r"
                              % (count, self.cards(installation)))
            time.sleep(0.2)


def dictionary_opens_the_word_picker(run, root):
    # The dictionary lies outside the data directory, which holds none.
    installation = Installation(os.path.join(root, "dictionary"))
    program = run.start(installation, run.args.dictionary)
    picker = wait_for_window("Enter from dictionary", program)
    run.screenshot("word-picker")
    # "Accept" takes the selected word (the first of the list), Escape closes the picker.
    press(picker, "Return", "Escape")
    run.wait_for_cards(installation, 1)
    status = run.quit(program)
    if status != 0:
        raise Failure("status %d after Quit: %s" % (status, program.stdout.read()))
    cards = run.cards(installation)
    if len(cards) != 1:
        raise Failure("the accepted word is not the one card of the file: %r" % cards)


def text_file_opens_the_import(run, root):
    installation = Installation(os.path.join(root, "text"))
    words = os.path.join(root, "words.txt")
    with open(words, "w") as f:
        f.write("Haus\thouse\tder\nBaum\ttree\n")
    program = run.start(installation, words)
    dialog = wait_for_window("Import Cardfile", program)
    run.screenshot("import")
    # "Add": into Anna's cards, from the file given, without a file dialog.
    press(dialog, "Return")
    told = wait_for_window("Vocanto", program)
    run.screenshot("import-told")
    press(told, "Return")
    run.wait_for_cards(installation, 2)
    status = run.quit(program)
    if status != 0:
        raise Failure("status %d after Quit" % status)
    cards = sorted(run.cards(installation))
    if cards != [["house", "Haus"], ["tree", "Baum"]]:  # foreign, mother
        raise Failure("the word list did not become the cards: %r" % cards)


def card_file_is_refused_with_advice(run, root):
    installation = Installation(os.path.join(root, "card"))
    card_file = os.path.join(root, "UV7.VKT")
    with open(card_file, "wb") as f:
        f.write(b"\x3a\x01\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00")
    program = run.start(installation, card_file)
    told = wait_for_window("Vocanto", program)
    run.screenshot("card-file-told")
    press(told, "Return")
    status = run.quit(program)
    if status != 0:
        raise Failure("status %d after Quit" % status)
    with open(card_file, "rb") as f:
        if f.read()[:5] != b"\x3a\x01\x01\x00\x00":
            raise Failure("the card file given was changed")


def incomplete_installation_ends_with_status_1(run, root):
    installation = Installation(os.path.join(root, "incomplete"), complete=False)
    program = run.start(installation)
    told = wait_for_window("Vocanto", program)
    run.screenshot("not-installed")
    press(told, "Return")
    try:
        program.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        program.kill()
        raise Failure("vocanto did not end after its message")
    if program.returncode != 1:
        raise Failure("status %d, not 1" % program.returncode)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vocanto")
    parser.add_argument("cli")
    parser.add_argument("dictionary")
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    if not os.environ.get("VOCANTO_X11_DISPLAY"):
        print("this test needs a real X server: run it under scripts/with-x-server.sh",
              file=sys.stderr)
        return 1
    run = Run(args)
    failed = 0
    root = tempfile.mkdtemp(prefix="vocanto-open-files-")
    try:
        for check in (dictionary_opens_the_word_picker, text_file_opens_the_import,
                      card_file_is_refused_with_advice,
                      incomplete_installation_ends_with_status_1):
            try:
                check(run, root)
                print("ok  ", check.__name__)
            except Failure as failure:
                failed += 1
                print("FAIL", check.__name__ + ":", failure)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("%d passed, %d failed" % (4 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
