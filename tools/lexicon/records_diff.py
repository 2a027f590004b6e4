#!/usr/bin/env python3
"""Compares the finder's word records of one text under two builds of the
dictionaries (files written by gorvan-unfound's RECORDS argument).

  records_diff.py BEFORE AFTER [--show N]

The records are aligned by their source texts.  Prints how many words the
first build finds (state 2 or more), how many of those come out different
in the second (any field), how many words only the second finds, and
the first N of the changed words.  Exit code 1 when a word found before
changed.
"""
import argparse
import collections
import difflib
import sys


def read(path):
    out = []
    with open(path, encoding="cp850", errors="replace") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 6:
                out.append(fields)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--show", type=int, default=20)
    a = ap.parse_args()
    before, after = read(a.before), read(a.after)
    found = [r for r in before if int(r[1]) >= 2]
    changed, gained = collections.Counter(), 0
    matcher = difflib.SequenceMatcher(None, [r[0] for r in before], [r[0] for r in after], autojunk=False)
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op == "equal":
            for x, y in zip(before[i1:i2], after[j1:j2]):
                if int(x[1]) >= 2 and x != y:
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
    print("found before and changed: %d" % sum(changed.values()))
    print("found only after: %d" % gained)
    for line, n in changed.most_common(a.show):
        print("%6d  %s" % (n, line))
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main())
