#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Vocanto's file types as a file manager sees them, from the installed definitions.

The installed shared-mime-info definitions and desktop entry are put into a temporary XDG
data directory (before the system's); then `xdg-mime` must call card files and dictionaries
Vocanto's, under their usual names and under others, text files text, name Vocanto as the
program that opens dictionaries and word lists, and find the icons of both types.

Usage:
    python3 file_types.py --install BUILD-DIRECTORY     (installs it into a temporary place)
    python3 file_types.py --root PREFIX                 (an installed tree: PREFIX/share/...)
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

DESKTOP_ID = "com.aldervane.vocanto.desktop"
CARDS = "application/x-vocanto-cards"
DICTIONARY = "application/x-vocanto-dictionary"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL", what)


def main():
    parser = argparse.ArgumentParser()
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--install")
    where.add_argument("--root")
    args = parser.parse_args()
    temp = tempfile.mkdtemp(prefix="vocanto-file-types-")
    try:
        if args.install:
            subprocess.run(["cmake", "--install", args.install, "--prefix",
                            os.path.join(temp, "usr")], check=True, stdout=subprocess.DEVNULL)
            root = os.path.join(temp, "usr")
        else:
            root = os.path.abspath(args.root)
        run(root, temp)
    finally:
        shutil.rmtree(temp, ignore_errors=True)
    print("%d passed, %d failed" % (0 if failures else 1, len(failures)))
    return 1 if failures else 0


def run(root, temp):
    share = os.path.join(temp, "xdg")
    os.makedirs(os.path.join(share, "mime", "packages"))
    os.makedirs(os.path.join(share, "applications"))
    definitions = glob.glob(os.path.join(root, "share", "mime", "packages", "*.xml"))
    check(len(definitions) == 1, "the installed MIME definitions: %r" % definitions)
    for definition in definitions:
        shutil.copy(definition, os.path.join(share, "mime", "packages"))
    shutil.copy(os.path.join(root, "share", "applications", DESKTOP_ID),
                os.path.join(share, "applications"))
    subprocess.run(["update-mime-database", os.path.join(share, "mime")], check=True,
                   capture_output=True)
    subprocess.run(["update-desktop-database", os.path.join(share, "applications")], check=True)
    environment = dict(os.environ, XDG_DATA_DIRS=share + ":/usr/share",
                       XDG_DATA_HOME=os.path.join(temp, "home-data"),
                       XDG_CONFIG_HOME=os.path.join(temp, "home-config"))
    environment.pop("XDG_CURRENT_DESKTOP", None)
    environment.pop("DESKTOP_SESSION", None)

    # The samples: the installed dictionary, and a card file made by the installed command.
    samples = os.path.join(temp, "samples")
    os.makedirs(samples)
    dictionary = os.path.join(root, "share", "vocanto", "dictionaries", "EN_DE.DIC")
    shutil.copy(dictionary, os.path.join(samples, "EN_DE.DIC"))
    shutil.copy(dictionary, os.path.join(samples, "english-german"))
    words = os.path.join(samples, "words.txt")
    with open(words, "w") as f:
        f.write("Haus\thouse\tder\nBaum\ttree\n")
    shutil.copy(words, os.path.join(samples, "words.tsv"))
    made = subprocess.run([os.path.join(root, "bin", "vocanto-cli"), "import",
                           os.path.join(samples, "UV0.VKT"), words], capture_output=True, text=True)
    check(made.returncode == 0, "vocanto-cli import: %s" % made.stderr)
    shutil.copy(os.path.join(samples, "UV0.VKT"), os.path.join(samples, "cards"))
    shutil.copy(os.path.join(samples, "UV0.VKT"), os.path.join(samples, "UV100.vkt"))

    # The generic lookup (shared-mime-info's rules: strong magic, then the name) and GNOME's.
    expected = [
        ("EN_DE.DIC", DICTIONARY),
        ("english-german", DICTIONARY),  # no extension: by its bytes
        ("UV0.VKT", CARDS),
        ("UV100.vkt", CARDS),
        ("cards", CARDS),
        ("words.txt", "text/plain"),
        ("words.tsv", "text/tab-separated-values"),
    ]
    for name, mime_type in expected:
        for desktop in (None, "GNOME"):
            env = dict(environment)
            if desktop:
                env["XDG_CURRENT_DESKTOP"] = desktop
            found = subprocess.run(["xdg-mime", "query", "filetype", os.path.join(samples, name)],
                                   capture_output=True, text=True, env=env).stdout.strip()
            check(found == mime_type, "%s (%s): %r, not %s" % (name, desktop or "generic", found,
                                                               mime_type))

    for mime_type in (DICTIONARY, "text/tab-separated-values"):
        found = subprocess.run(["xdg-mime", "query", "default", mime_type], capture_output=True,
                               text=True, env=environment).stdout.strip()
        check(found == DESKTOP_ID, "the program for %s: %r" % (mime_type, found))

    # Each type's icon, as the database names it, in the installed theme.
    with open(os.path.join(share, "mime", "icons")) as f:
        icons = dict(line.strip().split(":", 1) for line in f if ":" in line)
    for mime_type in (CARDS, DICTIONARY):
        icon = icons.get(mime_type)
        check(icon is not None, "%s has no icon" % mime_type)
        for size in ("scalable", "16x16", "48x48", "256x256"):
            suffix = ".svg" if size == "scalable" else ".png"
            path = os.path.join(root, "share", "icons", "hicolor", size, "mimetypes",
                                "%s%s" % (icon, suffix))
            check(os.path.isfile(path), "no icon %s" % path)


if __name__ == "__main__":
    sys.exit(main())
