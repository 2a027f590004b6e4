#!/usr/bin/env python3
"""Compares the finder's word records of one text under two builds of the
dictionaries (files written by gorvan-unfound's RECORDS argument).

  records_diff.py BEFORE AFTER [--show N]

The records are aligned by their source texts (case aside: a word the
second build finds as typed keeps the capital the first lowered).  Prints
how many words the first build finds (state 2 or more), how many of those
come out different in the second (any field), and among them how many are
now read as a headword of their own text (a name or compound the second
build added for that very word), and how many keep their headword, class
and translation and change only the grammar they take from a word beside
them (the parts of "Win-Word") that is now read as a headword of its own
text; how many words only the second finds; and the first N of the other
changed words.  Exit code 1 when a word found before changed otherwise.
"""
import argparse
import collections
import difflib
import sys

FOLD = str.maketrans({"\u00e4": "a", "\u00f6": "o", "\u00fc": "u", "\u00e9": "e", "\u00e7": "c"})


def read(path):
    out = []
    with open(path, encoding="cp850", errors="replace") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 6:
                out.append(fields)
    return out


def own_headword(r):
    """Whether a record is read as a headword of its own text."""
    return int(r[1]) >= 2 and r[3] == r[0].lower().translate(FOLD)


def follows_neighbour(before, after, i, j):
    """Whether before[i] became after[j] only in its grammar fields, beside
    a word that changed into a headword of its own text."""
    x, y = before[i], after[j]
    if x[2:5] != y[2:5]:
        return False
    for k in (-1, 1):
        if 0 <= i + k < len(before) and 0 <= j + k < len(after):
            if before[i + k] != after[j + k] and own_headword(after[j + k]):
                return True
    return False


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--show", type=int, default=20)
    a = ap.parse_args()
    before, after = read(a.before), read(a.after)
    found = [r for r in before if int(r[1]) >= 2]
    changed, own, beside, gained = collections.Counter(), collections.Counter(), collections.Counter(), 0
    texts_before = [r[0].lower() for r in before]
    texts_after = [r[0].lower() for r in after]
    if texts_before == texts_after:
        # the words were cut alike (the usual case): no alignment to search
        opcodes = [("equal", 0, len(before), 0, len(after))]
    else:
        opcodes = difflib.SequenceMatcher(None, texts_before, texts_after, autojunk=False).get_opcodes()
    for op, i1, i2, j1, j2 in opcodes:
        if op == "equal":
            for k, (x, y) in enumerate(zip(before[i1:i2], after[j1:j2])):
                if int(x[1]) >= 2 and x != y:
                    if y[3] == x[0].lower().translate(FOLD):
                        own[x[0]] += 1
                    elif follows_neighbour(before, after, i1 + k, j1 + k):
                        beside[x[0]] += 1
                    else:
                        changed["\t".join(x) + "  ->  " + "\t".join(y)] += 1
                elif int(x[1]) < 2 <= int(y[1]):
                    gained += 1
        else:
            # the words were cut differently: the found ones among them changed
            for x in before[i1:i2]:
                if int(x[1]) >= 2:
                    changed["\t".join(x) + "  ->  (cut differently)"] += 1
            gained += sum(1 for y in after[j1:j2] if int(y[1]) >= 2)
    print("words: %d before, %d after" % (len(before), len(after)))
    print("found before: %d" % len(found))
    print("found before and changed: %d" % (sum(changed.values()) + sum(own.values()) + sum(beside.values())))
    print("  read as a headword of their own text now: %d (%d words; commonest: %s)"
          % (sum(own.values()), len(own), ", ".join(w for w, _ in own.most_common(10))))
    print("  only their grammar, from a word beside them read so now: %d (%s)"
          % (sum(beside.values()), ", ".join(w for w, _ in beside.most_common(10))))
    print("  changed otherwise: %d" % sum(changed.values()))
    print("found only after: %d" % gained)
    for line, n in changed.most_common(a.show):
        print("%6d  %s" % (n, line))
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main())
