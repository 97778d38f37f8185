#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Kill test: `vocanto-cli resave` of a card file of 100,000 cards, killed (SIGKILL) at random
moments, again and again. After each kill the card file and its .BAK are what they were before
the run, or the .BAK already holds the card file's previous version, or the save is complete:
the card file holds the new version and the .BAK the previous one. Never a partial file, never
a missing one. A last clean save must leave no temporary files behind.

With --save-moments DRIVER, the desktop program's save moments too: the driver loads a card file
of 100,000 cards and saves it again and again as at the end of each command (a card added each
time). It is killed at a random moment; or another program puts a version of its own in place
of the card file meanwhile (then killed); or it is sent SIGTERM, saves unasked and ends by the
signal (sometimes killed during that save). After each run the card file loads whole, the .BAK
is the file as it was before the run (or the one before, when the first save had not got so
far), every kept copy of another program's version is that version whole, and a SIGTERM that
was not followed by a kill leaves every card added on disk.

usage: kill_test.py VOCANTO_CLI [--runs N] [--seconds S] [--seed N] [--save-moments DRIVER]
"""
import argparse
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz"))
from make_seeds import extended  # noqa: E402  (card files of the current layout)

CARDS = 100_000
KEPT = {".vocanto.lock", "A.VKT", "B.VKT", "OUT.VKT", "OUT.BAK"}


def digest(path):
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    except FileNotFoundError:
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--save-moments", default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    cli = os.path.abspath(args.cli)

    d = tempfile.mkdtemp(prefix="vocanto-kill-")
    try:
        for name, word in (("A.VKT", "haus"), ("B.VKT", "hund")):
            cards = [("%s%d" % (word, i), "m%d" % i) for i in range(CARDS)]
            with open(os.path.join(d, name), "wb") as f:
                f.write(bytes(extended(cards)))
        out, bak = os.path.join(d, "OUT.VKT"), os.path.join(d, "OUT.BAK")

        def resave(source):
            return [cli, "resave", os.path.join(d, source), out, "--today", "2026-12-22", "--user", "Anna"]

        # The versions each input gives, and how long a whole save takes.
        versions = {}
        started = time.monotonic()
        for source in ("A.VKT", "B.VKT"):
            subprocess.run(resave(source), check=True, capture_output=True)
            versions[source] = digest(out)
        duration = (time.monotonic() - started) / 2
        os.unlink(bak)

        failures, runs, deadline = [], 0, time.monotonic() + args.seconds
        while runs < args.runs and time.monotonic() < deadline:
            source = rng.choice(("A.VKT", "B.VKT"))
            before = (digest(out), digest(bak))
            delay = rng.uniform(0, duration * 1.2)
            p = subprocess.Popen(resave(source), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(delay)
            p.send_signal(signal.SIGKILL)
            _, err = p.communicate()
            after = (digest(out), digest(bak))
            allowed = [before, (before[0], before[0]), (versions[source], before[0])]
            if after not in allowed:
                failures.append("run %d (%s, killed after %.3f s, status %s): card file %s, .BAK %s; "
                                "before: %s, %s; %s" % (runs, source, delay, p.returncode, after[0], after[1],
                                                        before[0], before[1], err.decode(errors="replace")))
            runs += 1

        # The next save removes what killed saves left behind.
        subprocess.run(resave("A.VKT"), check=True, capture_output=True)
        left = sorted(n for n in os.listdir(d) if n not in KEPT)
        if left:
            failures.append("left behind after a clean save: " + ", ".join(left))
    finally:
        shutil.rmtree(d, ignore_errors=True)
    if args.save_moments:
        moment_runs, moment_failures = save_moments(cli, os.path.abspath(args.save_moments), rng,
                                                    args.runs // 2, args.seconds / 2)
        runs += moment_runs
        failures += moment_failures
    for f in failures:
        print("FAIL " + f)
    print("%d killed saves (seed %d), %d failed" % (runs, seed, len(failures)))
    return 1 if failures else 0


def card_count(cli, path):
    """The cards of a card file that loads whole, else None."""
    p = subprocess.run([cli, "inventory", path, "--today", "2026-12-22"], capture_output=True, text=True)
    if p.returncode != 0 or p.stderr:
        return None
    for line in p.stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "Foreign":
            return sum(int(n) for n in fields[2:7])  # "Com. 1" counts the new words too
    return None


def save_moments(cli, driver, rng, max_runs, seconds):
    d = tempfile.mkdtemp(prefix="vocanto-kill-moments-")
    failures, runs, modes = [], 0, {}
    try:
        card_file, backup = os.path.join(d, "UV0.VKT"), os.path.join(d, "UV0.BAK")
        start = bytes(extended([("haus%d" % i, "m%d" % i) for i in range(CARDS)]))
        theirs = bytes(extended([("hund%d" % i, "m%d" % i) for i in range(CARDS)]))
        older = bytes(extended([("alt", "old")]))
        versions = {"start": hashlib.sha256(start).hexdigest(), "theirs": hashlib.sha256(theirs).hexdigest(),
                    "older": hashlib.sha256(older).hexdigest()}

        def reset():
            for name in os.listdir(d):
                os.unlink(os.path.join(d, name))
            with open(card_file, "wb") as f:
                f.write(start)
            with open(backup, "wb") as f:
                f.write(older)

        def started():
            return subprocess.Popen([driver, d, "100000"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    text=True)

        # How long one save of the driver takes.
        reset()
        t = time.monotonic()
        subprocess.run([driver, d, "5"], check=True, capture_output=True)
        duration = (time.monotonic() - t) / 5

        deadline = time.monotonic() + seconds
        while runs < max_runs and time.monotonic() < deadline:
            reset()
            mode = rng.choice(("kill", "other", "term", "term-then-kill"))
            modes[mode] = modes.get(mode, 0) + 1
            p = started()
            time.sleep(rng.uniform(0, duration * 6))
            if mode == "other":
                # Another program puts its own version in place, as a synchroniser does.
                with open(os.path.join(d, "their.tmp"), "wb") as f:
                    f.write(theirs)
                os.rename(os.path.join(d, "their.tmp"), card_file)
                time.sleep(rng.uniform(0, duration * 3))
            if mode.startswith("term"):
                p.send_signal(signal.SIGTERM)
                if mode == "term-then-kill":
                    time.sleep(rng.uniform(0, duration * 1.5))
                    p.send_signal(signal.SIGKILL)
            else:
                p.send_signal(signal.SIGKILL)
            out, err = p.communicate()
            what = "run %d (%s, status %s): " % (runs, mode, p.returncode)
            cards = card_count(cli, card_file)
            if cards is None:
                failures.append(what + "the card file does not load whole; " + err)
            # The other program's version, when it came before the run's first save, is the file
            # as that save found it: it becomes the .BAK (and is kept as a copy too).
            allowed = [versions["older"], versions["start"]] + ([versions["theirs"]] if mode == "other" else [])
            if digest(backup) not in allowed:
                failures.append(what + "the .BAK is neither the file before the run nor the one before")
            for name in os.listdir(d):
                if re.fullmatch(r"UV0\.VKT\.changed(\.\d+)?", name) and \
                        digest(os.path.join(d, name)) != versions["theirs"]:
                    failures.append(what + name + " is not the other program's version whole")
            if mode == "term" and p.returncode == -signal.SIGTERM:
                ended = re.search(r"ended (\d+)", out)
                # A signal before the driver took the signals over ends it at once, before it
                # has changed or saved anything.
                if not ended and ("saved" in out or digest(card_file) != versions["start"]):
                    failures.append(what + "the driver did not say that it ended")
                elif ended and cards is not None and cards != CARDS + int(ended.group(1)):
                    failures.append(what + "%d cards on disk, %d added" % (cards, int(ended.group(1))))
            elif mode == "term" and p.returncode != -signal.SIGTERM:
                failures.append(what + "not ended by the signal; " + err)
            runs += 1

        # A clean run after a killed one removes what the killed saves left behind.
        subprocess.run([driver, d, "2"], check=True, capture_output=True)
        left = sorted(n for n in os.listdir(d)
                      if n not in ("UV0.VKT", "UV0.BAK") and not re.fullmatch(r"UV0\.VKT\.changed(\.\d+)?", n)
                      # a copy cut short stays hidden until that copy is made again
                      and not re.fullmatch(r"\.UV0\.VKT\.changed(\.\d+)?\.new", n))
        if left:
            failures.append("left behind after a clean save: " + ", ".join(left))
    finally:
        shutil.rmtree(d, ignore_errors=True)
    print("save moments: %s" % ", ".join("%s %d" % m for m in sorted(modes.items())))
    return runs, failures


if __name__ == "__main__":
    sys.exit(main())
