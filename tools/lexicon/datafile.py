"""Reads the tab-separated data files of German tables (parser/data,
finder/data): "#" lines are comments; in a field \\xHH, \\t and \\\\ stand
for their bytes (code page 850) and \\N alone for no text."""
import re

_ESCAPE = re.compile(r"\\x([0-9A-Fa-f]{2})|\\t|\\\\|.", re.S)


def unescape(field):
    """The bytes of a field, or None for \\N."""
    if field == "\\N":
        return None
    out = bytearray()
    for m in _ESCAPE.finditer(field):
        t = m.group(0)
        if m.group(1):
            out.append(int(m.group(1), 16))
        elif t == "\\t":
            out += b"\t"
        elif t == "\\\\":
            out += b"\\"
        else:
            out += t.encode("ascii")
    return bytes(out)


def records(path, fields, count=None):
    """The records of a data file, each a list of its raw fields; the field
    count of every record and, when given, the number of records are
    checked."""
    rows = []
    with open(path, encoding="ascii") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != fields:
                raise ValueError("%s:%d: %d fields, expected %d" % (path, n, len(parts), fields))
            rows.append(parts)
    if count is not None and len(rows) != count:
        raise ValueError("%s: %d records, expected %d" % (path, len(rows), count))
    return rows
