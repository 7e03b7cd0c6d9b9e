#!/usr/bin/python3
"""Writes the seed corpus of the bmfont fuzz target: the label test fonts, the game's font and a
few damaged variants (cut short, unquoted page, CR/LF) and one whose counts and page numbers
disagree with its lines."""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(HERE, "bmfont")

os.makedirs(OUT, exist_ok=True)
for src in ["tests/fixtures/labels/test.fnt", "tests/fixtures/labels/crlf.fnt",
            "tests/fixtures/labels/twopages.fnt", "resources/fonts/arial-unicode-26.fnt"]:
    shutil.copy(os.path.join(ROOT, src), os.path.join(OUT, os.path.basename(src)))

with open(os.path.join(ROOT, "tests/fixtures/labels/test.fnt"), "rb") as f:
    good = f.read()
variants = {
    "cut.fnt": good[: len(good) * 2 // 3],
    "unquoted.fnt": good.replace(b'file="test.png"', b'file="test.png'),
    "bad_number.fnt": good.replace(b"xadvance=11", b"xadvance=1x1"),
    "counts_and_pages.fnt": good.replace(b"chars count=", b"chars count=9")
    .replace(b"pages=1", b"pages=0")
    .replace(b"page=0", b"page=7"),
}
for name, data in variants.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
