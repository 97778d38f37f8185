#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cross-check of `vocanto-cli stats` and `vocanto-cli inventory`.

The script makes card files of its own (with the file writer of
crosscheck.py), works out from the program's rules what the daily
statistics view and the card inventory view show after the file has been
loaded on a given day, and compares that with the CLI's output:

  * loading: the compartment counters are counted from the cards, one per
    direction; a file that holds statistics opens a new day record for the
    day of the load unless record 0 already is that day (the records move
    up one place, the new record 0 gets the date, zero answers, the stock of
    compartments 1..5 from the counters with the new words in compartment 1,
    and the card count the file announces as its total);
  * the daily view: page start 0, "Page back" pressed K times (a press goes
    back seven records only when record page start + 7 exists and was used),
    column k shows record page start + 6 - k; weekday and date are blank for
    a record never used and for one whose date is no calendar date; counts in
    decimal, percentages right * 100 / answered (integer division) followed
    by "%", "-" when there were no answers (or a count of 0 or less);
  * the inventory: "New words", "Com. 1" (the new words again, plus
    compartment 1), "Com. 2" .. "Com. 5" for both directions.

Usage:
    python3 stats_crosscheck.py PATH/TO/vocanto-cli [--seed N] [--cases K] [-v]

Standard library only.
"""

import argparse
import datetime
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crosscheck as cc  # noqa: E402  (the card file writer)

RECORDS = 364
WEEKDAYS = ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday']
INT_MAX = 2 ** 31 - 1


def calendar_date(d, m, y):
    """The date of a record, or None when it is no calendar date with a
    four-digit year."""
    if not 1 <= y <= 9999:
        return None
    try:
        return datetime.date(y, m, d)
    except ValueError:
        return None


def c_div(a, b):
    """Integer division as the program's language does it: toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def share(right, answered):
    return '-' if answered <= 0 else '%d%%' % c_div(right * 100, answered)


def column(rec):
    d, m, y = rec[0], rec[1], rec[2]
    date = calendar_date(d, m, y) if d != 0 else None
    if date is None:
        weekday = text = ' '
    else:
        weekday = WEEKDAYS[date.weekday()]
        text = '%02d/%02d/' % (d, m) + ('%04d' % y)[-2:]
    answered, right = rec[3:7], rec[7:11]
    cells = [weekday, text, str(rec[16])]
    for n in range(4):
        cells += [str(answered[n]), share(right[n], answered[n])]
    cells += [str(sum(answered)), share(sum(right), sum(answered))]
    return cells


def loaded(model, today):
    """Counters and day records after loading the model on `today`."""
    counters = [0] * 12
    # Loading reads as many cards as the file announces, or up to the end.
    for _kind, card in model['cards'][:max(0, model['count'])]:
        counters[card['fc']] += 1
        counters[card['mc']] += 1
    if model['format'] & 2:
        return counters, [[0] * 18 for _ in range(RECORDS)]
    recs = [list(r) for r in model['stats']['recs']]
    r0 = recs[0]
    if calendar_date(r0[0], r0[1], r0[2]) != today:
        c = counters
        recs = [[today.day, today.month, today.year] + [0] * 8
                + [c[0] + c[6] + c[1] + c[7], c[2] + c[8], c[3] + c[9], c[4] + c[10],
                   c[5] + c[11], 0, model['count']]] + recs[:RECORDS - 1]
    return counters, recs


def expect_stats(recs, back):
    start = 0
    for _ in range(back):
        if start + 7 <= RECORDS - 1 and recs[start + 7][0] != 0:
            start += 7
        else:
            break
    lines = []
    for k in range(7):
        lines.append('\t'.join(['day', str(k)] + column(recs[start + 6 - k])))
    lines.append('page\t%d' % start)
    return '\n'.join(lines) + '\n'


def expect_inventory(c):
    rows = []
    for label, base in (('Foreign', 0), ('Mother', 6)):
        cells = [c[base], c[base] + c[base + 1]] + c[base + 2:base + 6]
        rows.append('\t'.join([label] + [str(x) for x in cells]))
    return '\n'.join(rows) + '\n'


# ---------------------------------------------------------------------------
# Random card files

def rand_count(rng):
    return rng.choice([0, 0, 1, 2, 3, 5, 7, 10, 33, 100, rng.randint(0, 1000),
                       rng.randint(-50, -1), INT_MAX, INT_MAX - rng.randint(0, 9),
                       -INT_MAX - 1])


def rand_record(rng, today):
    kind = rng.random()
    if kind < 0.1:
        return [0] * 18
    if kind < 0.2:                       # no calendar date
        d, m, y = rng.choice([(31, 2, 2020), (30, 2, 2024), (29, 2, 2023), (1, 13, 2020),
                              (1, 0, 2020), (-3, 5, 2020), (32, 1, 2021), (5, 5, 0),
                              (5, 5, -7), (5, 5, 10000), (5, 5, 123456)])
    else:
        date = today - datetime.timedelta(days=rng.randint(1, 4000))
        if rng.random() < 0.05:
            date = datetime.date(rng.randint(1, 9999), rng.randint(1, 12), rng.randint(1, 28))
        d, m, y = date.day, date.month, date.year
    rec = [d, m, y]
    small = rng.random() < 0.8
    for _ in range(8):
        rec.append(rng.randint(0, 40) if small else rand_count(rng))
    if small:
        for n in range(4):               # right answers mostly not above the answers
            if rng.random() < 0.9:
                rec[7 + n] = rng.randint(0, max(0, rec[3 + n]))
    rec += [rng.randint(0, 500) for _ in range(5)]
    rec += [rng.randint(0, 60) if small else rand_count(rng), rng.randint(0, 5000)]
    return rec


def rand_stats(rng, today):
    used = rng.choice([0, 1, 3, 6, 7, 8, 13, 14, 15, 50, 200, 357, 363, 364])
    recs = [rand_record(rng, today) for _ in range(used)]
    # Gaps: a record never used in the middle of the history.
    for _ in range(rng.choice([0, 0, 0, 1, 3])):
        if recs:
            recs[rng.randrange(len(recs))] = [0] * 18
    recs += [[0] * 18 for _ in range(RECORDS - used)]
    if recs and rng.random() < 0.3:     # the file was loaded today already
        recs[0][:3] = [today.day, today.month, today.year]
    # Record 0 never names today in another spelling (32/11 for 2/12): such a
    # record compares equal to today by day number alone.
    d, m, y = recs[0][:3]
    if d != 0 and calendar_date(d, m, y) is None and cc.jdn_fields(d, m, y) == cc.jdn(today):
        recs[0][0] = 0
    return {'reserved': rng.randint(-5, 5), 'recs': recs}


def rand_model(rng, today):
    cards = []
    for _ in range(rng.choice([0, 1, 2, 5, 20, rng.randint(0, 120)])):
        card = cc.make_card(f=b'f%d' % rng.randint(0, 99), m=b'm%d' % rng.randint(0, 99),
                            fc=rng.randint(0, 5), mc=rng.randint(6, 11),
                            fd=cc.jdn(today) + rng.randint(-30, 30))
        cards.append(('card', card))
    fmt = rng.choice([5, 5, 5, 4, 6])
    model = {'format': fmt, 'count': len(cards) + rng.choice([0, 0, 0, 3, -1]),
             'banner': b'crosscheck', 'cards': cards}
    if fmt & 2 == 0:
        model['stats'] = rand_stats(rng, today)
    return model


def run(cli, args):
    p = subprocess.run([cli] + args, capture_output=True, timeout=60)
    return p.returncode, p.stdout.decode('utf-8', 'replace')


class Case:
    def __init__(self, name, model, today, backs):
        self.name, self.model, self.today, self.backs = name, model, today, backs


def check_case(cli, tmp, case):
    path = os.path.join(tmp, case.name.replace(' ', '_') + '.VKT')
    with open(path, 'wb') as f:
        f.write(cc.enc_file(case.model).data())
    counters, recs = loaded(case.model, case.today)
    day = ['--today', case.today.isoformat()]
    results = []
    for back in case.backs:
        status, out = run(cli, ['stats', path, '--back', str(back)] + day)
        want = expect_stats(recs, back)
        results.append(('stats --back %d' % back,
                        None if (status, out) == (0, want) else diff(status, want, out)))
    status, out = run(cli, ['inventory', path] + day)
    want = expect_inventory(counters)
    results.append(('inventory', None if (status, out) == (0, want) else diff(status, want, out)))
    return results


def diff(status, want, got):
    if status != 0:
        return 'exit status %d' % status
    for i, (a, b) in enumerate(zip(want.splitlines(), got.splitlines())):
        if a != b:
            return 'line %d: expected %r, got %r' % (i + 1, a, b)
    return 'expected %d lines, got %d' % (len(want.splitlines()), len(got.splitlines()))


def fixed_cases():
    today = datetime.date(1998, 12, 19)
    recs = [[0] * 18 for _ in range(RECORDS)]
    recs[0] = [19, 12, 1998, 0, 3, 0, 0, 0, 2, 0, 0, 10, 0, 0, 0, 0, 4, 10]
    five = [('card', cc.make_card(f=b'w%d' % i, m=b'v%d' % i)) for i in range(5)]
    full = {'reserved': 0, 'recs': [[(datetime.date(2026, 12, 22) - datetime.timedelta(days=i)).day,
                                     (datetime.date(2026, 12, 22) - datetime.timedelta(days=i)).month,
                                     (datetime.date(2026, 12, 22) - datetime.timedelta(days=i)).year]
                                    + [i % 5] * 15 for i in range(RECORDS)]}
    return [
        Case('the example day', {'format': 5, 'count': 5, 'cards': five,
                                 'stats': {'reserved': 0, 'recs': recs}}, today, [0, 1]),
        Case('first load today', {'format': 5, 'count': 0, 'cards': [],
                                  'stats': cc.empty_stats()}, today, [0, 3]),
        Case('all records used', {'format': 5, 'count': 5, 'cards': five, 'stats': full},
             datetime.date(2026, 12, 22), [0, 1, 50, 51, 52, 10 ** 12]),
        Case('no statistics in the file', {'format': 6, 'count': 5, 'cards': five}, today, [0, 1]),
    ]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('cli')
    ap.add_argument('--seed', type=int, default=12)
    ap.add_argument('--cases', type=int, default=120)
    ap.add_argument('-v', '--verbose', action='store_true')
    a = ap.parse_args()
    cli = os.path.abspath(a.cli)
    rng = random.Random(a.seed)
    cases = fixed_cases()
    for i in range(a.cases):
        today = datetime.date(2026, 12, 22) - datetime.timedelta(days=rng.randint(0, 9000))
        backs = sorted({0, rng.randint(1, 3), rng.randint(0, 60)})
        cases.append(Case('random %d' % i, rand_model(rng, today), today, backs))
    with tempfile.TemporaryDirectory(prefix='stats_crosscheck') as tmp:
        status = cc.run_cases(cases, lambda c: check_case(cli, tmp, c), a.verbose)
        # A file that does not open and a wrong command line.
        missing = run(cli, ['stats', os.path.join(tmp, 'missing.VKT')])[0]
        wrong = run(cli, ['stats'])[0]
        bad_back = run(cli, ['inventory', os.path.join(tmp, 'missing.VKT'), '--back', '1'])[0]
        negative = run(cli, ['stats', os.path.join(tmp, 'missing.VKT'), '--back', '-1'])[0]
        for what, got, want in (('missing file', missing, 1), ('no FILE', wrong, 2),
                                ('inventory --back', bad_back, 2), ('stats --back -1', negative, 2)):
            if got != want:
                print('FAIL %s: exit status %d, expected %d' % (what, got, want))
                status = 1
    return status


if __name__ == '__main__':
    sys.exit(main())
