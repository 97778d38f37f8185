#!/usr/bin/env bash
# Builds the card file fuzzer (clang, libFuzzer, sanitizers) and runs it for SECONDS (default 60)
# on a copy of the seed corpus. Findings go to fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target card_file_fuzz
work=build/fuzz/corpus
mkdir -p "$work" fuzz/findings
cp -n fuzz/corpus/card_file/* "$work"/ 2>/dev/null || true
build/fuzz/card_file_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -artifact_prefix=fuzz/findings/ -print_final_stats=1 "$work" 2>&1 | tail -n 25
