#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the card store's figures against their physical floors, each floor measured in the same
# run as the work it bounds: load + save against cp + sync of the file, the save after a command
# against load + save, load against reading the
# file's bytes, memory per card beyond its texts, the peak memory of a load against the memory
# resident after it, the next-card walk over a million cards, and
# the start-up of the desktop program to its mapped main window with a million cards (against
# the start-up with none); and the windows' lists: "Edit words" filled and sorted, a card edited
# from it, the word picker opened and 1,000 entries accepted with the repeat test, each against
# its pair (the straightforward way of the same work, or one walk over the cards); the import of
# a million text lines with the save of the card file it makes, against the resave of that file. Builds the release benchmarks and the program first (JOBS=N for the
# build's parallel jobs). Needs Xvfb and openbox for the start-up (scripts/install-deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
for preset in release run; do
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j "$jobs" >/dev/null
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "measuring the card file (about a minute)..." >&2
build/release/card_file_bench --benchmark_format=json >"$out/card_file.json"
echo "measuring the walk..." >&2
build/release/scheduling_bench --benchmark_filter=WalkNothingDue --benchmark_format=json \
  >"$out/walk.json"
echo "measuring the card lists and the word picker (about two minutes)..." >&2
build/release/card_list_sort_bench --benchmark_filter='VsStraightforward|VsFill' \
  --benchmark_format=json >"$out/lists.json"
build/release/dictionary_bench --benchmark_filter='Vs' --benchmark_format=json >"$out/picker.json"
echo "measuring the import of a million lines..." >&2
build/release/exchange_bench --benchmark_filter='ImportVsResave' --benchmark_format=json \
  >"$out/import.json"
echo "measuring the start-up..." >&2
build/release/card_file_bench --write-card-file 1000000 "$out/million.VKT"
build/release/card_file_bench --write-card-file 0 "$out/none.VKT"
scripts/with-x-server.sh sh -c "
  scripts/startup-time.sh build/run/vocanto '$out/million.VKT' > '$out/startup_million'
  scripts/startup-time.sh build/run/vocanto '$out/none.VKT' > '$out/startup_none'" 2>/dev/null

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
def runs(name):
    return {b['name'].split('/min_time')[0].split('/iterations')[0].split('/manual_time')[0]: b
            for b in json.load(open(f'{out}/{name}.json'))['benchmarks']}
card, walk = runs('card_file'), runs('walk')
lists, picker, imports = runs('lists'), runs('picker'), runs('import')
million = float(open(f'{out}/startup_million').read())
none = float(open(f'{out}/startup_none').read())
rows = []
def ratio(label, b, goal):
    rows.append((label, f"{b['ms']:.1f} ms", f"{b['floor_ms']:.1f} ms", f"{b['ratio']:.2f}x",
                 f"<= {goal:g}x", b['ratio'] <= goal))
ratio('load + save, 100,000 cards vs cp + sync', card['BM_LoadAndSaveVsCopy/100000'], 2)
ratio('load + save, 1,000,000 cards vs cp + sync', card['BM_LoadAndSaveVsCopy/1000000'], 2)
ratio('save after a command, 100,000 cards vs load + save', card['BM_SaveAfterCommandVsLoadAndSave/100000'], 1)
ratio('load, 100,000 cards vs reading the bytes', card['BM_LoadVsRead/100000'], 4)
ratio('load, 1,000,000 cards vs reading the bytes', card['BM_LoadVsRead/1000000'], 4)
for n in ('100000', '1000000'):
    m = card[f'BM_MemoryPerCard/{n}']
    rows.append((f'resident memory per card beyond its texts, {int(n):,} cards',
                 f"{m['resident_B_per_card']:.0f} B", '', '', '<= 48 B',
                 m['resident_B_per_card'] <= 48))
    rows.append((f'peak memory of a save per card, {int(n):,} cards',
                 f"{m['save_peak_B_per_card']:.0f} B", f"{m['resident_B_per_card']:.0f} B",
                 f"{m['peak_ratio']:.2f}x", '<= 2x', m['peak_ratio'] <= 2))
m = card['BM_MemoryPerCard/1000000']
rows.append(('peak memory of a load vs resident after it, 1,000,000 cards',
             f"{m['load_peak_MiB']:.0f} MiB", f"{m['load_resident_MiB']:.0f} MiB",
             f"{m['load_peak_ratio']:.2f}x", '<= 1.15x', m['load_peak_ratio'] <= 1.15))
w = walk['BM_WalkNothingDueVsFloor/1000000']
rows.append(('one-language walk over 1,000,000 cards, none due', f"{w['ms']:.2f} ms",
             f"{w['floor_ms']:.2f} ms", f"{w['ratio']:.1f}x", '<= 1.5 ms', w['ms'] <= 1.5))
def within(label, b, pair):
    rows.append((label, f"{b['ms']:.1f} ms", f"{b['pair_ms']:.1f} ms ({pair})",
                 f"{b['ratio']:.2f}x", f"<= {b['goal_ms']:g} ms", b['ms'] <= b['goal_ms']))
for n in ('100000', '1000000'):
    for side, name in (('1', 'foreign'), ('0', 'mother')):
        within(f'"Edit words" filled and sorted, {int(n):,} cards, {name} side',
               lists[f'BM_EditListVsStraightforward/{n}/{side}'], 'straightforward')
within('"Edit card" from the list and back, 1,000,000 cards', lists['BM_EditCardVsFill/1000000'],
       'a fill')
within('word picker opening, 50,000 entries', picker['BM_OpenPickerVsStraightforward/50000'],
       'straightforward')
within('accepting 1,000 entries, repeat test against 100,000 cards',
       picker['BM_AcceptWithRepeatTestVsWalk/100000'], 'one walk')
i = imports['BM_ImportVsResave/1000000']
rows.append(('import of 1,000,000 text lines and its save vs resave', f"{i['ms']:.0f} ms",
             f"{i['pair_ms']:.0f} ms", f"{i['ratio']:.2f}x", '<= 1.5x', i['ratio'] <= 1.5))
rows.append(('start-up to the mapped main window, 1,000,000 cards vs none', f'{million:.0f} ms',
             f'{none:.0f} ms', f'{million / none:.2f}x', '<= 1.2x', million <= 1.2 * none))
head = ('what', 'measured', 'floor', 'ratio', 'goal', 'met')
table = [head] + [r[:5] + ('yes' if r[5] else 'no',) for r in rows]
widths = [max(len(r[i]) for r in table) for i in range(len(head))]
for r in table:
    print('  '.join(c.ljust(widths[i]) for i, c in enumerate(r)).rstrip())
PY
