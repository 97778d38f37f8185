#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cross-check of vocanto-cli's dictionary commands.

This script writes its own dictionary files (every stream version, whole and
damaged), applies its own reading of the dictionary rules and predicts what

  * `vocanto-cli dict list DIR` prints for a data directory,
  * `vocanto-cli dict show FILE` prints,
  * `vocanto-cli dict pick FILE --side S --keys ...` prints (the lesson
    field's rules and the two-pass lesson search), and
  * `vocanto-cli dict add CARDFILE FILE ...` prints and saves (the repeat test
    and the acceptance),

and checks that `vocanto-cli dict make` writes what it was given and refuses
bad word lists.  The stream coding and the card file loading come from
crosscheck.py beside this script.

Usage:
    python3 dict_crosscheck.py PATH/TO/vocanto-cli [--seed N] [--cases K] [-v]

Standard library only.  The list texts are drawn from ASCII letters, blanks
and parentheses, for which the list's sort order is that of the lower-cased
bytes (equal keys keep the walk order).
"""

import argparse
import datetime
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crosscheck as cc  # noqa: E402

TITLE_CHARS = 199
SLOTS = 16
F2002 = b'ERR F2002: Dictionnary empty'
F2005 = b'ERR F2005: Bad filetype, can not read dictionary'
TODAY = datetime.date(2026, 12, 22)

# ---------------------------------------------------------------------------
# Writing dictionaries


def enc_dictionary(version, ftype, count, title, items, tail=b''):
    """items: ('entry', lesson, foreign, mother, note, extra) | ('ref', i) |
    ('stats',) | ('raw', bytes)."""
    w = cc.Writer(version)
    w.word(ftype)
    w.word(count)
    w.string(title)
    for it in items:
        if it[0] == 'entry':
            _, lesson, f, m, note, extra = it
            cc.enc_card(w, cc.make_card(f=f, m=m, note=note, fc=lesson, ff=extra, fd=12345), 2)
        elif it[0] == 'ref':
            w.back_ref(it[1])
        elif it[0] == 'stats':
            cc.enc_stats(w, cc.empty_stats())
        else:
            w.raw(it[1])
    w.raw(tail)
    return w.data()


# ---------------------------------------------------------------------------
# Reading dictionaries


def read_header(data):
    r = cc.Reader(data)
    ftype = r.word()
    if ftype != 2:
        return r, ftype, 0, b''
    count = r.word()
    title = b''
    n = r.length()
    if n is not None and n is not r.NULL:
        b = r.block(n)
        if b is not None:
            # A character buffer of 200: up to a zero byte, at most 199 characters; the rest of
            # a longer title is skipped.
            title = b.split(b'\0')[0][:TITLE_CHARS]
    return r, ftype, count, title


def read_dictionary(data):
    """(file type, title, entries front first as (lesson, f, m, note), lowest, highest)."""
    r, ftype, count, title = read_header(data)
    if ftype != 2:
        return ftype, title, None, None, None
    read = []
    while len(read) < count and r.good():
        try:
            o = r.obj(2)
        except cc.Unregistered:
            break
        if o is None or o[0] != 'card' or not r.good():
            break
        c = o[1]
        read.append((c['fc'], c['f'], c['m'], c['note']))
    entries = read[::-1]
    lowest, highest = 32000, 0
    for e in entries:
        lowest = min(lowest, e[0])
        highest = max(highest, e[0])
    return ftype, title, entries, lowest, highest


def expect_show(data, path):
    ftype, _, entries, lo, hi = read_dictionary(data)
    if entries is None:
        return 1, cc.line('message', path.encode(), F2005)
    out = [cc.line('lessons', lo, hi)]
    for i, (lesson, f, m, note) in enumerate(entries):
        out.append(cc.line('entry', i, lesson, f, m, note))
    return 0, b''.join(out)


def expect_list(files):
    """files: name -> bytes, or None for a directory with that name."""
    def key(name):
        b = name.encode()
        return (b.lower(), b)
    names = sorted((n for n in files if n.lower().endswith('.dic') and files[n] is not None),
                   key=key)
    out = []
    for name in names[:SLOTS]:
        _, ftype, _, title = read_header(files[name])
        if ftype != 2:
            break
        out.append(cc.line('title', title))
    return b''.join(out)


# ---------------------------------------------------------------------------
# The word picker


class Spin:
    def __init__(self, lo, hi):
        self.min, self.max, self.value = lo, hi, -1
        self.set(self.value)

    def all(self):
        return self.min - 1

    def set(self, v):
        if self.value == self.max and v > self.max:
            self.value = self.all()
        elif self.value == self.all() and v < self.all():
            self.value = self.max
        else:
            self.value = max(self.all(), min(self.max, v))

    def press(self, key):
        if key == 'up':
            self.set(self.value + 1)
        elif key == 'down':
            self.set(self.value - 1)
        elif key == 'pgup':
            self.set(self.value + 10)
        elif key == 'pgdn':
            self.set(self.value - 10)
        elif key == 'home':
            self.set(self.max)
        elif key == 'end':
            self.set(self.min)

    def text(self):
        return 'All' if self.value == self.all() else str(self.value)


def side_text(e, side):
    return e[1] if side == 1 else e[2]


class Picker:
    def __init__(self, entries, lo, hi, side):
        self.entries, self.lo, self.side = entries, lo, side
        self.spin = Spin(lo, hi)
        self.shown = lo - 1
        self.items = []
        self.refill()

    def one_pass(self, requested, downward):
        if requested == -1:
            self.spin.value = self.spin.all()   # "All" shown directly
        else:
            self.spin.set(requested)
        nearest = -32000 if downward else 32000
        found = []
        for pos, e in enumerate(self.entries):
            lesson = e[0]
            if requested == -1 or lesson == requested:
                found.append(pos)
            elif downward and requested > lesson > nearest:
                nearest = lesson
            elif not downward and requested < lesson < nearest:
                nearest = lesson
        return found, (-1 if nearest in (32000, -32000) else nearest)

    def refill(self):
        requested = self.spin.value
        if requested < self.lo:
            requested = -1
        downward = self.shown > requested
        found, requested = self.one_pass(requested, downward)
        if not found:
            found, _ = self.one_pass(requested, downward)
        self.items = sorted(found, key=lambda p: side_text(self.entries[p], self.side).lower())
        self.shown = self.spin.value

    def tick(self):
        if self.spin.value == self.shown:
            return False
        self.refill()
        return True

    def render(self):
        out = [cc.line('shown', self.spin.text(), len(self.items))]
        for p in self.items:
            out.append(cc.line('item', p, side_text(self.entries[p], self.side)))
        return b''.join(out)


def expect_pick(data, path, side, keys):
    ftype, title, entries, lo, hi = read_dictionary(data)
    if entries is None:
        return 1, cc.line('message', path.encode(), F2005), None
    if not entries:
        return 1, cc.line('message', title, F2002), None
    p = Picker(entries, lo, hi, side)
    out = [p.render()]
    for k in keys:
        p.spin.press(k)
        if p.tick():
            out.append(p.render())
    return 0, b''.join(out), p


def repeat_result(entry, card):
    """'replace', 'repeat' or None for one user card's text."""
    for i in range(255):
        e_end, c_end = i >= len(entry), i >= len(card)
        if i > 0 and c_end and not e_end and (
                entry[i:i + 1] == b'(' or entry[i:i + 2] == b' ('):
            return 'replace'
        if e_end and c_end:
            return 'repeat' if i > 0 else None
        if e_end or c_end or entry[i] != card[i]:
            return None
    return None


def accept(picker, positions, cards, check, today_jdn):
    """cards: the user's card list front first (dicts of crosscheck.load), changed in place.
    Returns the output lines and whether the card file changed."""
    out, changed = [], False
    side = picker.side
    key = 'f' if side == 1 else 'm'
    for pos in positions:
        lesson, f, m, note = picker.entries[pos]
        text = f if side == 1 else m
        result, hit = 'new', None
        if check:
            for c in cards:
                r = repeat_result(text, c[key])
                if r:
                    result, hit = r, c
                    break
        out.append(cc.line(result, pos))
        fresh = cc.make_card(f=f, m=m, note=note, fc=0, ff=0, fd=today_jdn, mc=6, mf=0)
        if result == 'new':
            cards.insert(0, fresh)
            changed = True
        elif result == 'replace':
            hit.clear()
            hit.update(fresh)
            changed = True
    return b''.join(out), changed


# ---------------------------------------------------------------------------
# Random material

LETTERS = 'abcdefghijklmnopqrstuvwxyz'


def rand_word(rng):
    w = ''.join(rng.choice(LETTERS) for _ in range(rng.randint(1, 7)))
    if rng.random() < 0.15:
        w = w.capitalize()
    if rng.random() < 0.2:
        w += rng.choice([' ', '']) + '(' + rng.choice(['n', 'v', 'adj', 'x y']) + ')'
    elif rng.random() < 0.1:
        w += ' ' + ''.join(rng.choice(LETTERS) for _ in range(3))
    return w.encode()


def rand_entries(rng, n):
    lessons = rng.sample(range(12), rng.randint(1, 5))
    out = []
    vocab = [rand_word(rng) for _ in range(max(3, n // 2 + 1))]
    for _ in range(n):
        if rng.random() < 0.05:
            lesson = rng.choice([12, 15, 300, -1 & 0xFFFF, -5])
        else:
            lesson = rng.choice(lessons)
        f = rng.choice(vocab) if rng.random() < 0.3 else rand_word(rng)
        m = rand_word(rng)
        note = rand_word(rng) if rng.random() < 0.3 else b''
        out.append(('entry', lesson, f, m, note, rng.randint(0, 3)))
    return out


def rand_dictionary(rng):
    version = rng.choice([None, 0, 1, 256, 257, 257, 257])
    n = rng.randint(0, 40) if rng.random() < 0.9 else 0
    items = rand_entries(rng, n)
    count = n
    title = rand_word(rng) + b' dictionary'
    kind = rng.random()
    if kind < 0.06:
        count += rng.randint(1, 30)                       # shorter than announced
    elif kind < 0.10 and n:
        count = rng.randint(0, n)                         # announces fewer
    elif kind < 0.14:
        title = bytes(rng.choice(LETTERS.encode()) for _ in range(rng.randint(190, 250)))
    elif kind < 0.17:
        title = None
    elif kind < 0.20 and n > 2:
        items.insert(rng.randint(1, n), ('ref', rng.randint(1, 2)))
        count += 1
    elif kind < 0.23 and n > 2:
        items.insert(rng.randint(1, n), ('stats',))
    elif kind < 0.26 and n > 2:
        items.insert(rng.randint(1, n), ('raw', b'\x02\x5b\x06TGhost'))
    elif kind < 0.29:
        title = b'ab\0cd'
    if version is not None and version <= 256 and title is not None and len(title) > 254:
        title = title[:254]
    ftype = 2 if rng.random() < 0.93 else rng.choice([1, 5, 0, 3])
    data = enc_dictionary(version, ftype, count, title, items)
    if rng.random() < 0.1 and len(data) > 8:
        data = data[:rng.randint(1, len(data) - 1)]       # cut anywhere
    return data


# ---------------------------------------------------------------------------
# Running

def run(cli, args, stdin=None):
    p = subprocess.run([cli] + args, input=stdin, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    return p.returncode, p.stdout, p.stderr


def diff(exp, got):
    e, g = exp.split(b'\n'), got.split(b'\n')
    for i in range(max(len(e), len(g))):
        a = e[i] if i < len(e) else b'<end>'
        b = g[i] if i < len(g) else b'<end>'
        if a != b:
            return 'line %d: expected %r, got %r' % (i + 1, a[:160], b[:160])
    return 'differs'


class Checks:
    def __init__(self, verbose):
        self.failures, self.count, self.verbose = [], 0, verbose

    def same(self, name, exp_rc, exp_out, rc, out, err=b''):
        self.count += 1
        if rc != exp_rc:
            self.failures.append('%s: exit status %d, expected %d; stderr %r'
                                 % (name, rc, exp_rc, err[:200]))
        elif out != exp_out:
            self.failures.append('%s: %s' % (name, diff(exp_out, out)))
        elif self.verbose:
            print('ok', name)

    def true(self, name, cond, text):
        self.count += 1
        if not cond:
            self.failures.append('%s: %s' % (name, text))


def check_file(cli, rng, work, i, data, checks):
    path = os.path.join(work, 'D%d.DIC' % i)
    with open(path, 'wb') as f:
        f.write(data)
    rc, out, err = run(cli, ['dict', 'show', path])
    exp_rc, exp_out = expect_show(data, path)
    checks.same('show case %d' % i, exp_rc, exp_out, rc, out, err)

    side = rng.choice([0, 1])
    keys = [rng.choice(['up', 'up', 'down', 'down', 'pgup', 'pgdn', 'home', 'end'])
            for _ in range(rng.randint(0, 8))]
    args = ['dict', 'pick', path, '--side', 'foreign' if side else 'mother']
    if keys:
        args += ['--keys', ','.join(keys)]
    rc, out, err = run(cli, args)
    exp_rc, exp_out, picker = expect_pick(data, path, side, keys)
    checks.same('pick case %d (%s)' % (i, ','.join(keys)), exp_rc, exp_out, rc, out, err)
    if picker is None or not picker.items:
        return

    # Accepting into a card file that holds some of the dictionary's words.
    cards = []
    for j in range(rng.randint(0, 12)):
        e = picker.entries[rng.randrange(len(picker.entries))]
        f, m = e[1], e[2]
        if rng.random() < 0.3:
            f, m = rand_word(rng), rand_word(rng)
        elif rng.random() < 0.3:
            # The word without the dictionary's addition.
            f = f.split(b'(')[0].rstrip(b' ') or f
            m = m.split(b'(')[0].rstrip(b' ') or m
        cards.append(('card', cc.make_card(f=f, m=m, fc=rng.randint(0, 5),
                                            mc=rng.randint(6, 11), fd=cc.jdn(TODAY) - j,
                                            md=cc.jdn(TODAY) - 2 * j)))
    model = {'format': 5, 'count': len(cards), 'banner': b'Vocanto V1.2', 'user': b'Anna',
             'cards': cards}
    card_bytes = cc.enc_file(model).data()
    try:
        loaded = cc.load(card_bytes, TODAY)
    except cc.Ambiguous:
        return
    card_path = os.path.join(work, 'UV%d.VKT' % i)
    with open(card_path, 'wb') as f:
        f.write(card_bytes)
    user_cards = [dict(c) for c in loaded['cards']]
    before = sorted(tuple(sorted(c.items())) for c in user_cards)

    check = rng.random() < 0.75
    all_shown = rng.random() < 0.3
    if all_shown:
        positions = list(picker.items)
        sel = ['--all']
    else:
        chosen = set(rng.sample(picker.items, rng.randint(1, min(6, len(picker.items)))))
        positions = [p for p in picker.items if p in chosen]
        sel = ['--select', ','.join(str(p) for p in sorted(chosen, reverse=True))]
    args = ['dict', 'add', card_path, path, '--today', TODAY.isoformat(),
            '--side', 'foreign' if side else 'mother']
    if keys:
        args += ['--keys', ','.join(keys)]
    if not check:
        args.append('--no-check')
    rc, out, err = run(cli, args + sel)
    accepted, changed = accept(picker, positions, user_cards, check, cc.jdn(TODAY))
    checks.same('add case %d' % i, 0, exp_out + accepted, rc, out, err)
    with open(card_path, 'rb') as f:
        saved = f.read()
    if not changed:
        checks.true('add case %d' % i, saved == card_bytes, 'the card file changed without cause')
        return
    backup = cc.backup_name(card_path)
    checks.true('add case %d' % i, os.path.exists(backup) and open(backup, 'rb').read() == card_bytes,
                'no backup with the previous card file')
    got = sorted(tuple(sorted(c.items())) for c in cc.load(saved, TODAY)['cards'])
    want = sorted(tuple(sorted(c.items())) for c in user_cards)
    checks.true('add case %d' % i, got == want,
                'saved cards differ: %d saved, %d expected (%d before)'
                % (len(got), len(want), len(before)))


def check_listings(cli, rng, work, checks, k):
    for i in range(k):
        d = os.path.join(work, 'list%d' % i)
        os.makedirs(d)
        files = {}
        for j in range(rng.randint(0, 20)):
            name = rand_word(rng).decode().replace(' ', '_').replace('(', '').replace(')', '')
            name += rng.choice(['.DIC', '.dic', '.Dic', '.DIC', '.txt', 'DIC'])
            if name in files:
                continue
            r = rng.random()
            if r < 0.05:
                files[name] = None
                os.makedirs(os.path.join(d, name))
                continue
            if r < 0.12:
                data = cc.Writer(257).data() + struct.pack('<i', 1)   # not a dictionary
            elif r < 0.18:
                data = enc_dictionary(257, 2, 0, rng.choice([b'x', b'Same title']), [])
            else:
                data = rand_dictionary(rng)
            files[name] = data
            with open(os.path.join(d, name), 'wb') as f:
                f.write(data)
        rc, out, err = run(cli, ['dict', 'list', d])
        checks.same('list case %d' % i, 0, expect_list(files), rc, out, err)


def check_make(cli, rng, work, checks, k):
    for i in range(k):
        rows = []
        for _ in range(rng.randint(0, 30)):
            mother = rand_word(rng).decode() + rng.choice(['', ' \u00e9t\u00e9', ' \u00fc', ' \u20ac'])
            foreign = rand_word(rng).decode() + rng.choice(['', ' \u00df', ' \u0153'])
            note = rng.choice([None, '', rand_word(rng).decode()])
            rows.append((rng.randint(0, 11), mother, foreign, note))
        text = ''.join('%d\t%s\t%s%s\n' % (l, m, f, '' if n is None else '\t' + n)
                       for l, m, f, n in rows)
        title = 'Words %d \u00e0 la carte' % i
        out_path = os.path.join(work, 'M%d.DIC' % i)
        rc, _, err = run(cli, ['dict', 'make', out_path, '--title', title], text.encode())
        checks.true('make case %d' % i, rc == 0, 'exit status %d: %r' % (rc, err[:200]))
        if rc != 0:
            continue
        data = open(out_path, 'rb').read()
        exp = enc_dictionary(257, 2, len(rows), title.encode('cp1252'),
                             [('entry', l, f.encode('cp1252'), m.encode('cp1252'),
                               (n or '').encode('cp1252'), 0) for l, m, f, n in rows])
        # The due-day bytes of an entry mean nothing; compare what a reader takes.
        checks.true('make case %d' % i, read_dictionary(data) == read_dictionary(exp),
                    'the written dictionary reads differently from its word list')
        # A bad line somewhere: nothing is written and the line is named.
        bad = rng.choice(['12\ta\tb', '1\t\tb', '1\ta', 'x\ta\tb', '1\t\u4e2d\tb',
                          '1\t%s\tb' % ('a' * 256)])
        lines = text.splitlines()
        at = rng.randint(0, len(lines))
        lines.insert(at, bad)
        bad_path = os.path.join(work, 'B%d.DIC' % i)
        rc, _, err = run(cli, ['dict', 'make', bad_path, '--title', title],
                         ('\n'.join(lines) + '\n').encode())
        checks.true('make refusal %d' % i, rc == 1 and not os.path.exists(bad_path)
                    and ('line %d' % (at + 1)).encode() in err,
                    'exit %d, file %s, stderr %r' % (rc, os.path.exists(bad_path), err[:200]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('cli')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--cases', type=int, default=120)
    ap.add_argument('-v', '--verbose', action='store_true')
    a = ap.parse_args()
    rng = random.Random(a.seed)
    checks = Checks(a.verbose)
    work = tempfile.mkdtemp(prefix='vkdc')
    try:
        fixed = [
            enc_dictionary(257, 2, 3, b'Lessons 1 3 7',
                           [('entry', 1, b'house (building)', b'Haus', b'', 0),
                            ('entry', 3, b'dog', b'Hund', b'', 0),
                            ('entry', 7, b'cat', b'Katze', b'', 0)]),
            enc_dictionary(257, 2, 2, b'Lesson 15',
                           [('entry', 15, b'tree', b'Baum', b'', 0),
                            ('entry', 4, b'leaf', b'Blatt', b'', 0)]),
            enc_dictionary(257, 2, 0, b'No entries', []),
            enc_dictionary(257, 5, 0, b'Not one', []),
            enc_dictionary(257, 2, 2, b't' * 230, [('entry', 2, b'a', b'b', b'', 0),
                                                    ('entry', 5, b'c', b'd', b'', 0)]),
            enc_dictionary(257, 2, 2, b'T' * 5000, [('entry', 2, b'a', b'b', b'', 0),
                                                     ('entry', 5, b'c', b'd', b'', 0)]),
            enc_dictionary(1, 2, 1, b'ab\0cd', [('entry', 3, b'e', b'f', b'', 0)]),
        ]
        for i, data in enumerate(fixed):
            check_file(a.cli, rng, work, i, data, checks)
        for i in range(len(fixed), len(fixed) + a.cases):
            check_file(a.cli, rng, work, i, rand_dictionary(rng), checks)
        check_listings(a.cli, rng, work, checks, max(4, a.cases // 10))
        check_make(a.cli, rng, work, checks, max(3, a.cases // 20))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in checks.failures[:30]:
        print('FAIL', f)
    print('%d checks, %d failed' % (checks.count, len(checks.failures)))
    return 1 if checks.failures else 0


if __name__ == '__main__':
    sys.exit(main())
