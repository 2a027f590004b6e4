#!/usr/bin/env python3
"""One-off extraction of the parser's rule tables from the Markdown design text.

Usage: extract_rules.py DESIGN.md OUTDIR

Reads the numbered rule lists, the two typed-rule tables and the agreement
rows out of the Markdown text, converts every string to code page 850 and
writes one data file per table into OUTDIR (parser/data/). The build never
runs this script: it runs gorvan-ruletab on the committed data files.

The script refuses to write anything when a line cannot be read exactly
(unknown layout, count or numbering off, a character outside code page 850,
a letter whose stated byte value disagrees with code page 850).
"""

import os
import re
import sys

PARSE_TABLES = [
    # (name, heading pattern, count)
    ("wordclass_rules", r"^Table `wordclass_rules` \((\d+) rules\):$", 794),
    ("wordclass_rules2", r"^Table `wordclass_rules2` \((\d+) rules\):$", 218),
    ("wordclass_group_rules", r"^Table `wordclass_group_rules` \((\d+) rules\):$", 99),
    ("phrase_rules", r"^The rules of `phrase_rules` \((\d+)\), in table order:$", 135),
    ("phrase_group_rules", r"^The rules of `phrase_group_rules` \((\d+)\), in table order:$", 194),
    ("phrase_rules2", r"^The rules of `phrase_rules2` \((\d+)\), in table order:$", 111),
    ("final_rules", r"^The rules of `final_rules` \((\d+)\), in table order:$", 36),
    ("final_group_rules", r"^The rules of `final_group_rules` \((\d+)\), in table order:$", 123),
]

TYPED_TABLES = [
    # (name, line that introduces the table, first rule number, count)
    ("aftergen_rules", r"^`aftergen_rules`: a table of `typed_rule` records", 1, 8),
    ("bullet_rules", r"^- `bullet_rules`: a table of `typed_rule` records", 0, 17),
]

ARROW = " \u2192 "


class Fail(Exception):
    pass


def to_cp850(text, where):
    try:
        return text.encode("cp850")
    except UnicodeEncodeError as exc:
        raise Fail(f"{where}: not code page 850: {text!r} ({exc})")


def read_span(s, pos, where):
    """Reads one string token at s[pos:]: "..." or a code span.

    Returns (text, new position, kind) where kind tells how it was written.
    """
    if s.startswith('"', pos):
        end = s.find('"', pos + 1)
        if end < 0:
            raise Fail(f"{where}: open double quote")
        return s[pos + 1:end], end + 1, "quoted"
    if s.startswith("`", pos):
        n = 0
        while pos + n < len(s) and s[pos + n] == "`":
            n += 1
        # The span closes at the first backtick run of exactly n backticks.
        i = pos + n
        while True:
            j = s.find("`", i)
            if j < 0:
                raise Fail(f"{where}: open code span")
            k = j
            while k < len(s) and s[k] == "`":
                k += 1
            if k - j == n:
                break
            i = k
        content = s[pos + n:j]
        kind = "code%d" % n
        if len(content) >= 2 and content[0] == " " and content[-1] == " " and content.strip(" "):
            content = content[1:-1]
            kind += "-padded"
        if '"' not in content:
            raise Fail(f"{where}: code span without a double quote: {content!r}")
        return content, k, kind
    raise Fail(f"{where}: expected a string at {s[pos:]!r}")


RULE_LINE = re.compile(r"^(\d+)\. (.*)$")


def parse_rule_line(line, where):
    m = RULE_LINE.match(line)
    if not m:
        raise Fail(f"{where}: not a numbered line: {line!r}")
    number = int(m.group(1))
    body = m.group(2)
    model, pos, mkind = read_span(body, 0, where)
    if not body.startswith(ARROW, pos):
        raise Fail(f"{where}: no arrow after the model: {line!r}")
    pos += len(ARROW)
    repl, rkind, op = None, None, 0
    mo = re.fullmatch(r"op (\d+)", body[pos:])
    if mo:
        op = int(mo.group(1))
    else:
        repl, pos, rkind = read_span(body, pos, where)
        rest = body[pos:]
        if rest:
            mo = re.fullmatch(r", op (\d+)", rest)
            if not mo:
                raise Fail(f"{where}: unreadable rest {rest!r}")
            op = int(mo.group(1))
    if not 0 <= op <= 255:
        raise Fail(f"{where}: operation number out of range")
    return number, model, repl, op, mkind, rkind


def escape(data):
    """Data-file form of a byte string: \\xHH, \\t, \\\\ escapes; blanks at
    either end written as \\x20 so that no editor can lose them."""
    out = []
    lead = len(data) - len(data.lstrip(b" "))
    trail = len(data) - len(data.rstrip(b" "))
    for i, b in enumerate(data):
        if b == 0x5C:
            out.append("\\\\")
        elif b == 0x09:
            out.append("\\t")
        elif b == 0x20 and (i < lead or i >= len(data) - trail):
            out.append("\\x20")
        elif b < 0x20 or b >= 0x7F:
            out.append("\\x%02X" % b)
        else:
            out.append(chr(b))
    return "".join(out)


def check_byte_notes(lines, first, last, report):
    """Every 'X 0xHH' pair that names a non-ASCII letter must agree with
    code page 850."""
    pair = re.compile(r"(\S) 0x([0-9A-Fa-f]{2})\b")
    seen = {}
    for n in range(first, last):
        for ch, hexv in pair.findall(lines[n]):
            if ord(ch) < 0x80:
                continue
            want = int(hexv, 16)
            got = to_cp850(ch, f"line {n + 1}")
            if got != bytes([want]):
                raise Fail(f"line {n + 1}: {ch} given as 0x{want:02X}, code page 850 has 0x{got[0]:02X}")
            seen[ch] = want
    report.append("byte notes checked: " + " ".join(f"{c}=0x{v:02X}" for c, v in sorted(seen.items(), key=lambda x: x[1])))


def find_line(lines, pattern, start=0):
    rx = re.compile(pattern)
    for n in range(start, len(lines)):
        if rx.match(lines[n]):
            return n
    raise Fail(f"no line matches {pattern!r}")


def extract_parse_table(lines, name, heading, count, report):
    h = find_line(lines, heading)
    stated = int(re.match(heading, lines[h]).group(1))
    if stated != count:
        raise Fail(f"{name}: heading says {stated}, expected {count}")
    n = h + 1
    while not lines[n].strip():
        n += 1
    rules = []
    while n < len(lines) and RULE_LINE.match(lines[n]):
        where = f"{name} line {n + 1}"
        number, model, repl, op, mkind, rkind = parse_rule_line(lines[n], where)
        if number != len(rules) + 1:
            raise Fail(f"{where}: rule number {number}, expected {len(rules) + 1}")
        mb = to_cp850(model, where)
        rb = None if repl is None else to_cp850(repl, where)
        rules.append((number, mb, rb, op))
        for kind, what in ((mkind, "model"), (rkind, "replacement")):
            if kind and kind != "quoted":
                report.append(f"{name} {number}: {what} written as {kind}: {lines[n]}")
        if rb is not None and rb != rb.strip(b" "):
            report.append(f"{name} {number}: replacement with edge blanks {rb!r}")
        if rb is not None and b"`" in rb:
            report.append(f"{name} {number}: class-and-text replacement {rb!r}")
        n += 1
    if len(rules) != count:
        raise Fail(f"{name}: {len(rules)} rules read, expected {count}")
    seen = {}
    for number, mb, _, _ in rules:
        if mb in seen:
            report.append(f"{name} {number}: same model as rule {seen[mb]}: {mb!r}")
        else:
            seen[mb] = number
        if mb.count(b"[") > mb.count(b"]"):
            report.append(f"{name} {number}: set left open: {mb!r}")
    ops = sum(1 for r in rules if r[3])
    report.append(f"{name}: {len(rules)} rules, {ops} naming an operation")
    return rules


TYPED_ROW = re.compile(r'^\| (\d+) \| "(.*?)" \| (-?\d+) \|')


def extract_typed_table(lines, name, intro, first, count, report):
    p = find_line(lines, intro)
    h = find_line(lines, r"^\| rule \| model \| type \|", p)
    n = h + 2
    rows = []
    while n < len(lines) and lines[n].startswith("|"):
        m = TYPED_ROW.match(lines[n])
        if not m:
            raise Fail(f"{name} line {n + 1}: unreadable row {lines[n]!r}")
        number = int(m.group(1))
        if number != first + len(rows):
            raise Fail(f"{name} line {n + 1}: rule number {number}")
        rows.append((number, to_cp850(m.group(2), f"{name} line {n + 1}"), int(m.group(3))))
        n += 1
    if len(rows) != count:
        raise Fail(f"{name}: {len(rows)} rules read, expected {count}")
    report.append(f"{name}: {len(rows)} typed rules")
    return rows


# Agreement rows: (op, step, word, bits, number, condition, text or None).
CONDITIONS = {
    "": "none",
    "none of the other marks": "no_other_marks",
    "no dative mark, no case mark 3": "no_dative_no_case3",
    "e-1 has the accusative mark": "accusative_mark",
}


def parse_bits(cell, where):
    cell = cell.strip()
    if cell == "any":
        return "any"
    parts = [p.strip() for p in cell.split(" or ")]
    value = 0
    for p in parts:
        if not re.fullmatch(r"0x[0-9A-Fa-f]+", p):
            raise Fail(f"{where}: bits {cell!r}")
        value |= int(p, 16)
    return "0x%X" % value


def parse_number(cell, where):
    value = {"singular": "0", "plural": "1", "any": "any"}.get(cell.strip())
    if value is None:
        raise Fail(f"{where}: number {cell!r}")
    return value


def quoted(cell, where):
    m = re.fullmatch(r'\s*"([^"]*)"\s*', cell)
    if not m:
        raise Fail(f"{where}: expected a quoted word, got {cell!r}")
    return to_cp850(m.group(1), where)


def extract_agreement(lines, report):
    start = find_line(lines, r"^# .*: Word-class agreement operations$")
    end = find_line(lines, r"^# ", start + 1)
    rows = []
    op = None
    n = start
    per_op = {}
    while n < end:
        line = lines[n]
        m = re.match(r"^Operation (\d+), rule (\d+) ", line)
        if m:
            op = int(m.group(1))
        if line.startswith("| determiner is |") or line.startswith("| preposition is |"):
            header = [c.strip() for c in line.strip().strip("|").split("|")]
            n += 2
            while n < end and lines[n].startswith("|"):
                where = f"agreement op {op} line {n + 1}"
                cells = [c.strip() for c in lines[n].strip().strip("|").split("|")]
                if len(cells) != len(header):
                    raise Fail(f"{where}: {len(cells)} cells")
                word = quoted(cells[0], where)
                bits = parse_bits(cells[1], where)
                if len(header) == 3:          # the contracted prepositions
                    number, cond, out = "0", "none", cells[2]
                elif len(header) == 4:
                    number, cond, out = parse_number(cells[2], where), "none", cells[3]
                elif len(header) == 5:
                    number = parse_number(cells[2], where)
                    if cells[3] not in CONDITIONS:
                        raise Fail(f"{where}: condition {cells[3]!r}")
                    cond, out = CONDITIONS[cells[3]], cells[4]
                else:
                    raise Fail(f"{where}: table of {len(header)} columns")
                if out == "number := 0":
                    text = None
                else:
                    text = quoted(out, where)
                rows.append((op, 0, word, bits, number, cond, text))
                per_op[op] = per_op.get(op, 0) + 1
                n += 1
            continue
        # The three steps of the operation after a verb are written as prose.
        m = re.match(r"^(\d)\. (The first matching row of|Whatever step 1 did): (.*)$", line)
        if m and op == 152:
            step = int(m.group(1))
            body = m.group(3)
            item = re.compile(r'"([^"]+)" with (0x[0-9A-Fa-f]+), (singular|plural)(, e-1 has the accusative mark)? \u2192 "([^"]+)"')
            found = item.findall(body)
            if not found:
                raise Fail(f"agreement op 152 line {n + 1}: no rows")
            # Every item of the step must have been read: count the arrows.
            if len(found) != body.count("\u2192"):
                raise Fail(f"agreement op 152 line {n + 1}: {body.count(chr(0x2192))} arrows, {len(found)} rows read")
            for word, bits, num, acc, out in found:
                where = f"agreement op 152 line {n + 1}"
                rows.append((152, step, to_cp850(word, where), parse_bits(bits, where),
                             parse_number(num, where),
                             "accusative_mark" if acc else "none", to_cp850(out, where)))
                per_op[152] = per_op.get(152, 0) + 1
        n += 1
    report.append("agreement rows per operation: " + ", ".join(f"{k}: {v}" for k, v in sorted(per_op.items())))
    report.append(f"agreement rows: {len(rows)}")
    return rows


def write_parse_table(path, name, rules):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(f"# {name}: {len(rules)} rules in table order.\n")
        f.write("# number<TAB>model<TAB>replacement<TAB>operation\n")
        f.write("# Bytes are code page 850; \\xHH, \\t and \\\\ are escapes; \\N is no replacement.\n")
        for number, mb, rb, op in rules:
            f.write("%d\t%s\t%s\t%d\n" % (number, escape(mb), "\\N" if rb is None else escape(rb), op))


def write_typed_table(path, name, rows):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(f"# {name}: {len(rows)} typed rules in table order.\n")
        f.write("# number<TAB>model<TAB>type\n")
        f.write("# Bytes are code page 850; \\xHH, \\t and \\\\ are escapes.\n")
        for number, mb, t in rows:
            f.write("%d\t%s\t%d\n" % (number, escape(mb), t))


def write_agreement(path, rows):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(f"# agreement_rows: {len(rows)} rows of the determiner agreement operations, in order.\n")
        f.write("# op<TAB>step<TAB>word<TAB>noun gender bits (any of them; any: no test)<TAB>noun number (0, 1, any)<TAB>condition<TAB>new text\n")
        f.write("# step: 0 for a plain table, else the step of a multi-step operation.\n")
        f.write("# Bytes are code page 850; \\xHH, \\t and \\\\ are escapes; \\N as new text: the row sets the determiner's number to 0 instead.\n")
        for op, step, word, bits, number, cond, text in rows:
            f.write("%d\t%d\t%s\t%s\t%s\t%s\t%s\n" % (op, step, escape(word), bits, number, cond,
                                                  "\\N" if text is None else escape(text)))


def main(argv):
    if len(argv) != 3:
        print("usage: extract_rules.py DESIGN.md OUTDIR", file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        lines = f.read().split("\n")
    report = []
    try:
        # The parser's sections show letters in code page 850 (others in 866).
        first = find_line(lines, r"^# .*: Pattern language: matching and replacement$")
        last = find_line(lines, r"^# .*: Generator object and passes$", first)
        check_byte_notes(lines, first, last, report)
        parse_tables = [(name, extract_parse_table(lines, name, heading, count, report))
                        for name, heading, count in PARSE_TABLES]
        typed = [(name, extract_typed_table(lines, name, intro, first_no, count, report))
                 for name, intro, first_no, count in TYPED_TABLES]
        agreement = extract_agreement(lines, report)
    except Fail as exc:
        print("extract_rules: " + str(exc), file=sys.stderr)
        return 1
    os.makedirs(argv[2], exist_ok=True)
    for name, rules in parse_tables:
        write_parse_table(os.path.join(argv[2], name + ".txt"), name, rules)
    write_parse_table(os.path.join(argv[2], "question_rules.txt"), "question_rules", [])
    for name, rows in typed:
        write_typed_table(os.path.join(argv[2], name + ".txt"), name, rows)
    write_agreement(os.path.join(argv[2], "agreement_rows.txt"), agreement)
    print("\n".join(report))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
