"""The converter's entry-line writer against the table that the program's
entry-line reader is tested on (tests/kernel/data/entry_lines.txt): every
line of the table is written from its parts."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "lexicon"))

import entry_writer  # noqa: E402

TABLE = os.path.join(ROOT, "tests", "kernel", "data", "entry_lines.txt")


def unescape(field):
    if field == "\\N":
        return None
    out = bytearray()
    for m in re.finditer(r"\\x([0-9A-Fa-f]{2})|\\t|\\\\|.", field, re.S):
        t = m.group(0)
        out += bytes([int(m.group(1), 16)]) if m.group(1) else b"\t" if t == "\\t" else \
            b"\\" if t == "\\\\" else t.encode("ascii")
    return bytes(out)


def rows():
    with open(TABLE, encoding="ascii") as f:
        for n, text in enumerate(f, 1):
            text = text.rstrip("\n")
            if text and not text.startswith("#"):
                fields = text.split("\t")
                assert len(fields) == 10, "%s:%d: %d fields" % (TABLE, n, len(fields))
                yield n, [unescape(x) for x in fields]


class WriterTable(unittest.TestCase):
    def test_every_line_is_written_from_its_parts(self):
        count = 0
        for n, (line, head, target, cls, gram, transl, source, acls, agram, atransl) in rows():
            with self.subTest(line=n):
                if target is not None:
                    written = entry_writer.redirect(head, target)
                else:
                    accented = entry_writer.data(acls, agram, atransl) if acls is not None else None
                    written = entry_writer.line(head, entry_writer.data(cls, gram, transl, source), accented)
                self.assertEqual(written, line)
            count += 1
        self.assertGreater(count, 0)

    def test_parts_the_reader_would_misread_are_refused(self):
        for args in [(b"N", None, b"[MS] Haus"), (b"N", b"M]S", b"x"), (b"N", None, b"a\\b"),
                     (b"N", None, b"a|^b"), (b"=", None, b"x"), (b"NN", None, b"x")]:
            with self.subTest(args=args), self.assertRaises(ValueError):
                entry_writer.data(*args)
        with self.assertRaises(ValueError):
            entry_writer.line(b"a*b", b"N x")


if __name__ == "__main__":
    unittest.main()
