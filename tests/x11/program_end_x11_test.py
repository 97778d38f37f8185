#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop program ended without "Quit", on a real X server with a window manager
(scripts/with-x-server.sh): a learner enters a card in "New words" and, while the entry
dialog is still open, the program is sent SIGTERM, SIGHUP or SIGINT, or the desktop session
ends (a session manager of the tests asks it to save for a logout, then to die). Each time the
card must be in the card file on disk afterwards, the ".BAK" must hold the file as it was before
the run, and the program must have ended without asking anything. A save that fails at the
session's end leaves the file as it was and says why on standard error.

usage: program_end_x11_test.py VOCANTO VOCANTO_CLI SESSION_MANAGER
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "Vocanto   -   User:   Anna"


class Failure(Exception):
    pass


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def xdotool(*args):
    return run(["xdotool"] + list(args), timeout=30)


def wait_for_window(name, seconds=30):
    """The id of a window whose title is `name`, once it is mapped."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", "^%s$" % name)
        ids = found.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.1)
    raise Failure("no window %r came" % name)


def keys(window, *names):
    xdotool("windowactivate", "--sync", window)
    for name in names:
        xdotool("key", "--clearmodifiers", name)
        time.sleep(0.05)


def type_text(window, text):
    xdotool("windowactivate", "--sync", window)
    xdotool("type", "--delay", "20", text)


class DataDirectory:
    """An installation of its own: the installation file, the settings with one user, and
    that user's card file made by vocanto-cli from a text file."""

    def __init__(self, cli):
        self.root = tempfile.mkdtemp(prefix="vocanto-end-")
        self.data = os.path.join(self.root, "data")
        config = os.path.join(self.root, "config", "Aldervane")
        os.makedirs(self.data)
        os.makedirs(config)
        with open(os.path.join(config, "Vocanto.conf"), "w") as f:
            f.write("[General]\nFiles=%s\nDicts=%s\n" % (self.data, self.data))
        with open(os.path.join(self.data, "lexo.ini"), "w") as f:
            f.write("[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n")
        words = os.path.join(self.root, "words.txt")
        with open(words, "w") as f:
            f.write("Haus\thouse\t\nBaum\ttree\t\n")
        made = run([cli, "import", self.card_file(), words, "--today", "2026-12-22"])
        if made.returncode != 0:
            raise Failure("the card file could not be made: " + made.stderr)
        os.unlink(words)
        self.cli = cli
        self.before = self.read(self.card_file())

    def card_file(self):
        return os.path.join(self.data, "UV0.VKT")

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read()

    def cards(self):
        shown = run([self.cli, "show", self.card_file()])
        return [line.split("\t")[1:3] for line in shown.stdout.splitlines() if line.startswith("card\t")]

    def environment(self, extra=None):
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = os.path.join(self.root, "config")
        env["XDG_CONFIG_DIRS"] = os.path.join(self.root, "no-system-config")
        env.pop("SESSION_MANAGER", None)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(extra or {})
        return env

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def enter_card_and_leave_dialog_open(program, mother, foreign):
    """New words (Alt+E, N), one card typed and saved with Enter; the next entry dialog stays
    open."""
    frame = wait_for_window(TITLE)
    time.sleep(0.5)
    keys(frame, "alt+e", "n")
    dialog = wait_for_window("Enter new card")
    type_text(dialog, mother)
    keys(dialog, "Tab")
    type_text(dialog, foreign)
    keys(dialog, "Return")
    time.sleep(0.5)  # the next entry dialog
    wait_for_window("Enter new card")
    if program.poll() is not None:
        raise Failure("the program ended early: status %s" % program.returncode)


def finish(program, seconds=20):
    try:
        _, err = program.communicate(timeout=seconds)
    except subprocess.TimeoutExpired:
        program.kill()
        _, err = program.communicate()
        raise Failure("the program did not end within %d s; stderr: %s" % (seconds, err))
    return err


def expect_saved(data, err, card):
    cards = data.cards()
    if card not in cards:
        raise Failure("the card %r is not on disk: %r; stderr: %s" % (card, cards, err))
    if data.read(os.path.join(data.data, "UV0.BAK")) != data.before:
        raise Failure("the .BAK is not the card file as it was before the run")


def signal_case(vocanto, cli, sig):
    data = DataDirectory(cli)
    try:
        program = subprocess.Popen([vocanto], env=data.environment(), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        enter_card_and_leave_dialog_open(program, "Hund", "dog")
        program.send_signal(sig)
        err = finish(program)
        if program.returncode != -sig:
            raise Failure("ended with status %s, not by the signal; stderr: %s" % (program.returncode, err))
        expect_saved(data, err, ["dog", "Hund"])
    finally:
        data.remove()


class SessionManager:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, bufsize=1)
        first = self.process.stdout.readline().split(" ", 1)
        if len(first) != 2 or first[0] != "SESSION_MANAGER":
            raise Failure("the session manager did not start: %r %s" % (first, self.process.stderr.read()))
        self.address = first[1].strip()

    def expect(self, word, seconds=20):
        deadline = time.monotonic() + seconds
        said = []
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                break
            line = self.process.stdout.readline()
            if not line:
                break  # it ended
            said.append(line.strip())
            if said[-1] == word:
                return said
        raise Failure("the session manager did not see %r (it saw %r)" % (word, said))

    def tell(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def session_case(vocanto, cli, manager_path, failing=False):
    data = DataDirectory(cli)
    manager = SessionManager(manager_path)
    try:
        program = subprocess.Popen([vocanto], env=data.environment({"SESSION_MANAGER": manager.address}),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        manager.expect("registered")
        enter_card_and_leave_dialog_open(program, "Katze", "cat")
        if failing:
            # The temporary file of the save cannot be made: a directory stands under its name.
            os.mkdir(os.path.join(data.data, ".UV0.VKT.new"))
        manager.tell("shutdown")
        said = manager.expect("saved 1")
        if "interact-requested" in said:
            raise Failure("the program asked to interact with the learner at the logout")
        said += manager.expect("closed")
        err = finish(program)
        if program.returncode != 0:
            raise Failure("ended with status %s; stderr: %s" % (program.returncode, err))
        if failing:
            if data.read(data.card_file()) != data.before:
                raise Failure("a failed save changed the card file")
            if "could not be saved" not in err or ".UV0.VKT.new" not in err:
                raise Failure("standard error does not say why the save failed: %r" % err)
        else:
            expect_saved(data, err, ["cat", "Katze"])
    finally:
        manager.stop()
        data.remove()


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    vocanto, cli, manager = (os.path.abspath(a) for a in sys.argv[1:])
    display = os.environ.get("VOCANTO_X11_DISPLAY")
    if not display:
        print("this test needs a real X server: run it under scripts/with-x-server.sh", file=sys.stderr)
        return 1
    os.environ["DISPLAY"] = display
    cases = [("SIGTERM", lambda: signal_case(vocanto, cli, signal.SIGTERM)),
             ("SIGHUP", lambda: signal_case(vocanto, cli, signal.SIGHUP)),
             ("SIGINT", lambda: signal_case(vocanto, cli, signal.SIGINT)),
             ("the session's end", lambda: session_case(vocanto, cli, manager)),
             ("a failing save at the session's end", lambda: session_case(vocanto, cli, manager, failing=True))]
    failures = 0
    for name, case in cases[int(os.environ.get('FIRST_CASE', '0')):]:
        try:
            case()
            print("ok   " + name)
        except Failure as failure:
            failures += 1
            print("FAIL %s: %s" % (name, failure))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
