#!/usr/bin/env python3
"""Counts what the code of the parser, the generator and the output writer
still holds that belongs elsewhere: the functions longer than a limit (150
lines), and the string literals that look like German words or endings
(one word of letters, umlauts written as code page 850 escapes), which
belong in the data files.

    scripts/count-code.py [--limit N] [--list] [FILES OR FOLDERS...]

Without arguments it reads parser/, generator/ and app/output.cpp. --list
prints every literal with its file and line; otherwise the literals are
counted by file. A figure, not a test: the exit status is 0 whatever it
finds."""

import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT = ["parser", "generator", "app/output.cpp"]

# A word of letters, as a German word or ending is written in the C++: ASCII
# letters and the escapes of the code page 850 letters (ä ö ü Ä Ö Ü ß é),
# maybe after a hyphen ("-ung") or with a final apostrophe.
LETTER = r"(?:[A-Za-z]|\\x(?:84|94|81|8[Ee]|99|9[Aa]|[Ee]1|82))"
WORD = re.compile(r"^-?" + LETTER + r"+'?$")
# Words of the code, not of German: names, keys and the like a literal
# may hold; a literal that is one of them is not counted.
CODE_WORDS = {
    "true", "false", "none", "null", "yes", "no", "on", "off", "default", "utf8", "utf-8",
    "cp850", "stdin", "stdout", "stderr", "rb", "wb", "ab", "rc", "rll",
    # the names of the correction rules' passes and argument kinds
    "wordclass", "word", "case", "list", "marked",
}


def strip(text):
    """The text with its comments blanked (line breaks kept) and its
    literals kept, so that braces and literals can be found by line."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def functions(path, text):
    """(lines, name, first line) of each function body at the top level of
    a namespace: a line ending in "{" at the depth of its namespace whose
    text up to there holds a ")" is a function's start."""
    result = []
    code = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', strip(text))
    code = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", code)
    lines = code.split("\n")
    depth = 0
    namespaces = []  # depths of open namespace braces
    start = None
    head = []
    for number, line in enumerate(lines, 1):
        for k, ch in enumerate(line):
            if ch == "{":
                before = " ".join(head + [line[:k]]).strip()
                if start is None and depth == len(namespaces):
                    if re.search(r"\bnamespace\b[^;{}()]*$", before) or re.search(r'extern\s+""\s*$', before):
                        namespaces.append(depth)
                    elif ")" in before and not re.search(r"\b(struct|class|enum|union)\b", before.split("(")[0]) \
                            and "=" not in before.split("(")[0]:
                        name = re.search(r"([~\w:]+)\s*\(", before)
                        start = (number, name.group(1) if name else "?", depth)
                depth += 1
            elif ch == "}":
                depth -= 1
                if namespaces and namespaces[-1] == depth:
                    namespaces.pop()
                elif start is not None and depth == start[2]:
                    result.append((number - start[0] + 1, start[1], start[0]))
                    start = None
            elif ch == ";" and depth == len(namespaces) and start is None:
                head = []
                line = line  # a declaration ends here
        if depth == len(namespaces) and start is None:
            stripped = line.strip()
            head = [] if stripped.endswith((";", "}")) or not stripped else head + [stripped]
        else:
            head = []
    return result


def literals(text):
    """(line, literal) of each literal that looks like a German word."""
    found = []
    for number, line in enumerate(strip(text).split("\n"), 1):
        if line.lstrip().startswith("#include"):
            continue
        for m in re.finditer(r'"((?:\\.|[^"\\])*)"', line):
            s = m.group(1)
            # Class letters ("WwKk") have capitals inside; a German word has
            # one at most, first.
            inner_capital = any(c.isupper() for c in s.lstrip("-")[1:])
            if WORD.match(s) and s.lower() not in CODE_WORDS and not inner_capital:
                # A single ASCII letter is a code, not a word.
                if len(s) > 1:
                    found.append((number, s))
    return found


def sources(args):
    for a in args or DEFAULT:
        p = ROOT / a
        if p.is_dir():
            yield from sorted(q for q in p.rglob("*") if q.suffix in (".cpp", ".h"))
        elif p.exists():
            yield p


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--limit", type=int, default=150)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("paths", nargs="*")
    a = ap.parse_args()
    long_ones = []
    per_file = []
    total = 0
    for path in sources(a.paths):
        text = path.read_text(encoding="latin-1")
        rel = path.relative_to(ROOT)
        for lines, name, first in functions(path, text):
            if lines > a.limit:
                long_ones.append((lines, f"{rel}:{first}", name))
        lits = literals(text)
        total += len(lits)
        if lits:
            per_file.append((len(lits), str(rel)))
        if a.list:
            for number, s in lits:
                print(f'{rel}:{number}: "{s}"')
    print(f"functions over {a.limit} lines: {len(long_ones)}")
    for lines, where, name in sorted(long_ones, reverse=True):
        print(f"  {lines:5d}  {name}  ({where})")
    print(f"German word and ending literals: {total}")
    for count, rel in sorted(per_file, reverse=True):
        print(f"  {count:5d}  {rel}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
