#!/usr/bin/env python3
"""Estimates the share of words of a German text that the finder finds in a
built dictionary, with the finder model the dictionary builder uses.

  found_share.py ENTRIES PREFIXES TEXT [--unknown N]

ENTRIES is the entry text (code page 850), PREFIXES the finder's prefix
list, TEXT a UTF-8 text.  Prints the word count, the found count and share,
and with --unknown the most frequent words that were not found.
"""
import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import finder_model  # noqa: E402

FOLD = str.maketrans({"\u00e4": "a", "\u00f6": "o", "\u00fc": "u", "\u00e9": "e", "\u00e7": "c"})
TOKEN = re.compile(r"[A-Za-z\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00e9\u00e7\u00c9\u00c7]+(?:-[A-Za-z\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00e9\u00e7\u00c9\u00c7]+)*")


def load(entries, prefixes):
    keys, classes, accent_classes = [], {}, {}
    with open(entries, "rb") as f:
        for raw in f:
            if raw.startswith(b"#"):
                continue
            line = raw.rstrip(b"\n").decode("cp850")
            head, _, data = line.partition("*")
            if not data:
                continue
            keys.append(head)
            plain, mark, accented = data.partition("|^")
            # an empty side of "|^" takes no word typed so
            classes[head] = plain[:1]
            if mark:
                accent_classes[head] = accented[:1]
    keys.sort()
    plist = []
    with open(prefixes, "rb") as f:
        for raw in f:
            w = raw.decode("cp850").split()
            if w and w[0][0].isalpha():
                plist.append(w[0])
    return finder_model.FinderModel(keys, classes, plist, plist, accent_classes)


def found(model, word):
    key = word.lower().translate(FOLD)
    if len(key) < 3 and "-" not in key:
        return True          # kept as it stands, as the finder does
    parts = key.split("-")
    accent = key != word.lower()
    return all(p and (len(p) < 3 or model.analyse(p, accent=accent) is not None) for p in parts)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("entries")
    ap.add_argument("prefixes")
    ap.add_argument("text")
    ap.add_argument("--unknown", type=int, default=0)
    a = ap.parse_args()
    model = load(a.entries, a.prefixes)
    words = hits = 0
    missing = collections.Counter()
    with open(a.text, encoding="utf-8", errors="replace") as f:
        for line in f:
            for m in TOKEN.finditer(line):
                w = m.group(0)
                words += 1
                if found(model, w):
                    hits += 1
                else:
                    missing[w] += 1
    share = 100.0 * hits / words if words else 0.0
    print("model words: %d" % words)
    print("model found: %d (%.1f%%)" % (hits, share))
    for w, n in missing.most_common(a.unknown):
        print("  unknown %5d %s" % (n, w))


if __name__ == "__main__":
    main()
