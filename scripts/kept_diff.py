#!/usr/bin/env python3
"""Compares how two builds of the program write the words of the same
sentences (a benchmark, not a test): which typed words one build writes
back as typed and the other rebuilds as another form, with counts.

  kept_diff.py --before PROG --after PROG --work DIR (--fortunes DIR |
               --text man|doc --source DIR[,DIR]) [--show N] [--jobs N]

The sentences are cut as by roundtrip.py and run through each program in
line mode; the outputs are aligned word for word on the typed sentence.
Every typed word whose output differs between the two builds is counted in
one of three groups: now kept as typed (the first build changed it), now
changed (the first build kept it), changed differently by both.
"""
import argparse
import collections
import concurrent.futures
import difflib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roundtrip  # noqa: E402


def outputs(program, work, sents, jobs, chunk=500):
    os.makedirs(work, exist_ok=True)
    chunks = [sents[i:i + chunk] for i in range(0, len(sents), chunk)]
    got = [None] * len(chunks)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as ex:
        futs = {ex.submit(roundtrip.run_chunk, os.path.abspath(program), work, i, c): i
                for i, c in enumerate(chunks)}
        for fut in concurrent.futures.as_completed(futs):
            got[futs[fut]] = fut.result()[1]
    out = []
    for c, g in zip(chunks, got):
        # a chunk whose lines do not line up is left out
        out.extend(g if len(g) == len(c) else [None] * len(c))
    return out


def word_outputs(src, out):
    """For every typed token, the output tokens it became (None when the
    alignment gives none)."""
    a = roundtrip.TOKEN.findall(src)
    b = roundtrip.TOKEN.findall(out)
    res = [None] * len(a)
    for op, i1, i2, j1, j2 in difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes():
        if op == "equal":
            for k in range(i2 - i1):
                res[i1 + k] = a[i1 + k]
        elif op == "replace" and i2 - i1 == j2 - j1:
            for k in range(i2 - i1):
                res[i1 + k] = b[j1 + k]
        elif op in ("replace", "delete"):
            res[i1] = " ".join(b[j1:j2])
            for k in range(i1 + 1, i2):
                res[k] = ""
    return a, res


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--before", required=True)
    ap.add_argument("--after", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--text", choices=("fortunes", "man", "doc"), default="fortunes")
    ap.add_argument("--fortunes")
    ap.add_argument("--source")
    ap.add_argument("--show", type=int, default=25)
    ap.add_argument("--jobs", type=int, default=2)
    args = ap.parse_args()

    if args.text == "man":
        sents, _ = roundtrip.sentences(roundtrip.man_paragraphs(args.source, os.path.join(args.work, "man-text"),
                                                                args.jobs))
    elif args.text == "doc":
        sents, _ = roundtrip.sentences(roundtrip.doc_paragraphs(args.source.split(",")))
    else:
        sents, _ = roundtrip.sentences(roundtrip.fortune_paragraphs(args.fortunes))
    before = outputs(args.before, os.path.join(args.work, "before"), sents, args.jobs)
    after = outputs(args.after, os.path.join(args.work, "after"), sents, args.jobs)

    kept, changed, other = collections.Counter(), collections.Counter(), collections.Counter()
    sentences_differing = 0
    for src, x, y in zip(sents, before, after):
        if x is None or y is None or x == y:
            continue
        sentences_differing += 1
        typed, bx = word_outputs(src, x)
        _, by = word_outputs(src, y)
        for t, u, v in zip(typed, bx, by):
            if u == v:
                continue
            if v == t:
                kept["%s (was %s)" % (t, u if u else "-")] += 1
            elif u == t:
                changed["%s -> %s" % (t, v if v else "-")] += 1
            else:
                other["%s: %s -> %s" % (t, u if u else "-", v if v else "-")] += 1

    print("sentences: %d, written differently by the two builds: %d" % (len(sents), sentences_differing))
    for title, c in (("now kept as typed", kept), ("now changed", changed), ("changed differently", other)):
        print("%s: %d words (%d kinds)" % (title, sum(c.values()), len(c)))
        for what, n in c.most_common(args.show):
            print("  %5d  %s" % (n, what))
    return 0


if __name__ == "__main__":
    sys.exit(main())
