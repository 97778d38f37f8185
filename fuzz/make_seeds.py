#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpora of the card file and dictionary fuzzers: small files of every stream version."""
import os
import struct
import sys


class Stream:
    def __init__(self, version=257, header=True):
        self.v = version
        self.b = bytearray(b":" + struct.pack("<I", version) if header else b"")

    def word(self, n):
        self.b += struct.pack("<H", n & 0xFFFF) if self.v == 0 else struct.pack("<i", n)
        return self

    def text(self, s):
        s = s.encode("latin-1") if isinstance(s, str) else s
        self.b += bytes([len(s)]) if self.v <= 256 else struct.pack("<I", len(s))
        self.b += s
        return self

    def begin(self, name):
        self.b += b"\x02\x5b"
        self.text(name)
        if self.v:
            self.word(1)
            self.b += struct.pack("<I", 1)
        return self

    def stats(self, used_days=1):
        self.begin("TStatistics").word(0)
        for i in range(364):
            day = [22, 12, 2026] if i < used_days else [0, 0, 0]
            for n in day + [3, 2, 10] + [0] * 12:
                self.word(n)
        self.b += b"\x5d"
        return self

    def card(self, f, m, note, fv, day, full, mv=6):
        self.begin("TCards").text(f).text(m).text(note).word(fv).word(0)
        self.b += struct.pack("<I", day)
        if full:
            self.word(mv).word(1)
            self.b += struct.pack("<I", day + 3)
            self.text("").text("").text("")
        self.b += b"\x5d"
        return self


def extended(cards):
    s = Stream().word(5).word(len(cards)).text("Vocanto V1.2").text("Anna").stats()
    font = struct.pack("<iiiii", -13, 0, 0, 0, 400) + bytes(8) + b"MS Sans Serif".ljust(32, b"\0")
    s.b += font * 3
    s.text("00000407").text("00000419").text("00000407").text("3,65,66,67")
    for n in (0, 0, 0, 1, 8000, 2, 0):
        s.word(n)
    for _ in range(5):
        s.text("")
    for i, (f, m) in enumerate(cards):
        s.card(f, m, "note" if i % 2 else "", i % 6, 2461390 + i, True, 6 + (i * 5) % 6)
    return s.b


def old(version, header, fmt=1):
    s = Stream(version, header).word(fmt).word(2).text("old")
    if fmt & 2 == 0:
        s.stats()
    s.card("gato", "Katze", "", 2, 2460000, False).card("perro", "Hund", "x/y (z)", 7, 2460001, False)
    return s.b


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "card_file")
    os.makedirs(out, exist_ok=True)
    seeds = {
        "new_user.vkt": Stream().word(1).word(0).text("Vocanto V1.2").stats(0).b,
        "extended_3.vkt": extended([("la casa", "das Haus"), ("el perro", "der Hund"), ("(to) go", "gehen, ging")]),
        "extended_9.vkt": extended([("w%d" % i, "m%d" % i) for i in range(9)]),
        "format1_v257.vkt": old(257, True),
        "format1_v1.vkt": old(1, True),
        "format2_v1.vkt": old(1, True, 2),
        "format1_v0.vkt": old(0, False),
        "backref.vkt": bytes(Stream().word(1).word(2).text("").stats().card("a", "b", "", 1, 5, False).b) + b"\x01\x02\x00\x00\x00",
        # One long card and many back-references to it, announced as cards: each would rebuild
        # the long record, so what a reader may rebuild must be bounded by the file.
        "backref_amplify.vkt": bytes(Stream().word(2).word(6001).text("").card("w" * 30000, "m", "", 1, 5, False).b)
        + b"\x01\x01\x00\x00\x00" * 6000,
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes(data))
    dictionary_seeds(os.path.join(os.path.dirname(out), "dictionary_file"))


def dictionary(version, header, entries, title="Basics", count=None):
    s = Stream(version, header).word(2).word(len(entries) if count is None else count).text(title)
    for lesson, foreign, mother, note in entries:
        s.card(foreign, mother, note, lesson, 0, False)
    return s.b


def dictionary_seeds(out):
    os.makedirs(out, exist_ok=True)
    words = [(1, "house (building)", "Haus", ""), (3, "dog", "Hund", "animal"), (7, "cat", "Katze", ""),
             (15, "tree", "Baum", ""), (3, "Dog", "Hund", "")]
    seeds = {
        "lessons_v257.dic": dictionary(257, True, words),
        "lessons_v1.dic": dictionary(1, True, words),
        "lessons_v0.dic": dictionary(0, False, words),
        "empty.dic": dictionary(257, True, []),
        "short.dic": dictionary(257, True, words[:2], count=40),
        "long_title.dic": dictionary(257, True, words[:2], title="t" * 230),
        "not_a_dictionary.dic": Stream().word(1).word(0).text("Vocanto V1.2").b,
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bytes(data))


if __name__ == "__main__":
    main()
