#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cross-check of vocanto-cli's text import and export.

This script carries its own reading of the tab-separated card lines (fields,
line ends, the 255-character limit, blank texts, UTF-8 files converted to the
code page of each text's font) and predicts, for card files and text files
made up here,

  * what `vocanto-cli import CARDFILE TEXTFILE --today DATE` prints and the
    card file (and its .BAK) that it leaves,
  * what `vocanto-cli export CARDFILE TEXTFILE --today DATE [--utf8]` prints
    and the text file that it writes,
  * that an export read back into a new card file gives the same texts.

Card files are encoded, loaded and saved with the model of crosscheck.py
(the card file format is checked there); this script adds the exchange.

Usage:
    python3 exchange_crosscheck.py PATH/TO/vocanto-cli [--seed N] [--cases K]
                                   [--keep DIR] [--only SUBSTRING] [-v]

Standard library only.
"""

import argparse
import datetime
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crosscheck as cc  # noqa: E402

BOM = b'\xef\xbb\xbf'
FIELD_LIMIT = 255
BLANKS = set(b' ,/\t\n')
CHARSET_OFFSET = 23          # in the 60-byte font record
CODE_PAGES = {0: 'cp1252', 204: 'cp1251', 161: 'cp1253', 238: 'cp1250'}


def font_with(charset):
    f = bytearray(cc.DEFAULT_FONT)
    f[CHARSET_OFFSET] = charset
    return bytes(f)


def code_page(font):
    return CODE_PAGES.get(font[CHARSET_OFFSET], 'cp1252')


# ---------------------------------------------------------------------------
# The model of the exchange

def is_blank(text):
    return all(b in BLANKS for b in text)


def encoding_of(data):
    """('utf8', text after the byte order mark) or ('bytes', data)."""
    if data.startswith(BOM):
        return 'utf8', data[len(BOM):]
    try:
        data.decode('utf-8')
    except UnicodeDecodeError:
        return 'bytes', data
    return ('utf8' if any(b >= 0x80 for b in data) else 'bytes'), data


def text_lines(text):
    """The lines of a text file: a line feed ends a line (and a final one adds
    none); a carriage return right before a line feed is no text."""
    if not text:
        return []
    parts = text.split(b'\n')
    lines = [p[:-1] if p.endswith(b'\r') else p for p in parts[:-1]]
    if parts[-1]:
        lines.append(parts[-1])       # the last line, without line feed: kept whole
    return lines


def line_texts(line, utf8, mother_cp, foreign_cp):
    """(mother, foreign, note) as card bytes, or None when the line cannot
    be held (not UTF-8, or a character outside its field's code page)."""
    fields = (line.split(b'\t') + [b'', b''])[:3]
    if not utf8:
        return tuple(f[:FIELD_LIMIT] for f in fields)
    out = []
    for f, cp in zip(fields, (mother_cp, foreign_cp, mother_cp)):
        try:
            out.append(f.decode('utf-8')[:FIELD_LIMIT].encode(cp))
        except (UnicodeDecodeError, UnicodeEncodeError):
            return None
    return tuple(out)


def expect_import(state, data, today):
    """Applies the import to `state`; returns (stdout, cards added)."""
    kind, text = encoding_of(data)
    mother_cp, foreign_cp = code_page(state['font_m']), code_page(state['font_f'])
    out, read, rejected, added = [], 0, 0, 0
    day = cc.jdn(today)
    for number, line in enumerate(text_lines(text), 1):
        read += 1
        texts = line_texts(line, kind == 'utf8', mother_cp, foreign_cp)
        if texts is None or is_blank(texts[0]) or is_blank(texts[1]):
            rejected += 1
            out.append(b'reject %d\n' % number)
            continue
        m, f, note = texts
        state['cards'].insert(0, cc.make_card(f, m, note, 0, 0, day, 6, 0, day))
        state['counters'][0] += 1
        state['counters'][6] += 1
        rec = state['stats']['recs'][0]
        rec[16] = cc.s32(rec[16] + 1)       # new today
        rec[17] = cc.s32(rec[17] + 1)       # total
        added += 1
    out.append(b'read %d\nrejected %d\n' % (read, rejected))
    return b''.join(out), added


def flat(text):
    changed = any(b in b'\t\r\n' for b in text)
    # A line break (CR LF) is one blank, as a lone CR or LF is.
    text = text.replace(b'\r\n', b' ')
    return text.replace(b'\t', b' ').replace(b'\r', b' ').replace(b'\n', b' '), changed


def expect_export(state, utf8):
    """(stdout, bytes of the text file)."""
    mother_cp, foreign_cp = code_page(state['font_m']), code_page(state['font_f'])
    lines, changed = [], 0
    for c in state['cards']:
        texts = []
        for t, cp in ((c['m'], mother_cp), (c['f'], foreign_cp), (c['note'], mother_cp)):
            t, was = flat(t)
            changed += was
            if utf8:
                t = t.decode(cp, errors='replace').replace('\ufffd', '?').encode('utf-8')
            texts.append(t)
        lines.append(b'\t'.join(texts) + b'\r\n')
    out = b'written %d\nchanged %d\n' % (len(state['cards']), changed)
    return out, b''.join(lines)


# ---------------------------------------------------------------------------
# Made-up card files and text files

WORDS = ['Haus', 'house', 'la maison', 'Baum', 'tree', 'un arbre', 'go (went, gone)',
         'to be/to exist', 'x', 'Zeit', 'time, hour']
UMLAUT = ['H\u00e4user', 'M\u00fcller', 'Stra\u00dfe', '\u00c4rger', 'caf\u00e9',
          '\u20ac 5', 'na\u00efve']
CYRILLIC = ['\u0414\u043e\u043c', '\u0434\u0435\u0440\u0435\u0432\u043e', '\u0432\u0440\u0435\u043c\u044f']
GREEK = ['\u03a9\u03bc\u03ad\u03b3\u03b1', '\u03c3\u03c0\u03af\u03c4\u03b9']
ODD = ['\U0001f600', '\u4e2d\u6587', '\u2603']
BLANK = ['', ' ', ' , ', '/', ' ,/ ,']


def rand_field(rng, alphabet):
    r = rng.random()
    if r < 0.08:
        return rng.choice(BLANK)
    if r < 0.12:
        return ''.join(rng.choice(alphabet) for _ in range(rng.randint(250, 400)))
    if r < 0.15:
        return rng.choice(WORDS) + '\r'
    return ' '.join(rng.choice(alphabet) for _ in range(rng.randint(1, 3)))


def rand_utf8_file(rng, n, foreign_alphabet, bom):
    mother = WORDS + UMLAUT + (ODD if rng.random() < 0.3 else [])
    lines = []
    for _ in range(n):
        r = rng.random()
        if r < 0.05:
            lines.append('')
            continue
        fields = [rand_field(rng, mother), rand_field(rng, foreign_alphabet)]
        if rng.random() < 0.6:
            fields.append(rand_field(rng, mother))
        if rng.random() < 0.05:
            fields.append('a fourth field')
        lines.append('\t'.join(fields))
    end = rng.choice(['\n', '\r\n'])
    text = end.join(lines) + (end if rng.random() < 0.7 else '')
    data = text.encode('utf-8')
    if bom:
        data = BOM + data
        if rng.random() < 0.3:
            data += b'bad\t\xc3(\tnot UTF-8\n'      # short fields only: no cut in between
    return data


def rand_byte_file(rng, n):
    """The cards' own 8-bit bytes: anything but tab and line feed in a text."""
    lines = []
    for _ in range(n):
        fields = []
        for _ in range(rng.choice([1, 2, 2, 3, 3, 4])):
            r = rng.random()
            if r < 0.1:
                fields.append(rng.choice([b'', b' ', b' , ', b'/,']))
            elif r < 0.15:
                fields.append(bytes(rng.randint(0x21, 0xFF) for _ in range(rng.randint(254, 600))))
            else:
                fields.append(bytes(rng.choice(b'abcdefgh ,/\r\x80\x81\xe4\xf6\xfc\xdf\xff')
                                    for _ in range(rng.randint(1, 12))))
        lines.append(b'\t'.join(fields))
    end = rng.choice([b'\n', b'\r\n'])
    return end.join(lines) + (end if rng.random() < 0.7 else b'')


def rand_card_text(rng):
    return bytes(rng.choice(b'abcxyz ,/\t\r\n\x80\x81\x8d\x98\xc0\xe4\xf6\xfc\xff')
                 for _ in range(rng.randint(0, 20)))


def card_file(rng, today, n, charset_m, charset_f):
    cards = [('card', cc.make_card(rand_card_text(rng), rand_card_text(rng), rand_card_text(rng),
                                   rng.randint(0, 5), rng.randint(0, 1), cc.jdn(today) - 3,
                                   rng.randint(6, 11), rng.randint(0, 1), cc.jdn(today) + 2))
             for _ in range(n)]
    yesterday = today - datetime.timedelta(days=1)
    model = {'format': 5, 'count': n, 'banner': b'Vocanto', 'user': b'anna',
             'stats': cc.stats_with([today, yesterday] if rng.random() < 0.5 else [yesterday]),
             'font_m': font_with(charset_m), 'font_f': font_with(charset_f), 'cards': cards}
    return cc.bytes_of(model)


class Case:
    def __init__(self, name, today, cards, text, utf8_export=False):
        self.name = name
        self.today = today
        self.cards = cards          # bytes of the card file, None: no card file
        self.text = text            # bytes of the text file to import
        self.utf8_export = utf8_export


def fixed_cases():
    T = datetime.date(2026, 12, 22)
    empty = card_file(random.Random(0), T, 0, 0, 0)
    three = card_file(random.Random(1), T, 3, 0, 0)
    cyr = card_file(random.Random(2), T, 2, 0, 204)
    C = []

    def add(name, text, cards=empty, **kw):
        C.append(Case('fixed/' + name, T, cards, text, **kw))

    add('three fields', b'Haus\thouse\ta note\n')
    add('two fields', b'Haus\thouse\n')
    add('only a mother-tongue text, last line', b'a\tb\nHaus')
    add('commas and spaces only', b'Haus\t , ,\n')
    add('three lines, newest first', b'a\t1\nb\t2\nc\t3\n', cards=three)
    add('empty lines', b'\n\na\tb\n\n')
    add('empty file', b'')
    add('CR LF and a lone CR', b'a\tb\tn\r\nc\r\td\r\r\ne\tf\r')
    add('fields past 255', b'x' * 300 + b'\t' + b'y' * 256 + b'\t' + b'z' * 1000 + b'\n')
    add('UTF-8 without mark', 'H\u00e4user\thouses\t\u20ac\n'.encode())
    add('UTF-8 with mark, ASCII only', BOM + b'a\tb\n')
    add('UTF-8, 255 characters', ('\u00e4' * 300 + '\tb\n').encode())
    add('outside the code page', '\u0414om\thouse\nok\tfine\n'.encode())
    add('Cyrillic foreign font', '\u0414om\t\u0414\u043e\u043c\tH\u00e4\n'.encode(), cards=cyr)
    add('one 8-bit byte spoils UTF-8', 'H\u00e4user\tx\n'.encode() + b'\xe4\tb\n')
    add('byte order mark, bytes no UTF-8', BOM + b'\xe4\tb\nok\tfine\n')
    add('no card file', b'a\tb\n', cards=None)
    add('export of texts with tabs and line breaks', b'', cards=three)
    add('UTF-8 export, Cyrillic', b'', cards=cyr, utf8_export=True)
    add('UTF-8 export, undefined bytes', b'', cards=three, utf8_export=True)
    return C


def random_cases(seed, k):
    C = []
    for i in range(k):
        rng = random.Random(seed * 100003 + i)
        today = datetime.date(2020, 1, 1) + datetime.timedelta(days=rng.randint(0, 3000))
        charset_m = rng.choice([0, 0, 238])
        charset_f = rng.choice([0, 204, 161])
        alphabet = WORDS + {0: UMLAUT, 204: CYRILLIC, 161: GREEK}[charset_f] + UMLAUT[:2]
        n = rng.choice([1, 5, 20, 200])
        r = rng.random()
        if r < 0.35:
            text, kind = rand_utf8_file(rng, n, alphabet, False), 'utf8'
        elif r < 0.6:
            text, kind = rand_utf8_file(rng, n, alphabet, True), 'bom'
        else:
            text, kind = rand_byte_file(rng, n), 'bytes'
        cards = None if rng.random() < 0.15 else card_file(rng, today, rng.choice([0, 3, 12, 120]),
                                                           charset_m, charset_f)
        C.append(Case('random/%d-%s' % (i, kind), today, cards, text, rng.random() < 0.5))
    return C


# ---------------------------------------------------------------------------
# Running the CLI

def run(cli, args):
    p = subprocess.run([cli] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    return p.returncode, p.stdout, p.stderr


def read_or_none(p):
    try:
        with open(p, 'rb') as f:
            return f.read()
    except OSError:
        return None


def write(p, data):
    with open(p, 'wb') as f:
        f.write(data)


def first_diff(exp, got):
    if got is None:
        return 'expected %d bytes, got no file' % len(exp)
    for i, (a, b) in enumerate(zip(exp, got)):
        if a != b:
            return 'first difference at byte %d: expected %r, got %r' % (
                i, exp[max(0, i - 20):i + 20], got[max(0, i - 20):i + 20])
    return 'lengths differ: expected %d, got %d' % (len(exp), len(got))


def start_state(case):
    return cc.new_state() if case.cards is None else cc.load(case.cards, case.today)


def check_case(cli, case, work):
    """A list of (check name, None or failure text)."""
    results = []
    date = case.today.isoformat()
    cards = os.path.join(work, 'user.VKT')
    text = os.path.join(work, 'list.txt')
    if case.cards is not None:
        write(cards, case.cards)
    write(text, case.text)

    # Import into the card file.
    state = start_state(case)
    exp_out, added = expect_import(state, case.text, case.today)
    rc, out, err = run(cli, ['import', cards, text, '--today', date])
    if rc != 0:
        return [('import', 'exit status %d; stderr %r' % (rc, err[:300]))]
    results.append(('import output', None if out == exp_out else first_diff(exp_out, out)))
    got = read_or_none(cards)
    if added:
        exp_file = cc.render_save(state)
        results.append(('import card file', None if got == exp_file else first_diff(exp_file, got)))
        if case.cards is not None:
            bak = read_or_none(cc.backup_name(cards))
            results.append(('import backup', None if bak == case.cards
                            else first_diff(case.cards, bak)))
    else:
        results.append(('import card file unchanged', None if got == case.cards
                        else 'the card file changed without a card added'))
    if got is None:
        return results

    # Export the card file as it is now, as the program loads it.
    state = cc.load(got, case.today)
    exp_out, exp_text = expect_export(state, case.utf8_export)
    exported = os.path.join(work, 'export.txt')
    args = ['export', cards, exported, '--today', date] + (['--utf8'] if case.utf8_export else [])
    rc, out, err = run(cli, args)
    if rc != 0:
        results.append(('export', 'exit status %d; stderr %r' % (rc, err[:300])))
        return results
    results.append(('export output', None if out == exp_out else first_diff(exp_out, out)))
    got_text = read_or_none(exported)
    results.append(('export file', None if got_text == exp_text else first_diff(exp_text, got_text)))
    if got_text is None:
        return results

    # The export read back into a new user with the same fonts gives the same texts, for every
    # card whose texts an export keeps whole.
    other = os.path.join(work, 'other.VKT')
    model = {'format': 5, 'count': 0, 'font_m': state['font_m'], 'font_f': state['font_f']}
    write(other, cc.bytes_of(model))
    rc, out, err = run(cli, ['import', other, exported, '--today', date])
    if rc != 0:
        results.append(('re-import', 'exit status %d; stderr %r' % (rc, err[:300])))
        return results
    back = read_or_none(other)
    again = cc.load(back, case.today) if back is not None else cc.new_state()
    mother_cp, foreign_cp = code_page(state['font_m']), code_page(state['font_f'])

    def kept(c):
        if is_blank(c['m']) or is_blank(c['f']):
            return False
        for t, cp in ((c['m'], mother_cp), (c['f'], foreign_cp), (c['note'], mother_cp)):
            if len(t) > FIELD_LIMIT or any(b in b'\t\r\n' for b in t):
                return False
            try:
                t.decode(cp)
            except UnicodeDecodeError:
                return False
        return True

    want = sorted((c['m'], c['f'], c['note']) for c in state['cards'] if kept(c))
    have = sorted((c['m'], c['f'], c['note']) for c in again['cards'])
    missing = [t for t in want if t not in have]
    results.append(('round trip', None if not missing else
                    '%d of %d texts not read back, first %r' % (len(missing), len(want),
                                                                missing[0])))
    return results


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('cli')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--cases', type=int, default=120)
    ap.add_argument('--keep', help='directory to keep the files of failing cases')
    ap.add_argument('--only', help='run only cases whose name contains this')
    ap.add_argument('-v', '--verbose', action='store_true')
    a = ap.parse_args()
    cli = os.path.abspath(a.cli)
    cases = fixed_cases() + random_cases(a.seed, a.cases)
    if a.only:
        cases = [c for c in cases if a.only in c.name]
    failed = 0
    for case in cases:
        work = tempfile.mkdtemp(prefix='vkex')
        try:
            try:
                results = check_case(cli, case, work)
            except cc.Ambiguous as e:
                results = [('model', 'the loading rules do not settle this file: %s' % e)]
            bad = [(n, r) for n, r in results if r]
            if bad:
                failed += 1
                for n, r in bad:
                    print('FAIL %s: %s: %s' % (case.name, n, r))
                if a.keep:
                    dst = os.path.join(a.keep, case.name.replace('/', '_'))
                    shutil.copytree(work, dst, dirs_exist_ok=True)
            elif a.verbose:
                print('ok   %s' % case.name)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    print('%d of %d cases passed' % (len(cases) - failed, len(cases)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
