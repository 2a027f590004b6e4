#!/usr/bin/env python3
"""Writes the list of words written small: every word of the German word
list and of the spell checker's dictionary (its words expanded by their
affix rules) that begins with a small letter, and every word of the
English list that does: in man pages and documentation an English word
typed small is mostly a name of code ("auto", "info", "less"), even where
German has the noun too. The capitals stage reads it: a word the
dictionaries know only as a noun, but whose small form is such a word
("los", "leid", "schau", "näher", "less"), is no noun by its letters alone.

One word a line, in code page 850, sorted by byte; words with a letter
code page 850 lacks are left out.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wordlist  # noqa: E402

GERMAN_LISTS = ("wngerman/usr/share/dict/ngerman",)
SPELL_DICTIONARIES = (("hunspell-de-de-frami/usr/share/hunspell/de_DE_frami", "latin-1"),)
ENGLISH_LISTS = ("wamerican-huge/usr/share/dict/american-english-huge",)


def small_words(src):
    lists = [wordlist.read_plain(os.path.join(src, p)) for p in GERMAN_LISTS + ENGLISH_LISTS]
    for p, enc in SPELL_DICTIONARIES:
        lists.append(wordlist.read_hunspell(os.path.join(src, p + ".aff"),
                                            os.path.join(src, p + ".dic"), enc)[0])
    words = set()
    for ws in lists:
        words.update(w for w in ws if w[0].islower())
    out = set()
    for w in words:
        try:
            out.add(w.encode("cp850"))
        except UnicodeEncodeError:
            pass
    return sorted(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sources", required=True, help="folder of the unpacked sources")
    ap.add_argument("--out", required=True, help="the list to write")
    args = ap.parse_args()
    words = small_words(args.sources)
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        for w in words:
            f.write(w + b"\n")
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
