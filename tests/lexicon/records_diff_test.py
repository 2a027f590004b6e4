"""The comparison of the finder's word records under two builds of the
dictionaries (tools/lexicon/records_diff.py, run by scripts/bench-derived.sh):
which changes of a word found before are faults."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = os.path.join(ROOT, "tools", "lexicon", "records_diff.py")

# source, state, class, headword, translation, grammar fields
BEFORE = [
    "Das\t3\tT\tdas\tdas\t0 0 0 0 0",
    "Win\t3\tN\twien\twien\t0 3 0 1 0",
    "Word\t1\tN\tword\t\t0 3 0 1 0",
    "Klaus\t3\tN\tklau\tklau\t0 3 0 0 0",
    "ist\t3\tX\tsein\tsein\t0 3 0 0 0",
]


def run(after):
    with tempfile.TemporaryDirectory() as d:
        paths = []
        for name, lines in (("before", BEFORE), ("after", after)):
            path = os.path.join(d, name)
            with open(path, "w", encoding="cp850") as f:
                f.write("\n".join(lines) + "\n")
            paths.append(path)
        r = subprocess.run([sys.executable, SCRIPT] + paths, capture_output=True, text=True)
        return r.returncode, r.stdout


class RecordsDiff(unittest.TestCase):
    def test_changes_that_are_no_fault(self):
        after = list(BEFORE)
        # A name the lists added for that very word.
        after[3] = "Klaus\t3\tN\tklaus\tklaus\t0 3 0 1 0"
        # A compound's part that takes its grammar from the part beside it,
        # now read as a headword of its own text.
        after[2] = "Word\t3\tN\tword\tword\t0 3 0 1 0"
        after[1] = "Win\t3\tN\twien\twien\t0 3 0 2 2"
        code, out = run(after)
        self.assertEqual(code, 0, out)
        self.assertIn("read as a headword of their own text now: 1 ", out)
        self.assertIn("from a word beside them read so now: 1 (Win)", out)

    def test_other_changes_are_faults(self):
        cases = [
            # The grammar changes with nothing beside it read anew.
            (1, "Win\t3\tN\twien\twien\t0 3 0 2 2"),
            # Another headword, beside a word read anew.
            (4, "ist\t3\tV\tisten\tisten\t0 3 0 0 0"),
        ]
        for at, line in cases:
            after = list(BEFORE)
            after[at] = line
            if at == 4:
                after[3] = "Klaus\t3\tN\tklaus\tklaus\t0 3 0 1 0"
            with self.subTest(line=line):
                code, out = run(after)
                self.assertEqual(code, 1, out)
                self.assertIn("changed otherwise: 1", out)


if __name__ == "__main__":
    unittest.main()
