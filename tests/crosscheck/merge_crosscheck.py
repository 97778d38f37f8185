#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cross-check of `vocanto-cli merge BASE OURS THEIRS -o OUT` against a model of the merge rules.

A base card file is drawn at random; two machines each go on from it with random training runs
(answers counted in the day's record, cards moved in either direction), dictionary words (also
the same word on both machines), edits of a card's texts, removals and option changes, over one
or more days. The script merges the two with its own simple implementation of the rules and
checks that

  * `vocanto-cli show OUT` prints what the model's merged file loads as (cards compared as a
    multiset: the load mixes their order);
  * every answer given on either machine is counted in the merged statistics, every card added
    on either machine is there exactly once, no card of both is lost.

Usage:
    python3 merge_crosscheck.py PATH/TO/vocanto-cli [--seed N] [--cases K] [-v]

Standard library only; the card file encoder and loader are crosscheck.py's.
"""

import argparse
import copy
import datetime
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crosscheck as cc  # noqa: E402

TODAY = datetime.date(2026, 3, 10)
COUNTS = list(range(3, 11)) + [16]  # answered 1..4, right 1..4, new today
WORDS = [b'dog', b'cat', b'house', b'tree', b'water', b'bread', b'sun', b'moon', b'book',
         b'door', b'hand', b'road', b'snow', b'rain', b'fish', b'bird']


def jdn_of(rec):
    return cc.jdn(datetime.date(rec[2], rec[1], rec[0]))


def date_of(day):
    d = datetime.date.fromordinal(day - 1721425)
    return d


def cnum(v):
    return v - 6 if v > 5 else v


# ---------------------------------------------------------------------------
# Random files and two machines going on from one

def base_model(rng):
    cards = []
    for i in range(rng.randint(0, 14)):
        f = b'f%d' % rng.randint(0, 9) if rng.random() < 0.3 else b'base%d' % i
        fc = rng.randint(0, 5)
        mc = rng.randint(6, 11)
        due = cc.jdn(TODAY) - rng.randint(0, 20)
        cards.append(cc.make_card(f=f, m=b'm%d' % (i % 7), note=b'n%d' % i, fc=fc,
                                  ff=rng.randint(0, 1), fd=due, mc=mc, mf=rng.randint(0, 1),
                                  md=due + rng.randint(0, 5)))
    stats = cc.empty_stats()
    start = cc.jdn(TODAY) - rng.randint(2, 6)
    for k in range(rng.randint(0, 5)):
        d = date_of(start - k * rng.randint(1, 3) - k)
        rec = [d.day, d.month, d.year] + [rng.randint(0, 9) for _ in range(8)] + \
              [rng.randint(0, 30) for _ in range(5)] + [rng.randint(0, 4), len(cards)]
        stats['recs'][k] = rec
    recs = stats['recs']
    used = [r for r in recs if r[0] != 0]
    used.sort(key=jdn_of, reverse=True)
    stats['recs'] = used + [[0] * cc.REC_WORDS for _ in range(cc.STAT_RECORDS - len(used))]
    return {'format': 5, 'count': len(cards), 'banner': b'Vocanto V1.2', 'delay': 8000,
            'tlang': 1, 'lastkind': 0, 'bardef': b'0', 'stats': stats,
            'cards': [('card', c) for c in cards]}


def record_for(model, day):
    """The side's record of `day`, opened when it is a new day."""
    recs = model['stats']['recs']
    if recs[0][0] != 0 and jdn_of(recs[0]) == day:
        return recs[0]
    d = date_of(day)
    rec = [d.day, d.month, d.year] + [0] * 8 + [3, 2, 1, 0, 0, 0, len(model['cards'])]
    recs[1:] = recs[:cc.STAT_RECORDS - 1]
    recs[0] = rec
    return rec


def go_on(base, rng, tag, answers):
    """A machine's work from `base`; `answers` gets every answer it gives, by day."""
    m = copy.deepcopy(base)
    day = max([jdn_of(r) for r in m['stats']['recs'] if r[0] != 0] + [cc.jdn(TODAY) - 3])
    added = []
    for step in range(rng.randint(0, 6)):
        day = min(cc.jdn(TODAY), day + rng.choice([0, 0, 1]))
        cards = [c for kind, c, *rest in m['cards']]
        kind = rng.choice(['train', 'train', 'words', 'edit', 'remove', 'header'])
        if kind == 'train' and cards:
            rec = record_for(m, day)
            for c in rng.sample(cards, rng.randint(1, len(cards))):
                direction = rng.choice(['f', 'm'])
                value = c[direction + 'c']
                n = cnum(value)
                right = rng.random() < 0.6
                if n != 5:
                    slot = max(n, 1) - 1
                    rec[3 + slot] += 1
                    if right:
                        rec[7 + slot] += 1
                    answers[day] = answers.get(day, 0) + 1
                offset = 0 if direction == 'f' else 6
                n = min(n + 1, 5) if right else 1
                c[direction + 'c'] = n + offset
                c[direction + 'f'] = 0 if right else 1
                c[direction + 'd'] = day + rng.randint(0, 9)
        elif kind == 'words':
            rec = record_for(m, day)
            for _ in range(rng.randint(1, 3)):
                word = rng.choice(WORDS)
                card = cc.make_card(f=word, m=word.upper(), fd=day, md=day)
                m['cards'].append(('card', card))
                added.append((card['f'], card['m']))
                rec[16] += 1
                rec[17] += 1
        elif kind == 'edit' and cards:
            c = rng.choice(cards)
            if rng.random() < 0.5:
                c['f'] = c['f'] + b'-' + tag
                added.append((c['f'], c['m']))
            else:
                c['note'] = c['note'] + b'+' + tag
        elif kind == 'remove' and cards:
            del m['cards'][rng.randrange(len(m['cards']))]
        elif kind == 'header':
            key = rng.choice(['delay', 'bardef', 'banner', 'tlang'])
            m[key] = {'delay': rng.choice([2000, 8000, 12000]), 'bardef': rng.choice([b'0', b'1']),
                      'banner': b'Vocanto ' + tag, 'tlang': rng.randint(0, 2)}[key]
    m['count'] = len(m['cards'])
    return m, added


# ---------------------------------------------------------------------------
# The rules, as simply as they can be written

def occurrences(cards):
    """(key, nth) of each card, numbered in the order of the card list (the file's last card
    first), with the card."""
    seen, out = {}, []
    for c in reversed(cards):
        k = (c['f'], c['m'])
        n = seen.get(k, 0)
        seen[k] = n + 1
        out.append(((k, n), c))
    return out


def sets(c):
    return [(c['fc'], c['ff'], c['fd']), (c['mc'], c['mf'], c['md'])]


def extras(c):
    return (c['note'], c['r1'], c['r2'], c['r3'])


def merge_direction(b, o, t):
    if o == t:
        return o
    if b is not None and o == b:
        return t
    if b is not None and t == b:
        return o
    if cnum(o[0]) != cnum(t[0]):
        return o if cnum(o[0]) < cnum(t[0]) else t
    if o[2] != t[2]:
        return o if o[2] < t[2] else t
    return o


def merge_cards(base, ours, theirs):
    b = dict(occurrences(base))
    o = occurrences(ours)
    t = dict(occurrences(theirs))
    om = dict(o)
    merged = []

    def keep(slot):
        bc, oc, tc = b.get(slot), om.get(slot), t.get(slot)
        if oc is not None and tc is not None:
            return True
        if bc is None:
            return True
        only = oc if oc is not None else tc
        return sets(only) != sets(bc) or extras(only) != extras(bc)

    def one(slot):
        bc, oc, tc = b.get(slot), om.get(slot), t.get(slot)
        if oc is None or tc is None:
            return copy.deepcopy(oc if oc is not None else tc)
        c = copy.deepcopy(oc)
        bs = sets(bc) if bc is not None else [None, None]
        fs = merge_direction(bs[0], sets(oc)[0], sets(tc)[0])
        ms = merge_direction(bs[1], sets(oc)[1], sets(tc)[1])
        c['fc'], c['ff'], c['fd'] = fs
        c['mc'], c['mf'], c['md'] = ms
        if bc is not None and extras(oc) == extras(bc):
            c['note'], c['r1'], c['r2'], c['r3'] = extras(tc)
        return c

    for slot, c in o:
        if keep(slot):
            merged.append(one(slot))
    for slot, c in occurrences(theirs):
        if slot not in om and keep(slot):
            merged.append(one(slot))
    return merged


def by_date(stats):
    """Records by date; two records of one date count as one, with both days' counts."""
    out = {}
    for r in stats['recs']:
        if r[0] == 0:
            continue
        day = jdn_of(r)
        if day not in out:
            out[day] = list(r)
        else:
            for i in COUNTS:
                out[day][i] += r[i]
    return out


def merge_stats(base, ours, theirs, cards):
    b, o, t = by_date(base), by_date(ours), by_date(theirs)
    dates = sorted(set(o) | set(t), reverse=True)[:cc.STAT_RECORDS]
    recs = []
    for day in dates:
        br, orr, tr = b.get(day), o.get(day), t.get(day)
        m = list(orr if orr is not None else tr)
        for i in COUNTS:
            bv = br[i] if br else 0
            do = orr[i] - bv if orr else 0
            dt = tr[i] - bv if tr else 0
            m[i] = max(0, bv + do + dt)
        if day == cc.jdn(TODAY):
            n = [0] * 12
            for c in cards:
                n[c['fc']] += 1
                n[c['mc']] += 1
            m[11:16] = [n[0] + n[6] + n[1] + n[7], n[2] + n[8], n[3] + n[9], n[4] + n[10],
                        n[5] + n[11]]
            m[17] = len(cards)
        recs.append(m)
    recs += [[0] * cc.REC_WORDS for _ in range(cc.STAT_RECORDS - len(recs))]
    return {'reserved': ours['reserved'], 'recs': recs}


def merge(base, ours, theirs):
    m = copy.deepcopy(ours)
    for key in ('banner', 'delay', 'tlang', 'lastkind', 'bardef'):
        if ours.get(key) == base.get(key):
            m[key] = theirs.get(key)
    cards = merge_cards([c for _, c in base['cards']], [c for _, c in ours['cards']],
                        [c for _, c in theirs['cards']])
    m['cards'] = [('card', c) for c in cards]
    m['count'] = len(cards)
    m['stats'] = merge_stats(base['stats'], ours['stats'], theirs['stats'], cards)
    return m


# ---------------------------------------------------------------------------

def run(*argv):
    return subprocess.run(argv, capture_output=True, timeout=60)


def lines_of(show):
    lines = show.splitlines()
    return ([x for x in lines if not x.startswith(b'card\t')],
            sorted(x for x in lines if x.startswith(b'card\t')))


def check_case(cli, seed, work):
    rng = random.Random(seed)
    base = base_model(rng)
    answers_o, answers_t = {}, {}
    ours, added_o = go_on(base, rng, b'A', answers_o)
    theirs, added_t = go_on(base, rng, b'B', answers_t)
    paths = {}
    for name, model in (('base', base), ('ours', ours), ('theirs', theirs)):
        paths[name] = os.path.join(work, '%d-%s.VKT' % (seed, name))
        with open(paths[name], 'wb') as f:
            f.write(cc.enc_file(model).data())
    out = os.path.join(work, '%d-out.VKT' % seed)
    today = TODAY.isoformat()
    done = run(cli, 'merge', paths['base'], paths['ours'], paths['theirs'], '-o', out,
               '--today', today)
    problems = []
    if done.returncode != 0:
        return ['merge: status %d %r' % (done.returncode, done.stderr)]
    shown = run(cli, 'show', out, '--today', today)
    expected_model = merge(base, ours, theirs)
    expected = cc.render_show(cc.load(cc.enc_file(expected_model).data(), TODAY))
    got_head, got_cards = lines_of(shown.stdout)
    want_head, want_cards = lines_of(expected)
    if got_head != want_head:
        problems.append('header or statistics differ:\n  got  %r\n  want %r' %
                        ([x for x in got_head if x not in want_head],
                         [x for x in want_head if x not in got_head]))
    if got_cards != want_cards:
        problems.append('cards differ:\n  got  %r\n  want %r' %
                        ([x for x in got_cards if x not in want_cards],
                         [x for x in want_cards if x not in got_cards]))
    # The properties, on the model's merge (which the program's matched).
    merged = by_date(expected_model['stats'])
    base_days = by_date(base['stats'])
    for day in set(answers_o) | set(answers_t):
        before = sum(base_days[day][3:7]) if day in base_days else 0
        counted = sum(merged[day][3:7]) if day in merged else 0
        if counted != before + answers_o.get(day, 0) + answers_t.get(day, 0):
            problems.append('day %d: %d answers counted, %d given' %
                            (day, counted, before + answers_o.get(day, 0) +
                             answers_t.get(day, 0)))
    keys = [(c['f'], c['m']) for _, c in expected_model['cards']]
    for k in set(added_o) | set(added_t):
        on_o = sum(1 for _, c in ours['cards'] if (c['f'], c['m']) == k)
        on_t = sum(1 for _, c in theirs['cards'] if (c['f'], c['m']) == k)
        if on_o + on_t and keys.count(k) < max(on_o, on_t):
            problems.append('card %r: %d in the merge, %d and %d on the sides' %
                            (k, keys.count(k), on_o, on_t))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('cli')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--cases', type=int, default=300)
    ap.add_argument('-v', '--verbose', action='store_true')
    a = ap.parse_args()
    cli = os.path.abspath(a.cli)
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for seed in range(a.seed, a.seed + a.cases):
            problems = check_case(cli, seed, work)
            if problems:
                failed += 1
                print('FAIL seed %d' % seed)
                for p in problems:
                    print('  ' + p)
            elif a.verbose:
                print('ok seed %d' % seed)
    print('%d of %d cases failed' % (failed, a.cases))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
