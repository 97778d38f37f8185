#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks each shipped translation as the build brought it up to the message template.

Fails on a message left untranslated or fuzzy (a new text of the sources comes into the
merged catalog untranslated), on msgfmt's own checks, on a translation that drops or adds a
placeholder (%1 .. %9, "{name}") or an access key (one "&"), and on a text of the core that Windows-1252,
the code page of the core's messages, cannot hold.

usage: translations_check.py MSGFMT MERGED_PO...
"""
import re
import subprocess
import sys


def unquote(lines):
    return "".join(
        bytes(m, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
        for m in re.findall(r'"((?:[^"\\]|\\.)*)"', lines))


def entries(text):
    for block in text.split("\n\n"):
        refs = " ".join(l[3:] for l in block.splitlines() if l.startswith("#: "))
        body = "\n".join(l for l in block.splitlines() if not l.startswith("#"))
        ids = re.search(r'^msgid ((?:".*"\n?)+)', body, re.M)
        if not ids:
            continue
        msgid = unquote(ids.group(1))
        if not msgid:
            continue
        plural = re.search(r'^msgid_plural ((?:".*"\n?)+)', body, re.M)
        strs = [unquote(m) for m in re.findall(r'^msgstr(?:\[\d\])? ((?:".*"\n?)+)', body, re.M)]
        yield refs, msgid, unquote(plural.group(1)) if plural else None, strs


def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]|\{[a-z_]+\}", text)))


def access_keys(text):
    # An access key is a "&" before a letter; "&&" is a plain "&", " & " is no key.
    return len(re.findall(r"&(?=\w)", text.replace("&&", "")))


def main():
    msgfmt, files = sys.argv[1], sys.argv[2:]
    faults = []
    for po in files:
        run = subprocess.run([msgfmt, "--check", "--statistics", "-o", "/dev/null", po],
                             capture_output=True, text=True)
        report = run.stderr.strip()
        print(f"{po}: {report.splitlines()[-1] if report else ''}")
        if run.returncode != 0 or "untranslated" in report or "fuzzy" in report:
            faults.append(f"{po}: {report}")
        with open(po, encoding="utf-8") as f:
            text = f.read()
        if re.search(r"^#,.*fuzzy", text.split("\n\n", 1)[1], re.M):
            faults.append(f"{po}: a fuzzy message")
        for refs, msgid, plural, strs in entries(text):
            for k, translated in enumerate(strs):
                if not translated:
                    faults.append(f"{po}: untranslated: {msgid!r}")
                    continue
                source = plural if plural and k > 0 else msgid
                # A plural form may leave the count out ("one card"); the others keep them.
                wanted = placeholders(source)
                if placeholders(translated) != wanted and not (plural and wanted == ["%1"]):
                    faults.append(f"{po}: placeholders of {msgid!r}: {translated!r}")
                if access_keys(source) != access_keys(translated):
                    faults.append(f"{po}: access key of {msgid!r}: {translated!r}")
                core = any(not r.startswith(("src/ui/", "src/cli/")) for r in refs.split())
                if core:
                    try:
                        translated.encode("cp1252")
                    except UnicodeEncodeError:
                        faults.append(f"{po}: not Windows-1252 (a text of the core): {translated!r}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
