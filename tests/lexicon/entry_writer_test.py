"""The converter's entry-line writer against the table that the program's
entry-line reader is tested on (tests/kernel/data/entry_lines.txt): every
line of the table is written from its parts."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "lexicon"))

import datafile  # noqa: E402
import entry_writer  # noqa: E402

TABLE = os.path.join(ROOT, "tests", "kernel", "data", "entry_lines.txt")


def rows():
    for n, fields in enumerate(datafile.records(TABLE, 10), 1):
        yield n, [datafile.unescape(x) for x in fields]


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
