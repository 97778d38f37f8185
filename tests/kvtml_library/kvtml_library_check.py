#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Vocanto's KVTML files against KDE's own library (libkeduvocdocument).

    kvtml_library_check.py VOCANTO_CLI BUILD_DIR

Builds the small program of this folder apart from Vocanto (it links Qt 5), then:
  * the library writes a file; `vocanto-cli import` takes it (identifiers 1 and 0), and every
    card has the texts, the note and, for each direction, the compartment and due day of the
    grade and date the library wrote;
  * `vocanto-cli export --format kvtml` writes those cards; the library reads every entry, text,
    comment, grade and date back;
  * that file imported again gives the same cards.
Exit status 77 (skipped) when the library is not installed.
"""
import datetime
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TODAY = datetime.date(2026, 12, 22)
CYCLES = [0, 1, 3, 7, 14, 0]  # the defaults, no lexo.ini beside the card file
JULIAN_2000 = 2451545

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL ' + what)


def day_number(date):
    return JULIAN_2000 + (date - datetime.date(2000, 1, 1)).days


def date_of(day):
    return datetime.date(2000, 1, 1) + datetime.timedelta(days=day - JULIAN_2000)


def progress(grade, date):
    """(compartment number, due day) of a grade and its date, as Vocanto maps them."""
    compartment = max(0, min(grade, 5))
    if compartment == 0 or date is None:
        return compartment, day_number(TODAY)
    return compartment, max(day_number(date) + CYCLES[compartment], day_number(TODAY))


def run(args, **kw):
    return subprocess.run(args, capture_output=True, check=False, **kw)


def cards_of(cli, card_file):
    shown = run([cli, 'show', card_file, '--today', TODAY.isoformat()])
    assert shown.returncode == 0, shown.stderr
    cards = {}
    for line in shown.stdout.decode('cp1252').splitlines():
        fields = line.split('\t')
        if fields[0] == 'card':
            cards[fields[1]] = fields[2:]
    return cards


def library_read(program, file):
    read = run([program, 'read', file])
    check(read.returncode == 0, 'the library reads %s: %s' % (file, read.stderr))
    entries, identifiers = [], {}
    for line in read.stdout.decode('utf-8').splitlines():
        fields = line.split('\t')
        if fields[0] == 'identifier':
            identifiers[int(fields[1])] = fields[2:]
        elif fields[0] == 'entry':
            entries.append({})
        elif fields[0] == 'translation':
            entries[-1][int(fields[1])] = fields[2:]
    return identifiers, entries


def main():
    cli, build = sys.argv[1], sys.argv[2]
    if not os.path.exists('/usr/include/libkeduvocdocument/keduvocdocument.h'):
        print('libkeduvocdocument-dev is not installed: skipped')
        return 77
    for step in (['cmake', '-S', HERE, '-B', build], ['cmake', '--build', build]):
        made = run(step)
        if made.returncode != 0:
            print(made.stdout.decode(errors='replace'), made.stderr.decode(errors='replace'))
            return 1
    program = os.path.join(build, 'kvtml_library_check')
    os.environ.setdefault('QT_QPA_PLATFORM', 'offscreen')

    with tempfile.TemporaryDirectory() as tmp:
        written = os.path.join(tmp, 'library.kvtml')
        check(run([program, 'write', written]).returncode == 0, 'the library writes a file')
        # What the library's program writes: English (0) and German (1), the comment on German.
        words = [  # english, german, comment, english grade and date, german grade and date
            ('dog', 'Hund', 'a pet', 3, datetime.date(2026, 12, 20), 0, None),
            ('cat & mouse', 'Katze <und> Maus', '', 1, datetime.date(2026, 12, 21),
             7, datetime.date(2026, 12, 1)),
            ('oak', 'Eiche', 'Quercus', 0, None, 2, datetime.date(2026, 12, 22)),
            ('street', 'Stra\u00dfe', '', 5, datetime.date(2026, 11, 30),
             5, datetime.date(2026, 12, 10)),
        ]
        cards = os.path.join(tmp, 'UV0.VKT')
        imported = run([cli, 'import', cards, written, '--mother', '1', '--foreign', '0',
                        '--today', TODAY.isoformat()])
        check(imported.returncode == 0 and b'read 4\nrejected 0\n' in imported.stdout,
              'vocanto-cli imports the library\'s file: %s %s' % (imported.stdout,
                                                                  imported.stderr))
        held = cards_of(cli, cards)
        for english, german, comment, eg, ed, gg, gd in words:
            card = held.get(english)
            check(card is not None, 'a card for %s' % english)
            if card is None:
                continue
            foreign = progress(eg, ed)   # English asked: the foreign-language direction
            mother = progress(gg, gd)    # German asked: the mother-tongue direction
            expected = [german, comment, str(foreign[0]), '0', str(foreign[1]),
                        str(6 + mother[0]), '0', str(mother[1])]
            check(card == expected, '%s: %s, expected %s' % (english, card, expected))

        exported = os.path.join(tmp, 'vocanto.kvtml')
        out = run([cli, 'export', cards, exported, '--today', TODAY.isoformat()])
        check(out.returncode == 0, 'vocanto-cli exports KVTML: %s' % out.stderr)
        identifiers, entries = library_read(program, exported)
        check(sorted(identifiers) == [0, 1], 'two identifiers: %s' % identifiers)
        check(len(entries) == len(held), 'the library finds %d entries of %d' %
              (len(entries), len(held)))
        for entry in entries:
            mother, foreign = entry.get(0), entry.get(1)
            check(mother is not None and foreign is not None, 'both translations: %s' % entry)
            if mother is None or foreign is None:
                continue
            card = held.get(foreign[0])
            check(card is not None, 'the entry %s is a card' % foreign[0])
            if card is None:
                continue
            check(mother[0] == card[0], '%s: mother text %s' % (foreign[0], mother[0]))
            check(mother[1] == card[1], '%s: comment %s' % (foreign[0], mother[1]))
            check(foreign[1] == '', '%s: no comment on the foreign text' % foreign[0])
            for translation, compartment, due in ((foreign, int(card[2]), int(card[4])),
                                                  (mother, int(card[5]) - 6, int(card[7]))):
                check(translation[2] == str(compartment),
                      '%s: grade %s for compartment %d' % (foreign[0], translation[2], compartment))
                if compartment > 0:
                    practised = date_of(due - CYCLES[compartment]).isoformat()
                    check(translation[3] == practised, '%s: date %s, expected %s' %
                          (foreign[0], translation[3], practised))

        again = os.path.join(tmp, 'AGAIN.VKT')
        back = run([cli, 'import', again, exported, '--mother', '0', '--foreign', '1',
                    '--today', TODAY.isoformat()])
        check(back.returncode == 0, 'vocanto-cli imports its own export: %s' % back.stderr)
        check(cards_of(cli, again) == held, 'written and read back: the same cards')

    print('%d failed' % len(failures) if failures else 'all passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
