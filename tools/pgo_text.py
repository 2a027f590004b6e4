#!/usr/bin/env python3
"""Writes the training text of the profile-guided build: the German example
sentences of the translation dictionary (trans-de-en), one a line, in UTF-8.
They are ordinary German of every kind and not the benchmark's text.

Usage: pgo_text.py de-en-file output-file
"""
import re
import sys

# A sentence: a capital first, an end mark last, at least four words, and
# none of the dictionary's placeholders ("etw.", "jdm.") or alternatives ("/").
SENTENCE = re.compile(r"^[A-Z\u00c4\u00d6\u00dc][^/]*[.?!]$")
PLACEHOLDERS = ("etw.", "jdm", "jdn", "jds")
# Labels and grammar notes in brackets, braces or parentheses.
NOTES = re.compile(r"\s*(\[[^\]]*\]|\{[^}]*\}|\([^)]*\))")


def sentences(lines):
    for line in lines:
        if line.startswith("#") or "::" not in line:
            continue
        german = line.split("::", 1)[0]
        for part in re.split(r"\s\|\s|;\s", german):
            part = NOTES.sub("", part).strip()
            if (SENTENCE.match(part) and len(part.split()) >= 4
                    and not any(p in part for p in PLACEHOLDERS)):
                yield part


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pgo_text.py de-en-file output-file")
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        found = list(sentences(f))
    if not found:
        sys.exit(f"pgo_text.py: no sentences in {sys.argv[1]}")
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(found) + "\n")


if __name__ == "__main__":
    main()
