#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Kill test: `vocanto-cli resave` of a card file of 100,000 cards, killed (SIGKILL) at random
moments, again and again. After each kill the card file and its .BAK are what they were before
the run, or the .BAK already holds the card file's previous version, or the save is complete:
the card file holds the new version and the .BAK the previous one. Never a partial file, never
a missing one. A last clean save must leave no temporary files behind.

usage: kill_test.py VOCANTO_CLI [--runs N] [--seconds S] [--seed N]
"""
import argparse
import hashlib
import os
import random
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
    for f in failures:
        print("FAIL " + f)
    print("%d killed saves (seed %d), %d failed" % (runs, seed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
