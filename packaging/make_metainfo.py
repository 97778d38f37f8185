#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the AppStream metainfo: the template with its releases taken from the changelog.

    make_metainfo.py TEMPLATE CHANGELOG OUT

Each entry of the (Debian format) changelog becomes one <release>, newest first, with its
date and its items as the release's description, where @RELEASES@ stands in the template.
"""

import email.utils
import re
import sys
from xml.sax.saxutils import escape


def entries(changelog):
    """(version, date, [item, ...]) for each entry, in the changelog's order (newest first)."""
    found = []
    item = None
    for line in changelog.splitlines():
        head = re.match(r"^\S+ \(([^)]+)\) ", line)
        if head:
            found.append([head.group(1), None, []])
            item = None
        elif line.startswith(" -- ") and found:
            stamp = line.split(">", 1)[1].strip()
            found[-1][1] = email.utils.parsedate_to_datetime(stamp).date().isoformat()
        elif line.startswith("  * ") and found:
            item = line[4:].strip()
            found[-1][2].append(item)
        elif line.startswith("    ") and item is not None:
            found[-1][2][-1] += " " + line.strip()
    for version, date, _ in found:
        if date is None:
            sys.exit("make_metainfo: the entry of %s has no date line" % version)
    return found


def main():
    template_file, changelog_file, out_file = sys.argv[1:4]
    with open(changelog_file, encoding="utf-8") as f:
        releases = entries(f.read())
    if not releases:
        sys.exit("make_metainfo: no entry in %s" % changelog_file)
    parts = []
    for version, date, items in releases:
        parts.append('    <release version="%s" date="%s">' % (escape(version), date))
        if items:
            parts.append("      <description>")
            parts.append("        <ul>")
            parts += ["          <li>%s</li>" % escape(item) for item in items]
            parts.append("        </ul>")
            parts.append("      </description>")
        parts.append("    </release>")
    with open(template_file, encoding="utf-8") as f:
        text = f.read()
    if "@RELEASES@" not in text:
        sys.exit("make_metainfo: %s has no @RELEASES@" % template_file)
    with open(out_file, "w", encoding="utf-8") as f:
        f.write(text.replace("@RELEASES@", "\n".join(parts)))


if __name__ == "__main__":
    main()
