#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""gzip_n.py IN OUT: compresses IN as `gzip -9n` does (no name, no time), so builds agree."""

import gzip
import sys

with open(sys.argv[1], "rb") as source:
    data = source.read()
with open(sys.argv[2], "wb") as out:
    out.write(gzip.compress(data, compresslevel=9, mtime=0))
