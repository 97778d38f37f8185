#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The one test command: installs what the build needs (Debian 12, apt-get), builds with g++
# (warnings as errors) and with clang under AddressSanitizer + UndefinedBehaviorSanitizer, runs
# every test in both, builds the Debian package and checks it (lintian without an error or a
# warning, the desktop entry, AppStream, file types, manual pages), builds the benchmarks, and
# runs the fuzzers (the card file reader for FUZZ_SECONDS, default 60, the other readers for a
# quarter of that each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

echo "=== licences: reuse lint"
reuse lint

jobs=$(nproc)
for preset in debug asan; do
  echo "=== build: $preset"
  cmake --preset "$preset" -DVOCANTO_WERROR=ON >/dev/null
  cmake --build "build/$preset" -j "$jobs"
  echo "=== tests: $preset"
  # The X11 tests run on a real X server of their own; the others ignore it.
  scripts/with-x-server.sh ctest --test-dir "build/$preset" --output-on-failure -j "$jobs"
done

echo "=== package"
scripts/package.sh

echo "=== build: benchmarks"
cmake --preset release -DVOCANTO_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"

echo "=== fuzz: the file readers"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
