#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers (clang, libFuzzer, sanitizers) and runs them on copies of their seed
# corpora: the card file reader for SECONDS (default 60), the days-off and settings file
# readers, the users' rules, the dictionary reader, the text import and the readers of KVTML
# and of Anki's notes text for a quarter of that each. Findings go to fuzz/findings/. The core
# is instrumented as well as the harnesses. Inputs are at most 64 kB and a run may take at most
# RSS_LIMIT_MB (default 512) of memory, so that a reader that lets a small input grow out of
# proportion to its size is a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
rss_limit="${RSS_LIMIT_MB:-512}"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target card_file_fuzz days_off_fuzz profile_file_fuzz users_fuzz \
  dictionary_file_fuzz text_import_fuzz kvtml_fuzz anki_text_fuzz
mkdir -p fuzz/findings
status=0
run() {
  local name=$1 time=$2
  local work=build/fuzz/corpus/$name
  mkdir -p "$work"
  if [ -d "fuzz/corpus/$name" ]; then cp -n "fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true; fi
  echo "--- $name: ${time}s"
  if ! "build/fuzz/${name}_fuzz" -max_total_time="$time" -max_len=65536 -timeout=10 -rss_limit_mb="$rss_limit" \
      -artifact_prefix="fuzz/findings/${name}-" -print_final_stats=1 "$work" > "build/fuzz/$name.log" 2>&1; then
    status=1
  fi
  tail -n 8 "build/fuzz/$name.log"
}
run card_file "$seconds"
quarter=$(( seconds / 4 > 5 ? seconds / 4 : 5 ))
run days_off "$quarter"
run profile_file "$quarter"
run users "$quarter"
run dictionary_file "$quarter"
run text_import "$quarter"
run kvtml "$quarter"
run anki_text "$quarter"
exit $status
