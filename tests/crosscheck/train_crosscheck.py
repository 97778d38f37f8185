#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cross-check of one training run of vocanto-cli against a model of its own.

Each case builds a data directory: lexo.ini (the current user, odd cycle
settings), the current user's card file (written with the card file encoder
of crosscheck.py, format 5 and older formats) and sometimes a days-off file
dates.vkt.  The script then runs

    vocanto-cli train --data DIR --porcelain --today YYYY-MM-DD
                      [--written|--oral] [--language mother|foreign|both]

with answers on standard input and compares

  * standard output, record by record,
  * the exit status,
  * the card file left on disk and its .BAK backup (and the card files of
    the other users, which must stay untouched),

with what the model predicts: start-up (cycle table, current user, days off),
loading the card file, the training-language choice, the picker, the answer
check, the compartment moves and the final save.

The answers of the random cases are chosen while the model runs, from the
text the model expects to be asked, so that right and wrong answers both
occur; the model alone decides the verdict.

Usage:
    python3 train_crosscheck.py PATH/TO/vocanto-cli [--seed N] [--cases K]
                                [--only SUBSTRING] [-v]

Standard library only.
"""

import argparse
import datetime
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crosscheck as cc  # noqa: E402  (card file encoder and loader)

# ---------------------------------------------------------------------------
# Small helpers

INI_NAME = 'lexo.ini'
DAYS_OFF_NAME = 'dates.vkt'
END_OF_DATES = datetime.date(2500, 1, 1)
FAR_FUTURE = 1 << 40           # stands for a date line that is no calendar date


def read_number(text):
    """Decimal integer: leading blanks, optional sign, digits; no digits give 0."""
    i = 0
    while i < len(text) and text[i:i + 1] == b' ':
        i += 1
    sign = 1
    if i < len(text) and text[i:i + 1] in (b'+', b'-'):
        sign = -1 if text[i:i + 1] == b'-' else 1
        i += 1
    j = i
    while j < len(text) and text[j:j + 1].isdigit():
        j += 1
    return sign * int(text[i:j]) if j > i else 0


def answer_pattern(text):
    out = bytearray()
    for ch in text:
        c = bytes([ch])
        if c == b'(':
            out += b' ( '
        elif c == b')':
            out += b' ) '
        elif c == b',':
            out += b' , '
        elif c == b'/':
            out += b' / '
    return bytes(out)


def alternatives(text, expected):
    """Splits a text into its alternatives as the answer check does."""
    alts = [bytearray() for _ in range(80)]
    count = 0
    index = 0
    sep = False
    for pos, ch in enumerate(text):
        if pos >= 1025 or index >= 80:
            break
        c = bytes([ch])
        if c in (b' ', b',', b'(', b')', b'\r', b'\n'):
            sep = True
        elif c == b'/':
            index += 1
        elif expected and c in (b'<', b'>'):
            pass
        else:
            if alts[index] and sep:
                alts[index] += b' '
            alts[index] += c
            sep = False
            count = index + 1
    return [bytes(a) for a in alts[:count]]


def count_unmatched(expected, typed):
    e = alternatives(expected, True)
    t = alternatives(typed, False)
    if not e or not t:
        return 1
    return sum(1 for a in t if a not in e)


def day_number(y, m, d):
    return cc.jdn(datetime.date(y, m, d))


def valid_date(y, m, d):
    try:
        datetime.date(y, m, d)
        return True
    except ValueError:
        return False


# ---------------------------------------------------------------------------
# Settings file

def ini_bytes(sections):
    """sections: list of (name, [(key, value bytes)])."""
    out = bytearray()
    for name, keys in sections:
        out += b'[' + name + b']\n'
        for k, v in keys:
            out += k + b'=' + v + b'\n'
        out += b'\n'
    return bytes(out)


def ini_get(sections, section, key, size):
    """The value as the program reads it, or None when the key counts as absent."""
    for name, keys in sections:
        if name == section:
            for k, v in keys:
                if k == key:
                    if v == b'x':
                        return None
                    return v[:size - 1]
    return None


def load_user_state(sections):
    cycles = [0, 1, 3, 7, 14, 0]
    for k in range(1, 5):
        v = ini_get(sections, b'State', b'CycleF%d' % k, 20)
        if v is not None:
            cycles[k] = read_number(v)
    user = {'name': b'', 'voc': b'', 'flag': 1}
    last = ini_get(sections, b'State', b'LastUser', 20)
    if last is None:
        return cycles, None
    section = b'User' + last
    name = ini_get(sections, section, b'Name', 80)
    if not name:
        return cycles, None
    user['name'] = name
    voc = ini_get(sections, section, b'Voc', 80)
    if voc is not None:
        user['voc'] = voc
    testl = ini_get(sections, section, b'TestL', 80)
    user['flag'] = 1 if testl is None else (0 if read_number(testl) == 0 else 1)
    return cycles, user


# ---------------------------------------------------------------------------
# Days off

def days_off_lines(data):
    lines = data.split(b'\n')
    if lines and lines[-1] == b'':
        lines.pop()
    pieces = []
    for ln in lines:
        if not ln:
            pieces.append(ln)
        for i in range(0, len(ln), 39):
            pieces.append(ln[i:i + 39])
    return pieces


def adjust_cycles(cycles, data, today):
    """Lengthens cycle entries 1..4 by the days-off file content `data`."""
    cyc = list(cycles)
    lines = iter(days_off_lines(data)[1:])

    def next_date():
        for ln in lines:
            if ln.startswith(b'*'):
                continue
            fields = re.split(b':+', ln)
            if len(fields) < 3:
                continue
            y, m, d = (read_number(f) for f in fields[:3])
            if 0 <= y <= 99:
                y += 1900
            if not valid_date(y, m, d):
                return FAR_FUTURE
            return day_number(y, m, d)
        return None

    day, free, off, k = today, 0, 0, 1
    while True:
        d = next_date()
        if d is None:
            if k == 5:
                return cyc
            d = cc.jdn(END_OF_DATES)
        if d < today or d < day:
            continue
        while day <= d:
            if day == d:
                off += 1
            else:
                free += 1
            day += 1
            if k == 5:
                return cyc
            if free >= cyc[k]:
                cyc[k] = free + off
                k += 1


# ---------------------------------------------------------------------------
# Standard input

class Feeder:
    """Supplies answer lines to the model and records the bytes fed to the CLI.

    `choose(kind, card_view)` returns the next raw line (with its line end)
    or None for the end of input."""

    def __init__(self, choose):
        self.choose = choose
        self.raw = bytearray()
        self.done = False

    def line(self, kind, view):
        if self.done:
            return None
        raw = self.choose(kind, view)
        if raw is None:
            self.done = True
            return None
        assert raw.endswith(b'\n') and b'\n' not in raw[:-1]
        self.raw += raw
        text = raw[:-1]
        if text.endswith(b'\r'):
            text = text[:-1]
        return text


def script(lines, trailing=b''):
    """A fixed list of answer lines (without line ends)."""
    it = iter(lines)

    def choose(kind, view):
        try:
            return next(it) + b'\n'
        except StopIteration:
            return None
    choose.trailing = trailing
    return choose


# ---------------------------------------------------------------------------
# The training run

def simulate(case):
    """Runs the model on a case.  Returns (stdin bytes, stdout bytes, exit
    status, {file name: expected bytes or None})."""
    today = cc.jdn(case.today)
    files = dict(case.files)
    expected_files = {n: files.get(n) for n in case.watch()}
    feeder = Feeder(case.choose)
    if not case.data_dir:
        return b'', None, 1, expected_files
    cycles, user = load_user_state(case.ini) if case.ini is not None else (None, None)
    if user is None:
        return b'', b'', 1, expected_files
    if case.dates is not None:
        cycles = adjust_cycles(cycles, case.dates, today)
    voc = user['voc']
    original = files.get(voc) if voc else None
    if original is None:
        st = cc.new_state()
    else:
        st = cc.load(original, case.today)
    cards = st['cards']
    for c in cards:
        c['last'] = 0
    flag = user['flag']
    changed = False
    if case.language is not None:
        st['tlang'], flag = {'mother': (0, 0), 'foreign': (1, 1), 'both': (2, 1)}[case.language]
        changed = True
    kind = case.kind if case.kind is not None else st['lastkind']
    st['lastkind'] = kind
    tlang = st['tlang']

    keys = {1: ('fc', 'ff', 'fd'), 0: ('mc', 'mf', 'md')}
    picker = {'pass': 0, 'alt': 0}

    def due_first(c, d):
        comp, _, due = keys[d]
        v = c[comp]
        if d == 1:
            return v <= 0 or (today >= c[due] and v <= 4)
        return v <= 6 or (today >= c[due] and v <= 10)

    def due_second(c, d):
        comp, _, due = keys[d]
        v = c[comp]
        lo = 0 if d == 1 else 6
        return lo <= v <= lo + 4 and today >= c[due]

    def next_card(restart):
        nonlocal flag
        if restart:
            picker['pass'] = 2
        pos = 0
        while picker['pass'] != 0:
            if pos >= len(cards):
                pos = 0
                picker['pass'] = picker['pass'] - 1 if tlang == 2 else 0
                continue
            c = cards[pos]
            pos += 1
            if picker['pass'] == 2:
                if tlang == 1:
                    d = 1
                elif tlang == 2:
                    d = picker['alt'] % 2
                    picker['alt'] += 1
                else:
                    d = 0
                flag = d
                c['last'] = d
                if due_first(c, d):
                    return c
            elif picker['pass'] == 1:
                d = 1 - c['last']
                if due_second(c, d):
                    flag = d
                    return c
        return None

    recs = st['stats']['recs']

    def count_answer(v, right):
        if v > 5:
            v -= 6
        if v == 0:
            v = 1
        if v > 4:
            return
        recs[0][2 + v] = cc.s32(recs[0][2 + v] + 1)
        if right:
            recs[0][6 + v] = cc.s32(recs[0][6 + v] + 1)

    def record(c, d, right):
        nonlocal changed
        comp, wrong, due = keys[d]
        v = c[comp]
        if d == 0 and v < 6:
            v += 6
        if v in (0, 6):
            v = 1 if d == 1 else 7
            c[comp] = v
        if right:
            c[wrong] = 0
            count_answer(v, True)
            if v not in (5, 11):
                c[comp] = v + 1
        else:
            c[wrong] = 1
            count_answer(v, False)
            c[comp] = 1 if d == 1 else 7
        v = c[comp]
        number = v - 6 if v > 5 else v
        c[due] = (today + cycles[number]) & 0xFFFFFFFF
        changed = True

    out = bytearray()
    restart = True
    while True:
        c = next_card(restart)
        if c is None:
            out += cc.line('end', b'No further cards !!')
            break
        restart = False
        d = flag
        asked = c['f'] if d == 1 else c['m']
        shown = c['m'] if d == 1 else c['f']
        v = c[keys[d][0]]
        number = v - 6 if v > 5 else v
        label = b'New card' if number == 0 else b'Comp. %d' % number
        pattern = answer_pattern(asked) if kind == 0 else b''
        out += cc.line('ask', b'F' if d == 1 else b'M', label, shown, pattern)
        view = {'asked': asked, 'shown': shown, 'card': c, 'dir': d}
        verdict = None
        while verdict is None:
            text = feeder.line(kind, view)
            if text is None:
                break
            if kind == 0:
                verdict = count_unmatched(asked, text) == 0
            elif text == b'y':
                verdict = True
            elif text == b'n':
                verdict = False
        if verdict is None:
            out += cc.line('end', b'stopped')
            break
        record(c, d, verdict)
        out += cc.line('right' if verdict else 'wrong', asked)

    stdin = bytes(feeder.raw)
    if not feeder.done:              # lines after the end of the run stay unread
        stdin += getattr(case.choose, 'trailing', b'')
    if changed:
        saved = save_bytes(st, user['name'])
        expected_files[voc] = saved
        expected_files[backup_of(voc)] = original if original is not None else None
    return stdin, bytes(out), 0, expected_files


def save_bytes(st, user_name):
    """The card file a save writes, with the current user's name as item 4."""
    data = cc.render_save(st)
    pos = 5 + 4 + 4 + 4 + len(st['banner'])
    assert data[pos:pos + 4] == b'\0\0\0\0'
    return data[:pos] + struct.pack('<I', len(user_name)) + user_name + data[pos + 4:]


def backup_of(name):
    stem, _ = os.path.splitext(name.decode('latin-1'))
    return (stem + '.BAK').encode('latin-1')


# ---------------------------------------------------------------------------
# Cases

class Case:
    def __init__(self, name, today, ini, files, dates=None, language=None, kind=None,
                 choose=None, data_dir=True):
        self.name = name
        self.today = today
        self.ini = ini
        self.files = files            # name (bytes) -> content
        self.dates = dates
        self.language = language
        self.kind = kind
        self.choose = choose or script([])
        self.data_dir = data_dir

    def watch(self):
        names = set(self.files)
        for n in list(self.files):
            names.add(backup_of(n))
        if self.ini is not None:
            for sec, keys in self.ini:
                for k, v in keys:
                    if k == b'Voc' and v and v != b'x':
                        names.add(v)
                        names.add(backup_of(v))
        return sorted(names)

    def args(self, data):
        a = ['train', '--data', data, '--porcelain', '--today', self.today.isoformat()]
        if self.kind is not None:
            a.append('--written' if self.kind == 0 else '--oral')
        if self.language is not None:
            a += ['--language', self.language]
        return a


def card(f, m=b'', note=b'', fc=0, ff=0, fd=0, mc=6, mf=0, md=None, r1=b'', r2=b'', r3=b''):
    return cc.make_card(f, m, note, fc, ff, fd, mc, mf, md, r1, r2, r3)


def card_file(cards, fmt=5, tlang=1, lastkind=0, stats=None, banner=b'Vocanto V1.2',
              user=b'someone else', **extra):
    """Encodes cards given in file order."""
    m = {'format': fmt, 'count': len(cards), 'banner': banner, 'user': user,
         'stats': stats if stats is not None else 'empty',
         'tlang': tlang, 'lastkind': lastkind,
         'cards': [('card', c) for c in cards]}
    m.update(extra)
    return cc.enc_file(m).data()


def settings(slot=b'1', name=b'anna', voc=b'UV100.VKT', testl=None, cycles=None,
             others=(), last=None):
    """lexo.ini with one current user; cycles: dict k -> value bytes."""
    state = []
    if last is not False:
        state.append((b'LastUser', slot if last is None else last))
    for k, v in sorted((cycles or {}).items()):
        state.append((b'CycleF%d' % k, v))
    user = []
    if name is not None:
        user.append((b'Name', name))
    if voc is not None:
        user.append((b'Voc', voc))
    if testl is not None:
        user.append((b'TestL', testl))
    secs = [(b'State', state), (b'User' + slot, user)]
    secs += list(others)
    return secs


def answer_by_text(table, default_right=True):
    """Written: answers looked up by the asked text (the asked text itself when
    missing and default_right).  Oral: "y" unless the asked text starts with
    "w"."""
    def choose(kind, view):
        a = view['asked']
        if kind == 1:
            return b'n\n' if a.startswith(b'w') else b'y\n'
        a = table.get(a, a if default_right else b'nope')
        return a.replace(b'\n', b' ').replace(b'\r', b' ') + b'\n'
    return choose


def limited(choose, n, trailing=b''):
    left = [n]

    def f(kind, view):
        if left[0] <= 0:
            return None
        left[0] -= 1
        return choose(kind, view)
    f.trailing = trailing
    return f


def dates_file(today, offsets, title=b'Days off', extra=()):
    lines = [title]
    for o in offsets:
        dd = today + datetime.timedelta(days=o)
        lines.append(b'%d:%d:%d' % (dd.year, dd.month, dd.day))
    lines += list(extra)
    return b'\n'.join(lines) + b'\n'


def fixed_cases():
    T = datetime.date(2024, 3, 14)
    J = cc.jdn(T)
    C = []

    def add(name, files=None, ini=None, **kw):
        C.append(Case('fixed/' + name, kw.pop('today', T),
                      settings() if ini is None else ini, files or {}, **kw))

    # probe deck: every cycle entry shows in a due day of the saved file
    probe = [card(b'right new', b'm1', fc=0, fd=J + 30),
             card(b'wrong new', b'm2', fc=0, fd=J),
             card(b'right two', b'm3', fc=2, fd=J - 1, mc=8, md=J + 9),
             card(b'right three', b'm4', fc=3, fd=J, mc=9, md=J - 2),
             card(b'wrong four', b'm5', fc=4, fd=J - 3, mc=10, md=J)]
    probe_file = {b'UV100.VKT': card_file(probe)}
    right_all = answer_by_text({})

    # no current user, no settings, no data directory
    add('no-user-lastuser-absent', probe_file, settings(last=False))
    add('no-user-empty-name', probe_file, settings(name=b''))
    add('no-user-name-x', probe_file, settings(name=b'x'))
    add('no-user-name-absent', probe_file, settings(name=None))
    add('no-user-slot-without-section', probe_file,
        [(b'State', [(b'LastUser', b'4')]), (b'User1', [(b'Name', b'anna'), (b'Voc', b'UV100.VKT')])])
    C.append(Case('fixed/no-settings-file', T, None, probe_file))
    C.append(Case('fixed/no-data-directory', T, settings(), probe_file, data_dir=False))

    # users and card files
    add('missing-card-file', {}, choose=right_all)
    add('missing-card-file-language-both', {}, language='both', choose=right_all)
    add('voc-absent', probe_file, settings(voc=None), choose=right_all)
    add('voc-x-keeps-empty-name', probe_file, settings(voc=b'x'), choose=right_all)
    add('lastuser-12', {b'UV1200.VKT': card_file(probe), b'UV100.VKT': card_file(probe[:1])},
        settings(slot=b'12', voc=b'UV1200.VKT'), choose=right_all)
    add('other-users-untouched',
        {b'UV100.VKT': card_file(probe[2:]), b'UV0.VKT': card_file(probe),
         b'bert.vkt': card_file(probe[:2])},
        settings(others=[(b'User0', [(b'Name', b'zoe'), (b'Voc', b'UV0.VKT')]),
                         (b'User3', [(b'Name', b'bert'), (b'Voc', b'bert.vkt')])]),
        choose=right_all)
    add('long-user-name-cut', probe_file, settings(name=b'N\xe9' * 42), choose=right_all)
    add('user-name-high-bytes-lowercase-voc', {b'anna.vkt': card_file(probe)},
        settings(name=b'J\xf6rg \xdf\x80\xff', voc=b'anna.vkt'), choose=right_all)

    # direction: TestL, training-language setting, --language
    two = [card(b'Hund', b'dog', fc=0), card(b'Katze', b'cat', fc=1, fd=J, mc=7, md=J)]
    add('testl-0-foreign-setting', {b'UV100.VKT': card_file(two, tlang=1)}, settings(testl=b'0'),
        choose=right_all)
    add('testl-0-mother-setting-oral', {b'UV100.VKT': card_file(two, tlang=0, lastkind=1)},
        settings(testl=b'0'), choose=right_all)
    add('testl-text-both-setting', {b'UV100.VKT': card_file(two, tlang=2)}, settings(testl=b'abc'),
        choose=right_all)
    add('language-mother-over-foreign-file', {b'UV100.VKT': card_file(two, tlang=1)},
        language='mother', choose=right_all)
    add('language-foreign-over-both-file', {b'UV100.VKT': card_file(two, tlang=2)},
        language='foreign', kind=1, choose=right_all)
    add('odd-training-language-3-is-mother', {b'UV100.VKT': card_file(two, tlang=3)},
        choose=right_all)
    add('odd-training-language-minus-1', {b'UV100.VKT': card_file(two, tlang=-1)}, kind=1,
        choose=right_all)
    add('language-both-one-card-twice', {b'UV100.VKT': card_file([card(b'eins', b'one')])},
        language='both', choose=right_all)
    # both languages: the second walk offers the direction not examined
    mixed = [card(b'a1', b'b1', fc=2, fd=J - 1, mc=8, md=J - 1),
             card(b'a2', b'b2', fc=5, fd=0, mc=7, md=J),
             card(b'a3', b'b3', fc=0, fd=J + 5, mc=6, md=J + 5),
             card(b'a4', b'b4', fc=0, fd=J - 2, mc=9, md=J + 1)]
    add('both-languages-second-walk', {b'UV100.VKT': card_file(mixed, tlang=2)},
        choose=answer_by_text({b'b1': b'x'}))
    add('language-mother-nothing-due-still-saved',
        {b'UV100.VKT': card_file([card(b'f', b'm', fc=5, mc=11), card(b'g', b'h', fc=3, fd=J + 1, mc=9,
                                                                       md=J + 2)])},
        language='mother', choose=right_all)

    # kinds
    add('kind-default-oral-from-file', {b'UV100.VKT': card_file(probe, lastkind=1)},
        choose=answer_by_text({}))
    add('kind-written-overrides-file', {b'UV100.VKT': card_file(probe, lastkind=1)}, kind=0,
        choose=right_all)
    add('kind-oral-alone-is-no-change', {b'UV100.VKT': card_file(probe, lastkind=0)}, kind=1)
    add('oral-junk-lines-skipped', probe_file, kind=1,
        choose=script([b'', b'Y', b'yes', b'y ', b' n', b'y', b'x', b'n', b'y\r', b'N', b'n\r']))
    add('oral-stopped-after-junk', probe_file, kind=1, choose=script([b'maybe', b'Y']))
    add('written-stopped-at-once', probe_file, kind=0)
    add('written-stopped-after-two', probe_file, kind=0,
        choose=script([b'right new', b'no']))
    add('written-crlf-answers', probe_file, kind=0,
        choose=script([b'right new\r', b'wrong new\r', b'right two\r\r', b'right three \r']))

    # answer check
    checks = [(b'Haus', b'Haus'), (b'Baum', b'baum'), (b'to go (went, gone)', b'to go went gone'),
              (b'to run (ran, run)', b'to run (ran,run)'), (b'car / auto', b'auto/car'),
              (b'bus / coach', b'bus/tram'), (b'train / rail', b'/train'),
              (b'ship / boat', b'boat/boat'), (b'bike / cycle', b' / '), (b'()', b'()'),
              (b'<der> Hund', b'der Hund'), (b'<die> Katze', b'<die> Katze'),
              (b'sea, ocean', b'sea ocean'), (b'a  b', b'a b'), (b'M\xe4dchen', b'M\xc4dchen'),
              (b'Stra\xdfe', b'Stra\xdfe'), (b'plane /', b'plane'), (b'/ jet', b'jet'),
              (b'x/y', b'x / y /'), (b'', b'anything'), (b'empty', b''),
              (b'tab\there', b'tab\there'), (b'(to) eat', b'to eat'),
              (b'one/two/three', b'three two'), (b'one/two/three', b'three/two/one/')]
    deck = [card(e, b'q%d' % i, fc=0) for i, (e, _) in enumerate(checks[:7])]
    add('answer-check-table-1', {b'UV100.VKT': card_file(deck)}, kind=0,
        choose=script([a for _, a in checks[:7]][::-1]))
    deck = [card(e, b'q%d' % i, fc=1, fd=J) for i, (e, _) in enumerate(checks[7:14])]
    add('answer-check-table-2', {b'UV100.VKT': card_file(deck)}, kind=0,
        choose=script([a for _, a in checks[7:14]][::-1]))
    deck = [card(b'q%d' % i, e, fc=5, mc=7, md=J) for i, (e, _) in enumerate(checks[14:21])]
    add('answer-check-table-3-mother', {b'UV100.VKT': card_file(deck, tlang=0)}, kind=0,
        choose=script([a for _, a in checks[14:21]][::-1]))
    deck = [card(e, b'q%d' % i, fc=2, fd=J) for i, (e, _) in enumerate(checks[21:])]
    add('answer-check-table-4', {b'UV100.VKT': card_file(deck)}, kind=0,
        choose=script([a for _, a in checks[21:]][::-1]))
    many = b'/'.join(b'w%d' % i for i in range(85))
    add('answer-check-85-alternatives',
        {b'UV100.VKT': card_file([card(many, b'q', fc=0), card(many, b'r', fc=0)])}, kind=0,
        choose=script([b'w79', b'w80']))

    # cycles from the settings file
    add('cycle-0-wrong-comes-back',
        {b'UV100.VKT': card_file([card(b'back', b'zur\xfcck', fc=2, fd=J), card(b'stay', b'x', fc=0)])},
        settings(cycles={1: b'0'}), kind=0,
        choose=script([b'no', b'no', b'still no', b'back', b'stay', b'back']))
    add('cycle-negative-wrong-comes-back', probe_file, settings(cycles={1: b'-2'}), kind=1,
        choose=limited(script([b'n'] * 20), 9))
    add('cycle-negative-with-days-off', probe_file, settings(cycles={1: b'-2', 2: b'0'}),
        dates=b'no dates here\n', choose=right_all)
    add('cycle-empty-and-x', probe_file, settings(cycles={2: b'', 3: b'x'}), choose=right_all)
    add('cycle-text-and-cut', probe_file,
        settings(cycles={1: b'abc', 2: b'5days', 3: b'0000000000000000000042', 4: b'+9'}),
        choose=limited(right_all, 12))
    add('cycle-upper-x-is-present', probe_file, settings(cycles={2: b'X', 4: b' 21'}),
        choose=right_all)
    add('cycle-large-no-days-off', probe_file,
        settings(cycles={1: b'100000', 2: b'2000000', 3: b'-7', 4: b'1000000'}),
        choose=limited(right_all, 12))

    # days off
    def dd(o):
        x = T + datetime.timedelta(days=o)
        return b'%d:%d:%d' % (x.year, x.month, x.day)
    add('days-off-today', probe_file, dates=dates_file(T, [0]), choose=right_all)
    add('days-off-tomorrow', probe_file, dates=dates_file(T, [1]), choose=right_all)
    add('days-off-three-days', probe_file, dates=dates_file(T, [1, 2, 5]), choose=right_all)
    add('days-off-empty-file-cycle-0', probe_file, settings(cycles={1: b'0', 3: b'-4'}),
        dates=b'', choose=right_all)
    add('days-off-equal-cycles', probe_file, settings(cycles={2: b'3', 3: b'3'}),
        dates=dates_file(T, []), choose=right_all)
    add('days-off-past-two-digit-out-of-order', probe_file,
        dates=b'\n'.join([b'title 2024:3:15', dd(-3), b'24:3:15', b'99:12:31', dd(3), dd(1), dd(3),
                          dd(2), dd(4), dd(4), b'']), choose=right_all)
    add('days-off-comments-and-incomplete', probe_file,
        dates=b'\n'.join([b'2024:2:30 Feiertage', b'*' + dd(1), b'* comment ' + dd(2), b'*:2:30',
                          dd(1)[:-3], b'',
                          b'2024:3', b'  2024:  3: 17 Sunday', b'2024:::3::18', b'2024:3:19:7',
                          b'x:3:20', b'']), choose=right_all)
    add('days-off-long-lines', probe_file,
        dates=b'\n'.join([b'T' * 39 + dd(1), b'*' + b'-' * 38 + dd(2), b'   ' * 13 + dd(3),
                          b'*' * 39, b'1' * 38 + b' ' + dd(6), b'']), choose=right_all)
    add('days-off-invalid-date-ends-list', probe_file,
        dates=b'\n'.join([b'title', dd(1), b'2024:2:30', dd(2), dd(3), b'']), choose=right_all)
    add('days-off-invalid-month', probe_file, settings(cycles={4: b'30'}),
        dates=b'\n'.join([b'title', dd(0), dd(2), b'2024:13:1', dd(4), b'']), choose=right_all)
    add('days-off-1900-not-leap', probe_file,
        dates=b'\n'.join([b'title', b'04:2:29', dd(1), b'00:2:29', dd(2), b'']), choose=right_all)
    add('days-off-leap-day-2024', today=datetime.date(2024, 2, 27),
        dates=b'title\n2024:2:28\n2024:2:29\n2024:3:1\n',
        files={b'UV100.VKT': card_file([card(b'p%d' % i, b'q', fc=i % 4, fd=0) for i in range(6)])},
        choose=answer_by_text({b'p1': b'-'}))
    add('days-off-many-with-cycle-0-and-text', probe_file,
        settings(cycles={1: b'0', 2: b'', 3: b'two', 4: b'2'}),
        dates=dates_file(T, [0, 1, 2, 3, 7, 8]), choose=right_all)

    # card file contents
    esc_cards = [card(b'a\tb', b'c\\d', note=b'n\r\n', fc=0),
                 card(b'line1\nline2', b'cr\rx', fc=1, fd=J),
                 card(b'\x80\x81\xfe\xff', b'\xe4\xf6\xfc', fc=2, fd=J, mc=8),
                 card(b'back\\slash (x, y)', b'\ttab', fc=3, fd=J - 1),
                 card(b'\\t', b'\\n', fc=0)]
    add('texts-that-need-escaping-written', {b'UV100.VKT': card_file(esc_cards)}, kind=0,
        choose=answer_by_text({b'\x80\x81\xfe\xff': b'\x80\x81\xfe\xff', b'a\tb': b'a\tb'}))
    add('texts-that-need-escaping-oral-both', {b'UV100.VKT': card_file(esc_cards, tlang=2)}, kind=1,
        choose=right_all)
    due_edges = [card(b'new due max', b'm', fc=0, fd=0xFFFFFFFF, mc=6, md=0xFFFFFFFF),
                 card(b'two due max', b'm', fc=2, fd=0xFFFFFFFF, mc=8, md=0xFFFFFFFF),
                 card(b'two due zero', b'm', fc=2, fd=0, mc=8, md=0),
                 card(b'five due zero', b'm', fc=5, fd=0, mc=11, md=0),
                 card(b'four due today', b'm', fc=4, fd=J, mc=10, md=J),
                 card(b'three due tomorrow', b'm', fc=3, fd=J + 1, mc=9, md=J + 1),
                 card(b'range fixed', b'm', fc=7, fd=J + 9, mc=3, md=J + 9),
                 card(b'range fixed 2', b'm', fc=-1, fd=J + 9, mc=12, md=J + 9)]
    add('due-days-and-compartment-edges', {b'UV100.VKT': card_file(due_edges)}, choose=right_all)
    add('due-days-and-compartment-edges-mother',
        {b'UV100.VKT': card_file(due_edges, tlang=0)}, choose=right_all)
    flags = [card(b'w1', b'm', fc=1, ff=7, fd=J, mc=7, mf=-1, md=J),
             card(b'r1', b'm', fc=1, ff=-3, fd=J, mc=7, mf=2, md=J),
             card(b'untouched', b'm', fc=3, ff=9, fd=J + 1, mc=9, mf=9, md=J + 1)]
    add('odd-wrong-flags', {b'UV100.VKT': card_file(flags, tlang=2)}, kind=1, choose=right_all)
    old = [card(b'Haus', b'house', fc=0, fd=J - 4), card(b'Baum', b'tree', fc=2, fd=J),
           card(b'Hund', b'dog', fc=5, fd=0), card(b'wKatze', b'cat', fc=3, fd=J - 1)]
    stats_old = cc.stats_with([T - datetime.timedelta(days=2), T - datetime.timedelta(days=5)])
    add('old-format-1-saved-as-5',
        {b'UV100.VKT': card_file(old, fmt=1, stats=stats_old)}, kind=1, choose=right_all)
    add('old-format-0-mother', {b'UV100.VKT': card_file(old, fmt=0)}, language='mother',
        choose=right_all)
    add('format-3-without-statistics', {b'UV100.VKT': card_file(old, fmt=3)}, choose=right_all)
    add('format-7-without-statistics', {b'UV100.VKT': card_file(old, fmt=7, tlang=2)},
        choose=right_all)
    add('statistics-today-already-open',
        {b'UV100.VKT': card_file(probe, stats=cc.stats_with([T, T - datetime.timedelta(days=1)]))},
        choose=answer_by_text({b'right two': b'Right two'}))
    add('stale-backup-unchanged', {b'UV100.VKT': card_file(probe), b'UV100.BAK': b'stale'},
        kind=0)
    add('stale-backup-replaced', {b'UV100.VKT': card_file(probe), b'UV100.BAK': b'stale'},
        kind=0, choose=script([b'x']))
    # more than 100 cards: the long branch of the card order mix
    for n, low in ((101, 0), (120, 5), (133, 3)):
        base = cc.jdn(datetime.date(2024, 1, 1))
        j = base + ((low - base) % 4096)
        day = datetime.date.fromordinal(j - 1721425)
        big = [card(b'c%d' % i, b'm%d' % i, fc=i % 6, fd=j - 1 + i % 3, mc=6 + (i * 5) % 6,
                    md=j + 1 - i % 4) for i in range(n)]
        add('%d-cards-low-bits-%d' % (n, low), {b'UV100.VKT': card_file(big, tlang=1 + (n % 2))},
            today=day, choose=answer_by_text({b'c%d' % i: b'no' for i in range(0, n, 7)}))
    return C


# ---------------------------------------------------------------------------
# Random cases

PIECES = [b'Haus', b'house', b'car', b'auto', b'to go', b'went', b'gone', b'der', b'Hund', b'dog',
          b'M\xe4dchen', b'\xe9t\xe9', b'summer', b'Stra\xdfe', b'\x80\xff', b'\xa0x', b'run',
          b'Run', b'RUN', b'tree', b'Baum', b'gro\xdf', b'a\tb', b'one\ntwo', b'c\\d', b'r\re',
          b'Ende', b'big']
SEPS = [b' / ', b'/', b', ', b',', b' ', b'  ', b' (', b') ', b'(', b')']
SPECIAL = [b'', b'()', b'/', b' , ', b'x/', b'/y', b'<der> Hund', b'to go (went, gone)',
           b'car / auto', b'(to) run', b'one/two/three', b'a//b']


def rand_text(rng):
    r = rng.random()
    if r < 0.15:
        return rng.choice(SPECIAL)
    parts = [rng.choice(PIECES)]
    for _ in range(rng.choice([0, 0, 1, 1, 2, 3])):
        parts.append(rng.choice(SEPS))
        parts.append(rng.choice(PIECES))
    t = b''.join(parts)
    if rng.random() < 0.1:
        t = b'<' + t + b'>'
    if rng.random() < 0.08:
        t = b' ' + t + rng.choice([b' ', b',', b'/', b')'])
    return t


def rand_answer_written(rng, asked):
    alts = alternatives(asked, True)
    r = rng.random()
    if r < 0.3 or not alts:
        a = asked
    elif r < 0.5:
        k = rng.randint(1, len(alts))
        pick = rng.sample(alts, k)
        a = rng.choice([b'/', b' / ', b' /']).join(pick)
    elif r < 0.6:
        a = rng.choice(alts).replace(b' ', rng.choice([b',', b'  ', b' ( ', b')']))
    elif r < 0.68:
        a = asked.swapcase()
    elif r < 0.74:
        a = rng.choice(alts) + b' extra'
    elif r < 0.8:
        a = b''
    elif r < 0.85:
        a = answer_pattern(asked)
    elif r < 0.9:
        a = b'/' + rng.choice(alts)
    elif r < 0.95:
        a = rng.choice(alts) + b'/'
    else:
        a = rand_text(rng)
    a = a.replace(b'\n', b' ').replace(b'\r', b' ')
    return a + (b'\r\n' if rng.random() < 0.1 else b'\n')


ORAL_JUNK = [b'', b'Y', b'N', b'yes', b'no', b' y', b'n ', b'x', b'yy', b'y\r\r']


def rand_chooser(rng, budget):
    left = [budget]

    def choose(kind, view):
        if left[0] <= 0:
            return None
        left[0] -= 1
        if kind == 0:
            return rand_answer_written(rng, view['asked'])
        if rng.random() < 0.15:
            return rng.choice(ORAL_JUNK) + b'\n'
        return rng.choice([b'y', b'n', b'y', b'y\r']) + b'\n'
    trailing = b''
    if rng.random() < 0.3:
        trailing = b'y\nn\nleft over\n'
    choose.trailing = trailing
    return choose


def rand_cycle_value(rng, days_off):
    r = rng.random()
    if r < 0.4:
        return None
    if r < 0.5:
        return b'x'
    if r < 0.55:
        return b''
    if r < 0.62:
        return b'%d' % rng.randint(-5, -1)
    if r < 0.68:
        return rng.choice([b'abc', b'3days', b' 4', b'+2', b'X', b'-', b'0'])
    if r < 0.75 and not days_off:
        return b'%d' % rng.choice([1000, 100000, 1000000])
    return b'%d' % rng.randint(0, 30)


def rand_dates(rng, today):
    # A piece that begins or ends with ":" (a long line cut next to a
    # separator) has no settled reading; such files are drawn again.
    while True:
        text = rand_dates_once(rng, today)
        if not any(p.startswith(b':') or p.endswith(b':') for p in days_off_lines(text)[1:]):
            return text


def rand_dates_once(rng, today):
    lines = [rng.choice([b'Days off', b'Feiertage 2024', b'', b'T' * 45 + b'2024:1:1'])]
    offset = rng.randint(-3, 2)
    for _ in range(rng.randint(0, 12)):
        r = rng.random()
        if r < 0.6:
            offset += rng.choice([0, 1, 1, 1, 2, 3, 5])
            o = offset
        elif r < 0.7:
            o = rng.randint(-20, 40)          # out of order or past
        elif r < 0.75:
            lines.append(b'* ' + rand_date_text(rng, today, rng.randint(0, 9)))
            continue
        elif r < 0.8:
            lines.append(b'%d:%d' % (today.year, today.month))
            continue
        elif r < 0.85:
            lines.append(b'%d:%d:%d' % (rng.randint(0, 99), rng.randint(1, 12), rng.randint(1, 28)))
            continue
        elif r < 0.88:
            lines.append(rng.choice([b'%d:2:30' % today.year, b'%d:0:5' % today.year,
                                     b'%d:4:31' % today.year, b'%d:12:0' % today.year]))
            continue
        elif r < 0.92:
            lines.append(b' ' * rng.randint(30, 45) + rand_date_text(rng, today, offset + 1))
            continue
        else:
            lines.append(b'')
            continue
        lines.append(rand_date_text(rng, today, o))
    text = b'\n'.join(lines)
    if rng.random() < 0.9:
        text += b'\n'
    return text


def rand_date_text(rng, today, offset):
    x = today + datetime.timedelta(days=offset)
    form = rng.random()
    if form < 0.7:
        return b'%d:%d:%d' % (x.year, x.month, x.day)
    if form < 0.8:
        return b'%04d:%02d:%02d' % (x.year, x.month, x.day)
    if form < 0.9:
        return b' %d::%d: %d holiday' % (x.year, x.month, x.day)
    return b'%d:%d:%d:99' % (x.year, x.month, x.day)


def rand_card(rng, J, fmt):
    def comp(lo):
        r = rng.random()
        if r < 0.88:
            return lo + rng.choice([0, 0, 1, 1, 2, 3, 4, 5])
        return rng.choice([lo + 7, -1, 12, 6 - lo])

    def flag():
        return rng.randint(0, 1) if rng.random() < 0.9 else rng.choice([2, -1, 7])

    def due():
        r = rng.random()
        if r < 0.9:
            return J + rng.randint(-6, 6)
        return rng.choice([0, 0xFFFFFFFF, J + 1000, 1])

    return cc.make_card(rand_text(rng), rand_text(rng), rand_text(rng) if rng.random() < 0.3 else b'',
                        comp(0), flag(), due(), comp(6), flag(), due(),
                        b'r1' if rng.random() < 0.2 else b'', b'', b'\xffr3' if rng.random() < 0.1 else b'')


def rand_stats(rng, today):
    st = cc.rand_stats(rng, True, today)
    for rec in st['recs']:
        for k in range(3, cc.REC_WORDS):
            if not -1000000 < rec[k] < 1000000:
                rec[k] = rng.randint(0, 50)
    return st


def random_cases(seed, k):
    rng = random.Random(seed)
    cases = []
    for i in range(k):
        today = datetime.date(2015, 1, 1) + datetime.timedelta(days=rng.randrange(0, 7300))
        J = cc.jdn(today)
        slot = rng.randint(0, 9)
        sslot = b'%d' % slot
        voc = rng.choice([b'UV%d.VKT' % (slot * 100), b'UV%d.VKT' % (slot * 100), b'user.vkt'])
        use_days = rng.random() < 0.45
        cycles = {}
        for kk in range(1, 5):
            v = rand_cycle_value(rng, use_days)
            if v is not None:
                cycles[kk] = v
        name = rng.choice([b'anna', b'Bert', b'J\xf6rg', b'\xe9mile x', b'N' * rng.randint(1, 60)])
        testl = rng.choice([None, None, b'0', b'1', b'-5', b'abc', b'x', b''])
        files = {}
        others = []
        if rng.random() < 0.3:
            o = (slot + 1) % 10
            ov = b'UV%d.VKT' % (o * 100)
            files[ov] = card_file([rand_card(rng, J, 5) for _ in range(3)])
            others.append((b'User%d' % o, [(b'Name', b'other'), (b'Voc', ov)]))
        fmt = rng.choice([5, 5, 5, 5, 5, 4, 1, 0, 3, 7, 6, 13])
        r = rng.random()
        if r < 0.06:
            n = 0
        elif r < 0.75:
            n = rng.randint(1, 12)
        elif r < 0.92:
            n = rng.randint(13, 40)
        else:
            n = rng.randint(101, 130)
        has_file = rng.random() > 0.05
        if has_file:
            cards = [rand_card(rng, J, fmt) for _ in range(n)]
            extra = {}
            if fmt >= 4:
                extra = {'delay': rng.choice([8000, 3000]), 'bardef': rng.choice([b'0', b'\xe4\xf6']),
                         'reserved': [b'', b'r', b'', b'\x80', b'']}
            files[voc] = card_file(cards, fmt=fmt,
                                   tlang=rng.choice([0, 1, 2, 1, 2, 3, -1]),
                                   lastkind=rng.randint(0, 1), stats=rand_stats(rng, today),
                                   banner=rng.choice([b'Vocanto V1.2', b'', b'b\xe4nner\t']),
                                   user=rng.choice([b'', b'old name']), **extra)
            if rng.random() < 0.2:
                files[cc.backup_name(voc.decode()).encode()] = b'stale backup'
        ini = settings(slot=sslot, name=name, voc=voc, testl=testl, cycles=cycles, others=others)
        dates = rand_dates(rng, today) if use_days else None
        language = rng.choice([None, None, 'mother', 'foreign', 'both'])
        kind = rng.choice([None, 0, 1])
        budget = rng.choice([0, 1, 3, 6, 1000, 1000, 1000])
        choose = rand_chooser(random.Random(rng.getrandbits(32)), budget)
        cases.append(Case('random/%d-%03d' % (seed, i), today, ini, files, dates, language, kind,
                          choose))
    return cases


# ---------------------------------------------------------------------------
# Running the CLI

def run_cli(cli, args, stdin):
    for attempt in range(6):
        try:
            p = subprocess.run([cli] + args, input=stdin, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=30)
            return p.returncode, p.stdout, p.stderr
        except OSError:                    # the binary is being rebuilt
            if attempt == 5:
                raise
            time.sleep(3)


def check_case(cli, case):
    """Returns a list of (check name, None or failure text)."""
    stdin, exp_out, exp_rc, exp_files = simulate(case)
    work = tempfile.mkdtemp(prefix='vktr')
    results = []
    try:
        data = os.path.join(work, 'data')
        if case.data_dir:
            os.mkdir(data)
            if case.ini is not None:
                with open(os.path.join(data, INI_NAME), 'wb') as f:
                    f.write(ini_bytes(case.ini))
            for n, content in case.files.items():
                with open(os.path.join(data, n.decode('latin-1')), 'wb') as f:
                    f.write(content)
            if case.dates is not None:
                with open(os.path.join(data, DAYS_OFF_NAME), 'wb') as f:
                    f.write(case.dates)
        rc, out, err = run_cli(cli, case.args(data), stdin)
        results.append(('exit', None if rc == exp_rc else
                        'exit status: expected %d, got %d; stderr %r' % (exp_rc, rc, err[:300])))
        if exp_out is not None:
            results.append(('stdout', None if out == exp_out else
                            cc.first_line_diff(exp_out, out)))
        if case.data_dir:
            for n in sorted(exp_files):
                got = cc.read_or_none(os.path.join(data, n.decode('latin-1')))
                exp = exp_files[n]
                if got == exp:
                    results.append(('file ' + n.decode('latin-1'), None))
                elif exp is None:
                    results.append(('file ' + n.decode('latin-1'),
                                    'expected no file, got %d bytes' % len(got)))
                else:
                    results.append(('file ' + n.decode('latin-1'), cc.first_byte_diff(exp, got)))
        return results
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('cli')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--cases', type=int, default=150, help='number of random cases')
    ap.add_argument('--only', help='run only cases whose name contains this')
    ap.add_argument('-v', '--verbose', action='store_true')
    a = ap.parse_args()
    cli = os.path.abspath(a.cli)
    if not os.path.exists(cli):
        print('vocanto-cli not found at %s' % cli)
        print('0 passed, 1 failed')
        return 1
    cases = fixed_cases() + random_cases(a.seed, a.cases)
    if a.only:
        cases = [c for c in cases if a.only in c.name]
    return cc.run_cases(cases, lambda c: check_case(cli, c), a.verbose)

if __name__ == '__main__':
    sys.exit(main())
