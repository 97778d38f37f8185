#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a manual page from sections of the README, so that the two never tell different things.

    make_man_page.py README CHANGELOG OUT --name NAME --summary TEXT --section TITLE...
                     [--see-also PAGE...]

The first section (the one named as the program) gives the SYNOPSIS (its first indented block)
and the DESCRIPTION; its "### Exit status" and "### Options" become sections of their own, its
other "###" subsections subsections. Each further section comes under its title in capitals.
The version and the date are those of the changelog's newest entry.

The README's Markdown is of a small kind, and only that is understood: paragraphs, indented
blocks, bullet lists (two levels), tables and `code`.
"""

import argparse
import email.utils
import re
import sys

OWN_SECTIONS = {"exit status", "options", "files", "environment"}


def sections(readme):
    """{title: [lines]} for each "## title" of the README."""
    found = {}
    current = None
    for line in readme.splitlines():
        if line.startswith("## "):
            current = line[3:].strip()
            found[current] = []
        elif current is not None:
            found[current].append(line.rstrip())
    return found


def escape(text):
    return text.replace("\\", "\\e")


def inline(text):
    """Roff for one paragraph's text: `code` in bold (its hyphens as minus signs)."""
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for part in parts:
        if len(part) >= 2 and part.startswith("`") and part.endswith("`"):
            out.append("\\fB" + escape(part[1:-1]).replace("-", "\\-") + "\\fR")
        else:
            out.append(escape(part))
    line = "".join(out).strip()
    if line.startswith(".") or line.startswith("'"):
        line = "\\&" + line
    return line


def literal(line):
    line = escape(line).replace("-", "\\-")
    if line.startswith(".") or line.startswith("'"):
        line = "\\&" + line
    return line


def blocks(lines):
    """The blocks of a section: (kind, payload), kind one of heading, paragraph, code, item, row."""
    out = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        if line.startswith("### "):
            out.append(("heading", line[4:].strip()))
            i += 1
        elif line.startswith("    ") and (i == 0 or not lines[i - 1].strip()):
            code = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                code.append(lines[i][4:])
                i += 1
            while code and not code[-1].strip():
                code.pop()
            out.append(("code", code))
        elif re.match(r"^ {0,2}- ", line):
            level = 1 if line.startswith("  ") else 0
            text = [line.strip()[2:]]
            i += 1
            while (i < len(lines) and lines[i].strip() and not re.match(r"^ {0,2}- ", lines[i])
                   and not lines[i].startswith("### ")):
                text.append(lines[i].strip())
                i += 1
            out.append(("item", (level, " ".join(text))))
        elif line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if not all(re.fullmatch(r":?-+:?", c) for c in cells):
                out.append(("row", cells))
            i += 1
        else:
            text = []
            while (i < len(lines) and lines[i].strip() and not lines[i].startswith("### ")
                   and not re.match(r"^ {0,2}- ", lines[i]) and not lines[i].startswith("|")):
                text.append(lines[i].strip())
                i += 1
            out.append(("paragraph", " ".join(text)))
    return out


def render(found, first, out):
    """Roff for the blocks of one section."""
    list_level = -1
    header_row = False
    for kind, payload in found:
        if kind != "item" and list_level >= 1:
            out.append(".RE")
        if kind != "item":
            list_level = -1
        if kind != "row":
            header_row = False
        if kind == "heading":
            if first and payload.lower() in OWN_SECTIONS:
                out.append('.SH "%s"' % payload.upper())
            else:
                out.append('.SS "%s"' % payload)
        elif kind == "paragraph":
            out += [".PP", inline(payload)]
        elif kind == "code":
            out += [".PP", ".RS 4", ".nf"] + [literal(line) for line in payload] + [".fi", ".RE"]
        elif kind == "item":
            level, text = payload
            if level == 1 and list_level < 1:
                out.append(".RS 2")
            elif level == 0 and list_level >= 1:
                out.append(".RE")
            list_level = level
            out += [".IP \\(bu 2", inline(text)]
        elif kind == "row":
            if not header_row:
                header_row = True  # the table's head names the columns
                continue
            out += [".TP", inline(payload[0]), inline("; ".join(payload[1:]))]
    if list_level >= 1:
        out.append(".RE")


def newest_entry(changelog):
    version = re.search(r"^\S+ \(([^)]+)\) ", changelog, re.M).group(1)
    stamp = re.search(r"^ -- .*?>  (.*)$", changelog, re.M).group(1)
    return version, email.utils.parsedate_to_datetime(stamp).date().isoformat()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("readme")
    parser.add_argument("changelog")
    parser.add_argument("out")
    parser.add_argument("--name", required=True)
    parser.add_argument("--summary", required=True)
    parser.add_argument("--section", action="append", required=True)
    parser.add_argument("--see-also", action="append", default=[])
    args = parser.parse_args()
    with open(args.readme, encoding="utf-8") as f:
        readme = sections(f.read())
    with open(args.changelog, encoding="utf-8") as f:
        version, date = newest_entry(f.read())
    out = ['.\\" Made by packaging/make_man_page.py from README.md: edit that, not this.',
           '.TH %s 1 %s "Vocanto %s" "User Commands"' % (args.name.upper(), date, version),
           ".SH NAME", "%s \\- %s" % (literal(args.name), escape(args.summary))]
    for number, title in enumerate(args.section):
        if title not in readme:
            sys.exit("make_man_page: README.md has no section \"## %s\"" % title)
        found = blocks(readme[title])
        if number == 0:
            if not found or found[0][0] != "code":
                sys.exit("make_man_page: \"## %s\" does not begin with its synopsis" % title)
            out += [".SH SYNOPSIS", ".nf"] + [literal(line) for line in found[0][1]] + [".fi"]
            out.append(".SH DESCRIPTION")
            render(found[1:], True, out)
        else:
            out.append('.SH "%s"' % title.upper())
            render(found, False, out)
    if args.see_also:
        out.append('.SH "SEE ALSO"')
        for k, page in enumerate(args.see_also):
            name, section = re.fullmatch(r"(.+)\((\d)\)", page).groups()
            comma = "," if k < len(args.see_also) - 1 else ""
            out.append(".BR %s (%s)%s" % (literal(name), section, comma))
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
