#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cross-check of vocanto-cli's card file loading and saving.

This script carries its own encoder for card files (every stream version the
reader accepts, old and new card file formats, statistics, back-references,
null strings) and its own decoder that applies the loading rules of the
program and predicts

  * the text that `vocanto-cli show FILE --today DATE` prints, and
  * the bytes that `vocanto-cli resave IN OUT --today DATE` writes.

Each case is a card file: a fixed table of hand-made files, each showing one
loading rule, plus seeded random files, some of them truncated or with one
byte damaged.  For every case the script runs the CLI and compares output,
exit status, the resaved file and the backup that a second save keeps.

Usage:
    python3 crosscheck.py PATH/TO/vocanto-cli [--seed N] [--cases K]
                          [--keep DIR] [--only SUBSTRING] [-v]
    python3 crosscheck.py --selftest [--seed N] [--cases K]

--selftest needs no CLI: it checks the encoder and the decoder against each
other and against known byte layouts (a new user's file, an empty card).

Standard library only.
"""

import argparse
import concurrent.futures
import datetime
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

# ---------------------------------------------------------------------------
# Constants of the file format and of the CLI's state before a load

STAT_RECORDS = 364
REC_WORDS = 18
# A day record in memory: day, month, year, answered 1..4, right 1..4,
# stock 1..5, new today, total.  In the file the three numbers of each
# compartment are grouped: file position i holds memory field FILE_ORDER[i].
FILE_ORDER = [0, 1, 2, 3, 7, 11, 4, 8, 12, 5, 9, 13, 6, 10, 14, 15, 16, 17]

DEFAULT_FONT = (struct.pack('<iiiii', -13, 0, 0, 0, 400) + bytes(8)
                + b'MS Sans Serif'.ljust(32, b'\0'))
assert len(DEFAULT_FONT) == 60

HEADER_BUF = 2000      # header strings: at most 1999 characters
CLASS_BUF = 128        # class names: at most 127 characters

CARD_CLASS = b'TCards'
STAT_CLASS = b'TStatistics'


def s32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


def jdn(d):
    """Julian day number of a datetime.date (2000-01-01 is 2451545)."""
    return d.toordinal() + 1721425


assert jdn(datetime.date(2000, 1, 1)) == 2451545


def jdn_fields(day, month, year):
    """Day number of a (day, month, year) triple by the usual formula, also
    for triples that are no real date (used only to spot look-alikes)."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045


def empty_stats():
    return {'reserved': 0, 'recs': [[0] * REC_WORDS for _ in range(STAT_RECORDS)]}


def new_state():
    """What the CLI holds before a load."""
    return {
        'format': 0, 'count': 0, 'banner': b'',
        'delay': 8000, 'tlang': 1, 'lastkind': 0,
        'bardef': b'0', 'barx': 0, 'bary': 0, 'strip': 0, 'baron': 0,
        'reserved': [b''] * 5,
        'lay_m': b'00000409', 'lay_f': b'00000409',
        'font_m': DEFAULT_FONT, 'font_f': DEFAULT_FONT,
        'stats': empty_stats(),
        'cards': [], 'counters': [0] * 12,
    }


# ---------------------------------------------------------------------------
# Encoder

class Writer:
    """Builds an object stream of a given stream version.

    version None: no header at all (read as stream version 0).
    Words are 2 bytes in version 0, 4 bytes otherwise; string lengths are one
    byte (255 = null) up to version 256 and a word (-1 = null) above.
    """

    def __init__(self, version=257):
        self.version = version
        self.v = 0 if version is None else version
        self.buf = bytearray()
        self.marks = []          # offsets where items begin (damage targets)
        self.nobj = 0
        if version is not None:
            self.buf += b':' + struct.pack('<I', version & 0xFFFFFFFF)

    def mark(self):
        self.marks.append(len(self.buf))

    def raw(self, b):
        self.buf += b

    def byte(self, x):
        self.buf.append(x & 0xFF)

    def word(self, x):
        self.mark()
        if self.v == 0:
            self.buf += struct.pack('<H', x & 0xFFFF)
        else:
            self.buf += struct.pack('<I', x & 0xFFFFFFFF)

    def block(self, b):
        self.mark()
        self.buf += b

    def length(self, n):
        if self.v <= 256:
            assert n is None or 0 <= n <= 254
            self.byte(255 if n is None else n)
        else:
            self.buf += struct.pack('<i', -1 if n is None else n)

    def string(self, s):
        self.mark()
        if s is None:
            self.length(None)
        else:
            self.length(len(s))
            self.buf += s

    def null_ref(self):
        self.mark()
        self.byte(0)

    def back_ref(self, index):
        self.mark()
        self.byte(1)
        self.word(index)

    def begin(self, name, objver=1):
        self.mark()
        self.byte(2)
        self.byte(0x5B)
        self.string(name)
        self.nobj += 1
        if self.v != 0:
            self.word(objver)
        return self.nobj

    def base(self, value=1):
        if self.v != 0:
            self.block(struct.pack('<I', value & 0xFFFFFFFF))

    def end(self):
        self.mark()
        self.byte(0x5D)

    def data(self):
        return bytes(self.buf)


def enc_card(w, card, fmt, objver=1, basever=1):
    """A TCards record in the layout of card file format `fmt`."""
    w.begin(CARD_CLASS, objver)
    w.base(basever)
    w.string(card['f'])
    w.string(card['m'])
    w.string(card['note'])
    w.word(card['fc'])
    w.word(card['ff'])
    w.block(struct.pack('<I', card['fd'] & 0xFFFFFFFF))
    if fmt >= 4:
        w.word(card['mc'])
        w.word(card['mf'])
        w.block(struct.pack('<I', card['md'] & 0xFFFFFFFF))
        w.string(card['r1'])
        w.string(card['r2'])
        w.string(card['r3'])
    w.end()


def enc_stats(w, stats, objver=1, basever=1):
    w.begin(STAT_CLASS, objver)
    w.base(basever)
    w.word(stats['reserved'])
    for rec in stats['recs']:
        for i in range(REC_WORDS):
            w.word(rec[FILE_ORDER[i]])
    w.end()


def enc_file(model):
    """Encodes a file model (see gen_random / the fixed table) as bytes.

    Returns the writer, so callers can see item offsets."""
    w = Writer(model.get('version', 257))
    fmt = model['format']
    w.word(fmt)
    w.word(model['count'])
    w.string(model.get('banner', b''))
    if fmt >= 4:
        w.string(model.get('user', b''))
    if fmt & 2 == 0:
        st = model.get('stats', 'empty')
        if st == 'null':
            w.null_ref()
        elif st == 'empty':
            enc_stats(w, empty_stats())
        elif isinstance(st, tuple) and st[0] == 'card':
            enc_card(w, st[1], fmt)
        else:
            enc_stats(w, st, model.get('stat_objver', 1), model.get('stat_basever', 1))
    if fmt >= 4:
        w.block(model.get('font_m', DEFAULT_FONT))
        w.block(model.get('font_f', DEFAULT_FONT))
        w.block(model.get('font_x', model.get('font_m', DEFAULT_FONT)))
        w.string(model.get('lay_m', b'00000409'))
        w.string(model.get('lay_f', b'00000409'))
        w.string(model.get('lay_x', model.get('lay_m', b'00000409')))
        w.string(model.get('bardef', b'0'))
        for k in ('barx', 'bary', 'strip', 'baron', 'delay', 'tlang', 'lastkind'):
            w.word(model.get(k, new_state()[k]))
        for s in model.get('reserved', [b''] * 5):
            w.string(s)
    for item in model.get('cards', []):
        kind = item[0]
        if kind == 'card':
            enc_card(w, item[1], fmt, *item[2:])
        elif kind == 'ref':
            w.back_ref(item[1])
        elif kind == 'null':
            w.null_ref()
        elif kind == 'stats':
            enc_stats(w, item[1])
        elif kind == 'raw':
            w.mark()
            w.raw(item[1])
        else:
            raise ValueError(kind)
    w.raw(model.get('tail', b''))
    return w


def make_card(f=b'', m=b'', note=b'', fc=0, ff=0, fd=2451545, mc=6, mf=0,
              md=None, r1=b'', r2=b'', r3=b''):
    return {'f': f, 'm': m, 'note': note, 'fc': fc, 'ff': ff, 'fd': fd,
            'mc': mc, 'mf': mf, 'md': fd if md is None else md,
            'r1': r1, 'r2': r2, 'r3': r3}


# ---------------------------------------------------------------------------
# Decoder

class Ambiguous(Exception):
    """The file hits a point the loading rules do not settle; such random
    cases are discarded and drawn again."""


class Unregistered(Exception):
    """A class name that is not registered ends the load."""


class Reader:
    GOOD, EOF, FAIL = 'good', 'eof', 'fail'
    NULL = object()
    LONG = object()

    def __init__(self, data):
        self.d = data
        self.p = 0
        self.state = self.GOOD
        self.objs = []           # object index i+1 -> ('card', dict) / ('stats', dict)
        if not data:
            self.state = self.EOF
            self.version = 0
        elif data[0] != 0x3A:
            self.version = 0
        else:
            self.p = 1
            b = self._take(4)
            self.version = 0 if b is None else struct.unpack('<I', b)[0]

    def good(self):
        return self.state == self.GOOD

    def _take(self, n):
        if self.state != self.GOOD:
            return None
        if self.p + n > len(self.d):
            self.state = self.FAIL
            return None
        b = self.d[self.p:self.p + n]
        self.p += n
        return b

    def byte(self):
        b = self._take(1)
        return None if b is None else b[0]

    def word(self):
        if self.version == 0:
            b = self._take(2)
            return 0 if b is None else struct.unpack('<H', b)[0]
        b = self._take(4)
        return 0 if b is None else struct.unpack('<i', b)[0]

    def block(self, n):
        return self._take(n)

    def length(self):
        """String length, NULL, or None when the reader failed."""
        if self.version <= 256:
            b = self.byte()
            if b is None:
                return None
            return self.NULL if b == 255 else b
        b = self._take(4)
        if b is None:
            return None
        n = struct.unpack('<i', b)[0]
        if n == -1:
            return self.NULL
        if n < -1:
            raise Ambiguous('negative string length %d' % n)
        return n

    def str_obj(self):
        """String read into a string object: bytes, or None on failure."""
        n = self.length()
        if n is None:
            return None
        if n is self.NULL:
            return b''
        return self._take(n)

    def str_buf(self, size):
        """String read into a character buffer: bytes, NULL, LONG, or None."""
        n = self.length()
        if n is None:
            return None
        if n is self.NULL:
            return self.NULL
        if n > size - 1:
            return self.LONG
        b = self._take(n)
        if b is not None and b'\0' in b:
            raise Ambiguous('NUL inside a buffered string')
        return b

    def obj(self, fmt):
        """Object reference: ('card', c) / ('stats', s) or None."""
        m = self.byte()
        if m is None or m == 0:
            return None
        if m == 1:
            i = self.word()
            if not self.good():
                return None
            if i < 1 or i > len(self.objs):
                self.state = self.FAIL
                return None
            return self.objs[i - 1]
        if m != 2:
            self.state = self.FAIL
            return None
        if self.byte() != 0x5B:
            self.state = self.FAIL
            return None
        name = self.str_buf(CLASS_BUF)
        if name is None:
            return None
        if name is self.NULL or name is self.LONG or name == b'':
            self.state = self.FAIL
            return None
        if name not in (CARD_CLASS, STAT_CLASS):
            raise Unregistered(name)
        slot = len(self.objs)
        self.objs.append(None)
        if self.version != 0:
            self.word()                      # object version, not checked
        if name == CARD_CLASS:
            o = ('card', dec_card(self, fmt))
        else:
            o = ('stats', dec_stats(self))
        if self.byte() != 0x5D:
            self.state = self.FAIL
            return None
        if not self.good():
            return None
        self.objs[slot] = o
        return o


def dec_card(r, fmt):
    if r.version != 0:
        r.block(4)                           # base version
    c = new_card_defaults()
    for k in ('f', 'm', 'note'):
        v = r.str_obj()
        if v is not None:
            c[k] = v
    c['fc'] = r.word()
    c['ff'] = r.word()
    b = r.block(4)
    if b is not None:
        c['fd'] = struct.unpack('<I', b)[0]
    if fmt >= 4:
        c['mc'] = r.word()
        c['mf'] = r.word()
        b = r.block(4)
        if b is not None:
            c['md'] = struct.unpack('<I', b)[0]
        for k in ('r1', 'r2', 'r3'):
            v = r.str_obj()
            if v is not None:
                c[k] = v
        if not 0 <= c['mc'] <= 11:
            c['mc'] = 6
    else:
        c['mc'] = s32(c['fc'] + 6)
        c['md'] = c['fd']
        if not 0 <= c['mc'] <= 11:
            c['mc'] = 6
    if not 0 <= c['fc'] <= 11:
        c['fc'] = 0
    return c


def new_card_defaults():
    return make_card(fd=0, md=0)


def dec_stats(r):
    if r.version != 0:
        r.block(4)                           # base version
    st = empty_stats()
    st['reserved'] = r.word()
    for rec in st['recs']:
        for i in range(REC_WORDS):
            rec[FILE_ORDER[i]] = r.word()
    return st


def mix_card_order(cards, day):
    n = len(cards)
    if n < 4:
        return
    s = day & 0xFFF

    def swap(a, b):
        cards[a], cards[b] = cards[b], cards[a]

    if n <= 100:
        k = s % 2
        front, middle = k, n // 2 + k
        for _ in range(n // 8):
            swap(front, middle)
            front += 3
            middle += 2
    else:
        k = s % 6
        front, middle = k, n // 2 + k
        for _ in range(n // 16):
            swap(front, middle)
            front += 2
            middle += 2
            swap(front, middle)
            front += 4
            middle += 2


def bring_to_today(state, today):
    recs = state['stats']['recs']
    d, m, y = recs[0][0], recs[0][1], recs[0][2]
    if d != 0 and (d, m, y) == (today.day, today.month, today.year):
        return
    if d != 0 and jdn_fields(d, m, y) == jdn(today):
        raise Ambiguous('record 0 holds a look-alike of today')
    recs[1:] = recs[:STAT_RECORDS - 1]
    c = state['counters']
    recs[0] = [today.day, today.month, today.year, 0, 0, 0, 0, 0, 0, 0, 0,
               s32(c[0] + c[6] + c[1] + c[7]), s32(c[2] + c[8]),
               s32(c[3] + c[9]), s32(c[4] + c[10]), s32(c[5] + c[11]),
               0, state['count']]


def load(data, today):
    """Loads a card file as the program does.  Returns the state after
    loading, or raises Unregistered."""
    st = new_state()
    r = Reader(data)
    fmt = r.word()
    st['format'] = fmt
    st['count'] = r.word()
    n = st['count']
    ok = True        # header reading still under way

    def hstring(key):
        nonlocal ok
        if not ok:
            return
        v = r.str_buf(HEADER_BUF)
        if v is None or v is Reader.LONG:
            ok = False
        elif v is not Reader.NULL and key is not None:
            st[key] = v

    def hword(key):
        nonlocal ok
        if not ok:
            return
        v = r.word()
        if not r.good():
            ok = False
        else:
            st[key] = v

    def hblock(key):
        nonlocal ok
        if not ok:
            return
        v = r.block(60)
        if v is None:
            ok = False
        elif key is not None:
            st[key] = v

    if not r.good():
        ok = False
    hstring('banner')
    if fmt >= 4:
        hstring(None)                      # user name, dropped
    if fmt & 2 == 0 and ok:
        o = r.obj(fmt)
        st['stats'] = o[1] if o is not None and o[0] == 'stats' else empty_stats()
        if not r.good():
            ok = False
    if fmt >= 4:
        hblock('font_m')
        hblock('font_f')
        hblock(None)
        hstring('lay_m')
        hstring('lay_f')
        hstring(None)
        hstring('bardef')
        for k in ('barx', 'bary', 'strip', 'baron', 'delay', 'tlang', 'lastkind'):
            hword(k)
        res = list(st['reserved'])
        for i in range(5):
            hstring('_r')
            if '_r' in st:
                res[i] = st.pop('_r')
        st['reserved'] = res
    read = []
    if ok:
        while len(read) < n:
            if not r.good():
                break
            o = r.obj(fmt)
            if o is None or o[0] != 'card':
                break
            c = dict(o[1])
            if not 0 <= c['fc'] <= 5:
                c['fc'] = 0
            if not 6 <= c['mc'] <= 11:
                c['mc'] = 6
            read.append(c)
    cards = read[::-1]
    for c in cards:
        st['counters'][c['fc']] += 1
        st['counters'][c['mc']] += 1
    mix_card_order(cards, jdn(today))
    st['cards'] = cards
    if fmt & 2 == 0:
        bring_to_today(st, today)
    return st


# ---------------------------------------------------------------------------
# What the CLI prints and writes

def esc(b):
    return (b.replace(b'\\', b'\\\\').replace(b'\t', b'\\t')
            .replace(b'\r', b'\\r').replace(b'\n', b'\\n'))


def line(tag, *fields):
    out = [tag.encode()]
    for f in fields:
        out.append(esc(f) if isinstance(f, bytes) else str(f).encode())
    return b'\t'.join(out) + b'\n'


def render_show(st):
    out = [line('format', st['format']), line('count', st['count']),
           line('banner', st['banner']),
           line('options', st['delay'], st['tlang'], st['lastkind'], st['bardef'],
                st['barx'], st['bary'], st['strip'], st['baron']),
           line('layouts', st['lay_m'], st['lay_f']),
           line('counters', *st['counters'])]
    for i, rec in enumerate(st['stats']['recs']):
        if rec[0] != 0:
            out.append(line('stat', i, *rec))
    for c in st['cards']:
        out.append(line('card', c['f'], c['m'], c['note'], c['fc'], c['ff'],
                        c['fd'] & 0xFFFFFFFF, c['mc'], c['mf'], c['md'] & 0xFFFFFFFF))
    return b''.join(out)


def render_save(st):
    """The bytes a save writes (stream version 257, user name empty)."""
    w = Writer(257)
    # The format word read, OR 4; a negative word (damage) loses its sign bit so that the saved
    # file, which always has the extended layout, also reads back with it.
    w.word(s32((st['format'] | 4) & 0x7FFFFFFF))
    w.word(len(st['cards']))
    w.string(st['banner'])
    w.string(b'')
    if st['format'] & 2 == 0:
        enc_stats(w, st['stats'])
    w.block(st['font_m'])
    w.block(st['font_f'])
    w.block(st['font_m'])
    w.string(st['lay_m'])
    w.string(st['lay_f'])
    w.string(st['lay_m'])
    w.string(st['bardef'])
    for k in ('barx', 'bary', 'strip', 'baron', 'delay', 'tlang', 'lastkind'):
        w.word(st[k])
    for s in st['reserved']:
        w.string(s)
    for c in st['cards']:
        enc_card(w, c, 5)
    return w.data()


def expect(data, today):
    """('error',) when the load must end with exit 1, else
    ('ok', show text, resaved bytes)."""
    try:
        st = load(data, today)
    except Unregistered:
        return ('error',)
    return ('ok', render_show(st), render_save(st))


# ---------------------------------------------------------------------------
# Random files

def rand_date(rng):
    return datetime.date(1995, 1, 1) + datetime.timedelta(days=rng.randrange(0, 15000))


TEXT_BYTES = (b'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'
              b' ,/()-.;:!?\'"')
ODD_BYTES = b'\t\n\r\\\xe4\xf6\xfc\xdf\xe9\xff\x01\x7f\x80'


def rand_text(rng, small, maxlen=None, null_p=0.08):
    if rng.random() < null_p:
        return None
    r = rng.random()
    if r < 0.15:
        n = 0
    elif r < 0.9:
        n = rng.randint(1, 16)
    else:
        n = rng.randint(17, 254 if small else 400)
    if maxlen is not None:
        n = min(n, maxlen)
    out = bytearray()
    for _ in range(n):
        if rng.random() < 0.1:
            out.append(rng.choice(ODD_BYTES))
        else:
            out.append(rng.choice(TEXT_BYTES))
    return bytes(out)


def rand_word(rng, wide, lo=-1000, hi=100000):
    if rng.random() < 0.1:
        v = rng.choice([0, 1, -1, 0x7FFFFFFF, -0x80000000, 0xFFFF])
    else:
        v = rng.randint(lo, hi)
    return s32(v) if wide else v & 0xFFFF


def rand_card(rng, wide, small):
    def comp(lo):
        r = rng.random()
        if r < 0.8:
            return lo + rng.randint(0, 5)
        if r < 0.9:
            return (6 - lo) + rng.randint(0, 5)      # the other direction's range
        v = rng.choice([12, -1, -6, 0x7FFFFFFF, -0x80000000, 0xFFFF, 0x7FFFFFFA])
        return s32(v) if wide else v & 0xFFFF

    def flag():
        if rng.random() < 0.9:
            return rng.randint(0, 1)
        return rand_word(rng, wide)

    def due():
        if rng.random() < 0.9:
            return rng.randint(2440000, 2470000)
        return rng.choice([0, 0xFFFFFFFF, 0x80000000, 1])

    return make_card(rand_text(rng, small), rand_text(rng, small), rand_text(rng, small),
                     comp(0), flag(), due(), comp(6), flag(), due(),
                     rand_text(rng, small), rand_text(rng, small), rand_text(rng, small))


def rand_stats(rng, wide, today):
    st = empty_stats()
    st['reserved'] = rand_word(rng, wide) if rng.random() < 0.3 else 0
    r = rng.random()
    if r < 0.15:
        used = 0
    elif r < 0.85:
        used = rng.randint(1, 20)
    else:
        used = rng.choice([STAT_RECORDS - 1, STAT_RECORDS])
    day = today if rng.random() < 0.35 else today - datetime.timedelta(days=rng.randint(1, 40))
    for i in range(used):
        rec = st['recs'][i]
        rec[0], rec[1], rec[2] = day.day, day.month, day.year
        for k in range(3, REC_WORDS):
            rec[k] = rng.randint(0, 60) if rng.random() < 0.9 else rand_word(rng, wide)
        day -= datetime.timedelta(days=rng.randint(1, 5))
    return st


def gen_model(rng, today):
    r = rng.random()
    if r < 0.08:
        version = None
    elif r < 0.12:
        version = 0
    elif r < 0.25:
        version = rng.choice([1, 2, 100, 256])
    elif r < 0.9:
        version = 257
    else:
        version = rng.choice([258, 1000, 0x10000, 0x80000000, 0xFFFFFFFF])
    v = 0 if version is None else version
    wide = v != 0
    small = v <= 256
    fmts = [5] * 8 + [4, 4, 7, 6, 0, 1, 1, 1, 2, 3, 8, 13]
    fmts += [-1, -3, -8] if wide else [0xFFFF, 0xFFFD]
    fmt = rng.choice(fmts)
    m = {'version': version, 'format': fmt}
    m['banner'] = rand_text(rng, small, null_p=0.05)
    if fmt >= 4:
        m['user'] = rand_text(rng, small)
    if fmt & 2 == 0:
        r = rng.random()
        if r < 0.85:
            m['stats'] = rand_stats(rng, wide, today)
            m['stat_objver'] = rand_word(rng, wide) if rng.random() < 0.1 else 1
            m['stat_basever'] = rand_word(rng, wide) if rng.random() < 0.1 else 1
        elif r < 0.93:
            m['stats'] = 'null'
        else:
            m['stats'] = ('card', rand_card(rng, wide, small))
    if fmt >= 4:
        for k in ('font_m', 'font_f', 'font_x'):
            if rng.random() < 0.4:
                m[k] = bytes(rng.randrange(256) for _ in range(60))
        for k in ('lay_m', 'lay_f', 'lay_x'):
            r = rng.random()
            if r < 0.7:
                m[k] = b'%08x' % rng.choice([0x409, 0x407, 0x40c, 0x410, 0x419, 0x411])
            elif r < 0.8:
                m[k] = None
            else:
                m[k] = rand_text(rng, small, null_p=0)
        m['bardef'] = rand_text(rng, small)
        for k in ('barx', 'bary', 'strip', 'baron', 'delay', 'tlang', 'lastkind'):
            m[k] = rand_word(rng, wide)
        m['reserved'] = [rand_text(rng, small) for _ in range(5)]
    r = rng.random()
    if r < 0.3:
        ncards = rng.randint(0, 3)
    elif r < 0.85:
        ncards = rng.randint(4, 24)
    elif r < 0.95:
        ncards = rng.randint(25, 60)
    else:
        ncards = rng.randint(101, 140)
    items = []
    objects = 0 if not (fmt & 2 == 0 and m['stats'] != 'null') else 1
    card_objects = [1] if isinstance(m.get('stats'), tuple) else []
    for _ in range(ncards):
        if card_objects and rng.random() < 0.06:
            items.append(('ref', rng.choice(card_objects)))
        else:
            items.append(('card', rand_card(rng, wide, small),
                          rand_word(rng, wide) if rng.random() < 0.05 else 1,
                          rand_word(rng, wide) if rng.random() < 0.05 else 1))
            objects += 1
            card_objects.append(objects)
    r = rng.random()
    count = len(items)
    if r < 0.08:
        count += rng.randint(1, 5)
        if rng.random() < 0.5:
            items.append(('null',))
    elif r < 0.14 and count:
        count = rng.randint(0, count - 1)
    elif r < 0.17 and wide:
        count = rng.choice([0x7FFFFFFF, -1, -0x80000000, -5])
    elif r < 0.19 and not wide:
        count = 0xFFFF
    m['count'] = count
    m['cards'] = items
    if rng.random() < 0.05:
        m['tail'] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 10)))
    return m


def damage(rng, w):
    """Truncates or changes one byte near an item start, or anywhere."""
    data = bytearray(w.data())
    if not data:
        return bytes(data), 'none'
    if rng.random() < 0.7 and w.marks:
        pos = rng.choice(w.marks) + rng.randint(-2, 4)
        pos = max(0, min(len(data) - 1, pos))
    else:
        pos = rng.randrange(len(data))
    if rng.random() < 0.6:
        return bytes(data[:pos]), 'cut@%d' % pos
    old = data[pos]
    data[pos] = rng.choice([0, 1, 2, 0x5B, 0x5D, 0xFF, 0x80, old ^ (1 << rng.randrange(8)),
                            rng.randrange(256)])
    if data[pos] == old:
        data[pos] = old ^ 0x01
    return bytes(data), 'byte@%d' % pos


def random_cases(seed, k):
    rng = random.Random(seed)
    cases = []
    i = 0
    while len(cases) < k:
        today = rand_date(rng)
        model = gen_model(rng, today)
        w = enc_file(model)
        if rng.random() < 0.3:
            data, how = damage(rng, w)
        else:
            data, how = w.data(), 'intact'
        try:
            expect(data, today)
        except Ambiguous:
            i += 1
            continue
        cases.append(Case('random/%d-%03d-%s' % (seed, len(cases), how), data, today,
                          out_name=rng.choice(OUT_NAMES), old_backup=rng.random() < 0.3))
        i += 1
    return cases


# ---------------------------------------------------------------------------
# Hand-made cases

OUT_NAMES = ['out.VKT', 'noext', 'a.b.dat', 'dir.x/noext', 'x.vkt']


def backup_name(path):
    d, base = os.path.split(path)
    stem, ext = os.path.splitext(base)
    return os.path.join(d, stem + '.BAK')


class Case:
    def __init__(self, name, data, today, out_name='out.VKT', old_backup=False,
                 missing=False):
        self.name = name
        self.data = data
        self.today = today
        self.out_name = out_name
        self.old_backup = old_backup
        self.missing = missing


def d(y, m, dd):
    return datetime.date(y, m, dd)


def date_with_jdn_low(low12):
    """A date whose day number has the given low 12 bits."""
    base = jdn(d(2020, 1, 1))
    j = base + ((low12 - base) % 4096)
    return datetime.date.fromordinal(j - 1721425)


def cards_n(n, fmt=5, tag=b'c'):
    return [('card', make_card(b'%s%d' % (tag, i), b'm%d' % i, b'', i % 6, i % 2,
                               2451545 + i, 6 + (i * 5) % 6, (i + 1) % 2, 2451000 + i,
                               b'', b'r%d' % i if i % 3 == 0 else b'', b''))
            for i in range(n)]


def bytes_of(model):
    return enc_file(model).data()


def stats_with(days, fill=3):
    """Statistics whose records 0.. carry the given dates."""
    st = empty_stats()
    st['reserved'] = 77
    for i, day in enumerate(days):
        rec = st['recs'][i]
        rec[0], rec[1], rec[2] = day.day, day.month, day.year
        for k in range(3, REC_WORDS):
            rec[k] = fill + k + i
    return st


def new_user_file(banner):
    # 3A 01 01 00 00, format 1, no cards, banner, empty statistics
    return (b'\x3a\x01\x01\x00\x00' + b'\x01\x00\x00\x00' + b'\x00\x00\x00\x00'
            + struct.pack('<I', len(banner)) + banner
            + b'\x02\x5b\x0b\x00\x00\x00TStatistics' + b'\x01\x00\x00\x00' * 2
            + b'\x00' * 4 + b'\x00' * 26208 + b'\x5d')


def fixed_cases():
    C = []
    T = d(2024, 3, 14)

    def add(name, data, today=T, **kw):
        C.append(Case('fixed/' + name, data, today, **kw))

    full = {'format': 5, 'banner': b'Vocanto V1.2', 'user': b'anna',
            'stats': stats_with([d(2024, 3, 10), d(2024, 3, 9)]),
            'font_f': bytes(range(60)), 'lay_m': b'00000407', 'lay_f': b'0000040c',
            'bardef': b'\xe4\xf6\xfc', 'barx': 12, 'bary': -7, 'strip': 1, 'baron': 1,
            'delay': 4500, 'tlang': 2, 'lastkind': 1,
            'reserved': [b'r1', b'', b'r3\tx', b'', b'r5']}
    three = cards_n(3)

    def F(**kw):
        m = dict(full)
        m.update(kw)
        if 'cards' in m and 'count' not in kw:
            m['count'] = sum(1 for c in m['cards'] if c[0] in ('card', 'ref'))
        return m

    add('new-user-file', new_user_file(b'Vocanto V1.2 (c) maker'))
    add('full-format-5', bytes_of(F(cards=three)))
    add('stat-record0-is-today', bytes_of(F(cards=three, stats=stats_with([T, d(2024, 3, 1)]))))
    add('stats-full-history-drops-oldest',
        bytes_of(F(cards=three, stats=stats_with(
            [T - datetime.timedelta(days=i + 1) for i in range(STAT_RECORDS)]))))
    add('text-escapes', bytes_of(F(banner=b'a\\b\tc\rd\ne\xff', cards=[
        ('card', make_card(b'x\ty', b'1\\2', b'line1\r\nline2', 1, 0, 2451545, 7, 1, 2451546,
                           b'\x00\x01', b'', b'z'))])))
    add('card-text-with-nul', bytes_of(F(cards=[('card', make_card(b'a\0b', b'm', b'', 0, 0))])))
    # stream versions
    v0 = {'version': None, 'format': 1, 'banner': b'old', 'stats': stats_with([d(2001, 5, 6)]),
          'cards': cards_n(3)}
    v0['count'] = 3
    add('stream-v0-no-header', bytes_of(v0), d(2001, 5, 7))
    add('stream-v0-no-header-format-5', bytes_of(dict(F(cards=cards_n(9)), version=None)))
    add('stream-v0-colon-header', bytes_of(dict(v0, version=0)), d(2001, 5, 6))
    add('stream-v0-large-words', bytes_of({'version': None, 'format': 0xFFFF, 'count': 1,
                                           'banner': b'b', 'cards': [('card', make_card(
                                               b'f', b'm', b'', 0xFFFF, 0xFFFF, 7, 0xFFFE, 2))]}))
    add('stream-v1', bytes_of(dict(F(cards=cards_n(5)), version=1)))
    add('stream-v256', bytes_of(dict(F(cards=cards_n(2)), version=256)))
    add('stream-v1-null-strings', bytes_of(dict(F(cards=[('card', make_card(None, b'm', None, 2, 0,
                                                                            r2=None))],
                                                  banner=None, lay_f=None, bardef=None,
                                                  reserved=[None, b'x', None, None, b'y']),
                                                version=1)))
    add('stream-v258', bytes_of(dict(F(cards=cards_n(2)), version=258)))
    add('stream-vffffffff', bytes_of(dict(F(cards=cards_n(2)), version=0xFFFFFFFF)))
    # old formats
    old = [('card', make_card(b'Haus', b'house', b'n', 3, 1, 2450000, md=0)),
           ('card', make_card(b'Baum', b'tree', b'', 0, 0, 2460000, md=0)),
           ('card', make_card(b'Hund', b'dog', b'', 5, 0, 0xFFFFFFFF, md=0))]
    for fmt in (0, 1, 2, 3):
        add('old-format-%d' % fmt, bytes_of({'format': fmt, 'count': 3, 'banner': b'old',
                                             'stats': stats_with([d(2024, 1, 1)]),
                                             'cards': old}))
    add('format-7-no-stats', bytes_of(F(format=7, cards=three)))
    add('format-6-no-stats', bytes_of(F(format=6, cards=three)))
    add('format-8', bytes_of(F(format=8, cards=three)))
    add('format-negative-1', bytes_of(F(format=-1, cards=three)))
    add('format-negative-3', bytes_of({'format': -3, 'count': 2, 'banner': b'neg',
                                       'stats': 'empty', 'cards': old[:2]}))
    # range fixes
    add('range-fix-7-and-3', bytes_of(F(cards=[('card', make_card(b'a', b'b', b'', 7, 0, 5, 3, 0, 6))])))
    add('range-fix-full-extremes', bytes_of(F(cards=[
        ('card', make_card(b'a', b'', b'', -1, 0, 5, 12, 0, 6)),
        ('card', make_card(b'b', b'', b'', 12, 0, 5, -1, 0, 6)),
        ('card', make_card(b'c', b'', b'', 5, 0, 5, 11, 0, 6)),
        ('card', make_card(b'd', b'', b'', 6, 0, 5, 0, 0, 6))])))
    add('range-fix-old-format', bytes_of({'format': 1, 'count': 5, 'banner': b'', 'stats': 'null',
                                          'cards': [('card', make_card(b'a', fc=v))
                                                    for v in (7, -6, -7, 0x7FFFFFFB, 12)]}))
    # truncation and damage
    good = bytes_of(F(cards=three))
    wgood = enc_file(F(cards=three))
    stat_start = 5 + 4 + 4 + 4 + len(full['banner']) + 4 + len(full['user'])
    assert good[stat_start:stat_start + 2] == b'\x02\x5b'
    add('truncated-in-header', good[:14])
    add('truncated-in-format-word', good[:7])
    add('truncated-in-banner', good[:20])
    add('truncated-in-statistics', good[:stat_start + 5000])
    add('truncated-after-statistics', good[:stat_start + 26238])
    add('truncated-in-font', good[:stat_start + 26238 + 30])
    add('truncated-mid-card', good[:len(good) - 30])
    add('truncated-before-card-close', good[:-1])
    add('truncated-in-option-word', good[:wgood.marks[[i for i, mk in enumerate(wgood.marks)
                                                           if mk > stat_start + 26238][9]] + 2])
    # bad markers, prefix, suffix, class names
    c1 = cards_n(1)
    add('bad-marker-byte', bytes_of(F(count=3, cards=c1 + [('raw', b'\x03\x5b')] + cards_n(1))))
    add('bad-prefix', bytes_of(F(count=3, cards=c1 + [('raw', b'\x02\x5c\x06\x00\x00\x00TCards')])))
    bad_suffix = bytearray(bytes_of(F(cards=cards_n(2))))
    bad_suffix[-1] = 0x5E
    add('bad-card-suffix', bytes(bad_suffix))
    bad_stat = bytearray(good)
    bad_stat[stat_start + 26237] = 0x00
    add('bad-statistics-suffix', bytes(bad_stat))
    add('class-name-empty', bytes_of(F(count=2, cards=c1 + [('raw', b'\x02\x5b\x00\x00\x00\x00')])))
    add('class-name-128', bytes_of(F(count=2, cards=c1 + [('raw', b'\x02\x5b' + struct.pack('<i', 128)
                                                            + b'T' * 128)])))
    add('class-name-null-v1', bytes_of(dict(F(count=2, cards=c1 + [('raw', b'\x02\x5b\xff')]),
                                            version=1)))
    add('class-name-200-v1', bytes_of(dict(F(count=2, cards=c1 + [('raw', b'\x02\x5b\xc8' + b'T' * 200)]),
                                           version=1)))
    add('statistics-back-reference',
        bytes_of({'format': 1, 'count': 1, 'banner': b'', 'stats': 'null'})[:-1]
        + b'\x01\x01\x00\x00\x00' + enc_file({'format': 1, 'count': 0, 'banner': b'',
                                                 'stats': 'null', 'cards': cards_n(1)}).data()[18:])
    add('unregistered-class', bytes_of(F(count=2, cards=c1 + [('raw', b'\x02\x5b\x06\x00\x00\x00TCardz'
                                                                + b'\x01\x00\x00\x00' * 2)])))
    add('unregistered-class-at-statistics',
        bytes_of({'format': 1, 'count': 0, 'banner': b'', 'stats': 'null'})[:-1]
        + b'\x02\x5b\x05\x00\x00\x00TList\x01\x00\x00\x00')
    # object references
    add('back-reference-earlier-card', bytes_of(F(cards=cards_n(3) + [('ref', 2), ('ref', 4)])))
    add('back-reference-index-0', bytes_of(F(cards=cards_n(2) + [('ref', 0)] + cards_n(1))))
    add('back-reference-not-yet-assigned', bytes_of(F(cards=cards_n(2) + [('ref', 4)] + cards_n(1))))
    add('back-reference-to-statistics', bytes_of(F(cards=cards_n(2) + [('ref', 1)] + cards_n(1))))
    add('statistics-null', bytes_of(F(stats='null', cards=cards_n(2) + [('ref', 1)])))
    add('card-where-statistics-expected', bytes_of(F(
        stats=('card', make_card(b'in-stats', b'x', b'', 9, 0, 3, 2, 0, 4)),
        cards=cards_n(2) + [('ref', 1)])))
    add('statistics-where-card-expected', bytes_of(F(count=3, cards=cards_n(1) + [('stats', stats_with([T]))]
                                                     + cards_n(1))))
    add('null-reference-ends-cards', bytes_of(F(count=3, cards=cards_n(1) + [('null',)] + cards_n(1))))
    # header strings
    add('banner-2000', bytes_of(F(banner=b'B' * 2000, cards=three)))
    add('banner-1999', bytes_of(F(banner=b'B' * 1999, cards=three)))
    add('user-name-2000', bytes_of(F(user=b'U' * 2000, cards=three)))
    add('reserved-text-2000', bytes_of(F(reserved=[b'', b'', b'', b'', b'R' * 2000], cards=three)))
    add('null-header-strings', bytes_of(F(banner=None, user=None, lay_m=None, lay_x=None,
                                          bardef=None, reserved=[None] * 5, cards=three)))
    add('empty-file', b'')
    add('only-colon', b':')
    add('only-header', b'\x3a\x01\x01\x00\x00')
    add('header-and-format', b'\x3a\x01\x01\x00\x00\x05\x00\x00\x00')
    # counts
    add('count-huge', bytes_of(F(count=0x7FFFFFFF, cards=three)))
    add('count-larger-null-after', bytes_of(F(count=10, cards=three + [('null',)])))
    add('count-negative', bytes_of(F(count=-3, cards=three)))
    add('count-smaller', bytes_of(F(count=2, cards=cards_n(5))))
    add('count-zero-no-stats-format-2', bytes_of({'format': 2, 'count': 0, 'banner': b'dict'}))
    # card order
    even = datetime.date.fromordinal(2460000 - 1721425)
    odd = datetime.date.fromordinal(2460001 - 1721425)
    add('eight-cards-even-day', bytes_of(F(cards=cards_n(8))), even)
    add('eight-cards-odd-day', bytes_of(F(cards=cards_n(8))), odd)
    add('seven-cards', bytes_of(F(cards=cards_n(7))), even)
    add('hundred-cards', bytes_of(F(cards=cards_n(100))), odd)
    add('101-cards-low-bits-0', bytes_of(F(cards=cards_n(101))), date_with_jdn_low(0))
    add('140-cards-shift-5', bytes_of(F(cards=cards_n(140))), date_with_jdn_low(4091))
    add('117-cards-shift-3-old-format', bytes_of({'format': 1, 'count': 117, 'banner': b'',
                                                  'stats': 'empty', 'cards': cards_n(117)}),
        date_with_jdn_low(3))
    add('missing-file', b'', missing=True)
    # backups and output names
    for i, name in enumerate(OUT_NAMES):
        add('backup-name-%d' % i, bytes_of(F(cards=cards_n(2))), T, out_name=name,
            old_backup=(i % 2 == 0))
    return C


# ---------------------------------------------------------------------------
# Running the CLI

def first_line_diff(exp, got):
    el = exp.split(b'\n')
    gl = got.split(b'\n')
    for i in range(max(len(el), len(gl))):
        e = el[i] if i < len(el) else None
        g = gl[i] if i < len(gl) else None
        if e != g:
            def show(x):
                if x is None:
                    return '<no line>'
                r = repr(x)[2:-1]
                return r if len(r) < 300 else r[:300] + '...'
            return 'line %d: expected %s\n      got      %s' % (i + 1, show(e), show(g))
    return 'identical'


def first_byte_diff(exp, got):
    if got is None:
        return 'file missing (expected %d bytes)' % len(exp)
    n = min(len(exp), len(got))
    for i in range(n):
        if exp[i] != got[i]:
            break
    else:
        i = n
    return ('offset %d (expected %d bytes, got %d): expected %s | got %s'
            % (i, len(exp), len(got), exp[i:i + 16].hex(' ') or '<end>',
               got[i:i + 16].hex(' ') or '<end>'))


def read_or_none(p):
    try:
        with open(p, 'rb') as f:
            return f.read()
    except OSError:
        return None


def run(cli, args):
    p = subprocess.run([cli] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=30)
    return p.returncode, p.stdout, p.stderr


def check_case(cli, case, keep):
    """Returns a list of (check name, None or failure text)."""
    results = []
    work = tempfile.mkdtemp(prefix='vkcc')
    try:
        date = case.today.isoformat()
        src = os.path.join(work, 'in.VKT')
        if case.missing:
            src = os.path.join(work, 'does-not-exist.VKT')
        else:
            with open(src, 'wb') as f:
                f.write(case.data)
        try:
            exp = ('error',) if case.missing else expect(case.data, case.today)
        except Ambiguous as e:
            results.append(('decoder', 'the loading rules do not settle this file: %s' % e))
            return results
        rc, out, err = run(cli, ['show', src, '--today', date])
        if exp[0] == 'error':
            results.append(('show', None if rc == 1 else
                            'exit status: expected 1, got %d' % rc))
            return results
        if rc != 0:
            results.append(('show', 'exit status: expected 0, got %d; stderr %r'
                            % (rc, err[:200])))
            return results
        results.append(('show', None if out == exp[1] else first_line_diff(exp[1], out)))

        outp = os.path.join(work, case.out_name)
        os.makedirs(os.path.dirname(outp), exist_ok=True)
        rc, _, err = run(cli, ['resave', src, outp, '--today', date])
        got = read_or_none(outp)
        if rc != 0:
            results.append(('resave', 'exit status: expected 0, got %d; stderr %r'
                            % (rc, err[:200])))
            return results
        results.append(('resave', None if got == exp[2] else first_byte_diff(exp[2], got)))
        if got is None:
            return results

        bak = backup_name(outp)
        if case.old_backup:
            with open(bak, 'wb') as f:
                f.write(b'stale backup')
        exp2 = expect(exp[2], case.today)
        rc, _, err = run(cli, ['resave', outp, outp, '--today', date])
        if rc != (1 if exp2[0] == 'error' else 0):
            results.append(('resave-again', 'exit status %d; stderr %r' % (rc, err[:200])))
            return results
        gotbak = read_or_none(bak)
        results.append(('backup', None if gotbak == got else
                        'backup %s: %s' % (os.path.basename(bak), first_byte_diff(got, gotbak))))
        if exp2[0] == 'ok' and results[-2][1] is None:
            got2 = read_or_none(outp)
            results.append(('resave-again', None if got2 == exp2[2] else
                            first_byte_diff(exp2[2], got2)))
        return results
    finally:
        if keep and any(r[1] for r in results):
            dst = os.path.join(keep, case.name.replace('/', '_'))
            os.makedirs(dst, exist_ok=True)
            if not case.missing:
                with open(os.path.join(dst, 'in.VKT'), 'wb') as f:
                    f.write(case.data)
                exp = expect(case.data, case.today)
                if exp[0] == 'ok':
                    with open(os.path.join(dst, 'expected.show'), 'wb') as f:
                        f.write(exp[1])
                    with open(os.path.join(dst, 'expected.VKT'), 'wb') as f:
                        f.write(exp[2])
            with open(os.path.join(dst, 'today'), 'w') as f:
                f.write(case.today.isoformat() + '\n')
        shutil.rmtree(work, ignore_errors=True)


# ---------------------------------------------------------------------------
# Self-test of encoder and decoder (no CLI needed)

def model_state(m, today):
    """State after loading an intact encoded model, worked out from the
    model itself rather than from bytes."""
    st = new_state()
    fmt = m['format']
    st['format'], st['count'] = fmt, m['count']

    def put(key, v):
        if v is not None:
            st[key] = v
    put('banner', m.get('banner', b''))
    stopped = (m.get('banner') is not None and len(m['banner']) > 1999) or \
        (fmt >= 4 and m.get('user') is not None and len(m['user']) > 1999)
    if fmt & 2 == 0 and not stopped:
        s = m.get('stats', 'empty')
        st['stats'] = s if isinstance(s, dict) else empty_stats()
    if fmt >= 4 and not stopped:
        st['font_m'] = m.get('font_m', DEFAULT_FONT)
        st['font_f'] = m.get('font_f', DEFAULT_FONT)
        for k in ('lay_m', 'lay_f', 'bardef'):
            put(k, m.get(k, st[k]))
        for k in ('barx', 'bary', 'strip', 'baron', 'delay', 'tlang', 'lastkind'):
            st[k] = m.get(k, st[k])
        st['reserved'] = [b'' if v is None else v for v in m.get('reserved', [b''] * 5)]
    objs = {}
    n = 0
    if isinstance(m.get('stats'), tuple) and fmt & 2 == 0:
        objs[1] = m['stats'][1]
        n = 1
    elif fmt & 2 == 0 and m.get('stats', 'empty') != 'null':
        n = 1
    read = []
    for it in m.get('cards', []):
        if stopped or len(read) >= m['count']:
            break
        if it[0] == 'card':
            n += 1
            objs[n] = it[1]
            c = it[1]
        elif it[0] == 'ref':
            c = objs[it[1]]
        else:
            break
        c = dict(c)
        for k in ('f', 'm', 'note', 'r1', 'r2', 'r3'):
            if c[k] is None:
                c[k] = b''
        if fmt < 4:
            c['mc'], c['mf'], c['md'] = s32(c['fc'] + 6), 0, c['fd']
            c['r1'] = c['r2'] = c['r3'] = b''
        c['fc'] = c['fc'] if 0 <= c['fc'] <= 5 else 0
        c['mc'] = c['mc'] if 6 <= c['mc'] <= 11 else 6
        read.append(c)
    st['cards'] = read[::-1]
    for c in read:
        st['counters'][c['fc']] += 1
        st['counters'][c['mc']] += 1
    mix_card_order(st['cards'], jdn(today))
    if fmt & 2 == 0:
        bring_to_today(st, today)
    return st


def selftest(seed, k):
    fails = 0
    passed = 0

    def check(name, cond, info=''):
        nonlocal fails, passed
        if cond:
            passed += 1
        else:
            fails += 1
            print('SELFTEST FAIL %s %s' % (name, info))

    # Known byte layouts
    w = Writer(257)
    check('header bytes', w.data() == b'\x3a\x01\x01\x00\x00')
    w.string(b'abc')
    w.string(b'')
    check('string bytes', w.data()[5:] == b'\x03\x00\x00\x00abc\x00\x00\x00\x00')
    D = 2460123
    w = Writer(257)
    enc_card(w, make_card(fd=D), 5)
    Db = struct.pack('<I', D)
    exp_card = (b'\x02\x5b\x06\x00\x00\x00TCards' + b'\x01\x00\x00\x00' * 2 + b'\x00' * 12
                + b'\x00' * 8 + Db + b'\x06\x00\x00\x00' + b'\x00' * 4 + Db + b'\x00' * 12 + b'\x5d')
    check('empty card record', w.data()[5:] == exp_card)
    w = Writer(257)
    enc_stats(w, empty_stats())
    check('statistics record size', len(w.data()) - 5 == 26238)
    nu = new_user_file(b'Vocanto V1.2')
    check('new user file', bytes_of({'format': 1, 'count': 0, 'banner': b'Vocanto V1.2',
                                     'stats': 'empty'}) == nu)
    today = d(2026, 12, 22)
    st = load(nu, today)
    check('new user file loads', st['format'] == 1 and st['count'] == 0
          and st['banner'] == b'Vocanto V1.2' and st['cards'] == []
          and st['stats']['recs'][0][:3] == [22, 12, 2026]
          and all(r[0] == 0 for r in st['stats']['recs'][1:]))
    saved = render_save(st)
    st2 = load(saved, today)
    check('new user file resaved is format 5', st2['format'] == 5
          and render_save(st2) == saved)
    # a saved file carries the empty card record as written
    st = load(bytes_of({'format': 5, 'count': 1, 'banner': b'', 'user': b'',
                        'stats': 'empty', 'cards': [('card', make_card(fd=D))]}), today)
    check('saved card bytes', render_save(st).endswith(exp_card))
    # version-0 stream reads 2-byte words and 1-byte lengths from the first byte
    st = load(b'\x01\x00\x02\x00\x03abc' + b'\x00', today)
    check('v0 header items', st['format'] == 1 and st['count'] == 2 and st['banner'] == b'abc'
          and st['cards'] == [])
    # MixCardOrder examples
    for n, day, pairs in ((8, 2, [(0, 4)]), (8, 3, [(1, 5)])):
        lst = list(range(n))
        mix_card_order(lst, day)
        exp = list(range(n))
        for a, b in pairs:
            exp[a], exp[b] = exp[b], exp[a]
        check('mix %d day %d' % (n, day), lst == exp, lst)
    lst = list(range(101))
    mix_card_order(lst, 4096 * 600)
    moved = [i for i in range(101) if lst[i] != i]
    check('mix 101', lst[0] == 50 and lst[50] == 0 and lst[2] == 52 and lst[6] == 54
          and len(moved) == 24, moved)
    for n in range(8):
        lst = list(range(n))
        mix_card_order(lst, 12345)
        check('mix small %d' % n, lst == list(range(n)))

    # Random models: the decoder must see what the model holds, and a
    # resaved file must load back to the same state.
    rng = random.Random(seed)
    for i in range(k):
        today = rand_date(rng)
        m = gen_model(rng, today)
        data = enc_file(m).data()
        try:
            st = load(data, today)
            ms = model_state(m, today)
        except Ambiguous:
            continue
        except Unregistered:
            check('random %d unregistered' % i, False)
            continue
        for key in st:
            check('random %d %s' % (i, key), st[key] == ms[key],
                  '%r vs %r' % (str(st[key])[:200], str(ms[key])[:200]))
        saved = render_save(st)
        st2 = load(saved, today)
        if True:  # a saved file always reads back with the extended layout
            same = {k: st2[k] == st[k] for k in st if k not in ('format', 'count', 'cards')}
            check('random %d resave reload' % i, all(same.values()), same)
            c2 = st2['cards']
            c1 = st['cards'][::-1]
            mix_card_order(c1, jdn(today))
            check('random %d resave cards' % i, c1 == c2)
        # damaged versions never crash the decoder
        for _ in range(3):
            dd, _how = damage(rng, enc_file(m))
            try:
                expect(dd, today)
            except Ambiguous:
                pass
            passed += 1
    print('%d passed, %d failed' % (passed, fails))
    return 1 if fails else 0


# ---------------------------------------------------------------------------

def run_cases(cases, check, verbose=False):
    """Runs check(case) for every case in parallel; each gives (check name, None or a diff).
    Prints the failures and the closing line; the exit status."""
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(16, (os.cpu_count() or 2) * 2)) as ex:
        futs = [ex.submit(check, c) for c in cases]
        for c, fu in zip(cases, futs):
            try:
                res = fu.result()
            except Exception as e:       # the CLI hung or could not be run
                res = [('run', '%s: %s' % (type(e).__name__, e))]
            for chk, msg in res:
                if msg is None:
                    passed += 1
                    if verbose:
                        print('ok   %s [%s]' % (c.name, chk))
                else:
                    failed += 1
                    print('FAIL %s [%s] (today %s)\n     %s' % (c.name, chk, c.today, msg))
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('cli', nargs='?')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--cases', type=int, default=200)
    ap.add_argument('--keep', help='directory to keep the files of failing cases')
    ap.add_argument('--only', help='run only cases whose name contains this')
    ap.add_argument('--selftest', action='store_true')
    ap.add_argument('-v', '--verbose', action='store_true')
    a = ap.parse_args()
    if a.selftest:
        return selftest(a.seed, a.cases)
    if not a.cli:
        ap.error('path of vocanto-cli needed')
    cli = os.path.abspath(a.cli)
    cases = fixed_cases() + random_cases(a.seed, a.cases)
    if a.only:
        cases = [c for c in cases if a.only in c.name]
    return run_cases(cases, lambda c: check_case(cli, c, a.keep), a.verbose)

if __name__ == '__main__':
    sys.exit(main())
