#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fault sweep: runs `vocanto-cli resave` and `vocanto-cli train` with the fault library
preloaded, making the n-th open, read, write, fsync, rename, link, unlink or lstat fail, once
and from then on, for every n the command reaches. After each run the command has either done
its whole work (status 0: the card file holds the new contents and its .BAK the previous ones)
or said that it failed (status 1) and left the card file and its .BAK as they were. No run may
crash or leave temporary files behind (unless removing them was what failed).

usage: fault_sweep.py VOCANTO_CLI FAULT_LIBRARY
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fuzz"))
from make_seeds import extended  # noqa: E402  (card files of the current layout)

KINDS = ["open", "read", "write", "fsync", "rename", "link", "unlink", "lstat"]
KEPT = {".vocanto.lock"}

GOOD_IN = bytes(extended([("la casa", "das Haus"), ("el perro", "der Hund"), ("(to) go", "gehen")]))
PREVIOUS = bytes(extended([("w%d" % i, "m%d" % i) for i in range(9)]))
OLDER = bytes(extended([("old", "alt")]))
SETTINGS = b"[State]\nLastUser=0\n[User0]\nName=Anna\nVoc=UV0.VKT\n"


class Scenario:
    def __init__(self, name, files, args, card_file, stdin=b""):
        self.name, self.files, self.args, self.card_file, self.stdin = name, files, args, card_file, stdin

    def setup(self, root):
        d = tempfile.mkdtemp(dir=root)
        for name, data in self.files.items():
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)
        return d

    def run(self, cli, shim, d, env_extra):
        env = dict(os.environ, LD_PRELOAD=shim, **env_extra)
        args = [a.replace("{dir}", d) for a in self.args]
        p = subprocess.run([cli] + args, input=self.stdin, capture_output=True, env=env, timeout=60)
        return p


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def backup_of(path):
    return os.path.splitext(path)[0] + ".BAK"


def scenarios():
    resave = Scenario("resave", {"IN.VKT": GOOD_IN, "OUT.VKT": PREVIOUS, "OUT.BAK": OLDER},
                      ["resave", "{dir}/IN.VKT", "{dir}/OUT.VKT", "--today", "2026-12-22", "--user", "Anna"],
                      "OUT.VKT")
    train = Scenario("train", {"lexo.ini": SETTINGS, "UV0.VKT": PREVIOUS, "UV0.BAK": OLDER},
                     ["train", "--data", "{dir}", "--written", "--today", "2026-12-22", "--porcelain"],
                     "UV0.VKT", stdin=b"wrong\n" * 40)
    return [resave, train]


def check(s, d, proc, expected_new, label):
    problems = []
    if proc.returncode not in (0, 1):
        problems.append("status %d" % proc.returncode)
    card = read(os.path.join(d, s.card_file))
    bak = read(backup_of(os.path.join(d, s.card_file)))
    if proc.returncode == 0:
        if card != expected_new or bak != s.files[s.card_file]:
            problems.append("status 0, but the card file or its .BAK does not hold the saved versions")
    elif card != s.files[s.card_file] or bak != s.files[os.path.splitext(s.card_file)[0] + ".BAK"]:
        problems.append("status %d, but the card file or its .BAK changed" % proc.returncode)
    if not label.startswith("unlink"):
        extra = [n for n in os.listdir(d) if n not in s.files and n not in KEPT
                 and ".damaged" not in n and ".kept" not in n]
        if extra:
            problems.append("left behind: %s" % ", ".join(sorted(extra)))
    if problems:
        return "%s %s: %s\n  stderr: %s" % (s.name, label, "; ".join(problems),
                                            proc.stderr.decode(errors="replace").strip())
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, shim = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    root = tempfile.mkdtemp(prefix="vocanto-fault-")
    failures, runs = [], 0
    try:
        for s in scenarios():
            d = s.setup(root)
            counts_file = os.path.join(root, s.name + ".counts")
            clean = s.run(cli, shim, d, {"VOCANTO_FAULT_COUNTS": counts_file})
            if clean.returncode != 0:
                failures.append("%s without a fault: status %d: %s" % (s.name, clean.returncode, clean.stderr.decode()))
                continue
            expected_new = read(os.path.join(d, s.card_file))
            if expected_new == s.files[s.card_file]:
                failures.append("%s without a fault saved nothing" % s.name)
                continue
            with open(counts_file) as f:
                counts = {k: int(n) for k, n in (line.split() for line in f)}
            jobs = [(kind, n, mode) for kind in KINDS for n in range(1, counts.get(kind, 0) + 1)
                    for mode in ("once", "always")]

            def one(job):
                kind, n, mode = job
                d = s.setup(root)
                proc = s.run(cli, shim, d, {"VOCANTO_FAULT_OP": kind, "VOCANTO_FAULT_AT": str(n),
                                            "VOCANTO_FAULT_MODE": mode})
                problem = check(s, d, proc, expected_new, "%s #%d %s" % (kind, n, mode))
                shutil.rmtree(d, ignore_errors=True)
                return problem

            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                for problem in pool.map(one, jobs):
                    runs += 1
                    if problem:
                        failures.append(problem)
            print("%s: %s" % (s.name, ", ".join("%s %d" % (k, counts.get(k, 0)) for k in KINDS)))
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for f in failures:
        print("FAIL " + f)
    print("%d runs with a fault, %d failed" % (runs, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
