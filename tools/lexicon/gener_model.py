"""The generator's German word-form rules for nouns and verbs, as the
dictionary builder needs them to choose plural codes and translations.

The rule lists are read from the generator's own data files
(generator/data/*.txt), so that the model and the generator cannot drift
apart; the steps that apply them follow the generator's noun and verb
cases step by step.  Texts are Python strings of lower-case German letters.
Only what decides a dictionary choice is modelled: plurals, genitives and
the present and past verb forms.
"""
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generator", "data")


def _unescape(field):
    """A data-file field: None for \\N, else the text (\\xHH and \\\\ are
    escapes of code page 850 bytes)."""
    if field == "\\N":
        return None
    out = bytearray()
    i = 0
    while i < len(field):
        c = field[i]
        if c == "\\":
            e = field[i + 1]
            if e == "x":
                out.append(int(field[i + 2:i + 4], 16))
                i += 4
                continue
            out.append({"\\": 0x5C, "t": 0x09}[e])
            i += 2
            continue
        out.append(ord(c))
        i += 1
    return out.decode("cp850")


def read_rows(name, fields, count):
    """The rows of generator/data/<name>.txt; fields is one letter per
    field (n a number, anything else a text), count the rows it must hold."""
    rows = []
    with open(os.path.join(DATA, name + ".txt"), encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != len(fields):
                raise ValueError("%s: %r" % (name, line))
            rows.append(tuple(int(p) if k == "n" else _unescape(p) for k, p in zip(fields, parts)))
    if len(rows) != count:
        raise ValueError("%s: %d rows, expected %d" % (name, len(rows), count))
    return rows


# Counts as pinned by the generator's build (generator/CMakeLists.txt).
FEMININE = read_rows("noun_feminine", "snS", 41)
MASCULINE = read_rows("noun_masculine", "snS", 98)
NEUTER = read_rows("noun_neuter", "snS", 51)
STRONG_VERBS = read_rows("strong_verbs", "snssS", 64)
PREFIXES = read_rows("verb_prefixes", "ss", 94)


def _apply_list(text, rules):
    """First matching rule of a list; returns (text, matched)."""
    for ending, cut, app in rules:
        if text.endswith(ending):
            if app is None:
                return text, True
            return text[: len(text) - cut] + app, True
    return text, False


def noun_plural(text, codes, number=1):
    """The plural the generator builds from a singular translation and the
    noun codes of grammar block A (a string of code letters)."""
    if "i" in codes or "0" in codes:
        return text
    t = text
    feminine = "F" in codes and "S" not in codes
    if feminine:
        t, _ = _apply_list(t, FEMININE)
    if "h" in codes and not feminine:
        t = t + ("n" if t.endswith("e") or t.endswith("l") else "en")
    if "M" in codes and "S" not in codes and "Q" not in codes and number == 1:
        t, hit = _apply_list(t, MASCULINE)
        if not hit and "P" not in codes:
            t = t + "e"
    if "O" in codes:
        if not (t.endswith("r") or t.endswith("n")):
            t = t + "er"
    if "\u044d" in codes and "S" not in codes and number == 2 and t[-1:] in ("s", "n", "t"):
        t = t + "e"
    if "U" in codes and "S" not in codes and "Q" not in codes and number == 1:
        t, hit = _apply_list(t, NEUTER)
        if not hit:
            t = t + "e"
    return t


def noun_genitive(text, codes):
    """The genitive singular the generator gives a masculine or neuter noun
    that the parser marks for it; a feminine noun keeps its text."""
    if "i" in codes or "0" in codes or "S" in codes or "P" in codes or not text:
        return text
    if "F" in codes and "M" not in codes and "U" not in codes:
        return text
    if "h" in codes:
        return text + ("n" if text.endswith("e") else "en")
    if text.endswith("nis"):
        return text + "ses"
    if text[-1] in "ghdfbzsx\u00df" or text.endswith("nn") or text.endswith("lk"):
        return text + "es"
    return text + "s"


# Code sets tried for a plural, simplest first; the gender letter is added.
PLURAL_CODE_CHOICES = ["", "h", "O", "Q", "P", "hQ", "OQ", "hP", "OP"]


def choose_plural_codes(singular, plural, gender):
    """Codes (without the gender letter) with which the generator turns the
    singular into the plural, or None when no choice does."""
    for extra in PLURAL_CODE_CHOICES:
        if noun_plural(singular, gender + extra) == plural:
            return extra
    return None


def _prefix_run(text):
    """Whether the text is a run of one or more verb prefixes (or empty)."""
    if not text:
        return True
    return any(text.startswith(p) and _prefix_run(text[len(p):]) for p, _ in PREFIXES)


def find_strong_verb(text):
    """The row of the strong verb the text is, itself or after prefixes."""
    for row in STRONG_VERBS:
        if text.endswith(row[0]) and _prefix_run(text[: len(text) - len(row[0])]):
            return row
    return None


def ge_position(infinitive):
    """Where a participle built from the infinitive takes "ge", or -1."""
    if infinitive.endswith("ieren"):
        return -1
    at = 0
    while True:
        rest = infinitive[at:]
        hit = next((p for p in PREFIXES if rest.startswith(p[0]) and len(p[0]) + 4 <= len(rest)), None)
        if hit is None:
            return at
        if hit[1] != "s":
            return -1
        at += len(hit[0])


def _cut_at_digit(t):
    for i, ch in enumerate(t):
        if ch.isdigit():
            return t[:i]
    return t


def _stem_takes_e(t):
    if not t.endswith("en") or len(t) < 3:
        return False
    c = t[-3]
    if c in "dt":
        return True
    if c not in "mn" or len(t) < 4:
        return False
    if t[-4] == "h":
        return t[-5:-4] == "c"
    return t[-4] not in "aeiouy\u00e4\u00f6\u00fclrmn"


def _regular_t_form(t, vf):
    if _stem_takes_e(t):
        return t[:-2] + "et"
    if vf != 1 and t.endswith("en"):
        return t[:-2] + "t"
    if vf == 0 and (t.endswith("rn") or t.endswith("ln")):
        return t[:-1] + "t"
    return t


def _second_singular(t):
    row = find_strong_verb(t)
    if row:
        return t[: len(t) - row[1]] + row[3]
    if _stem_takes_e(t):
        return t[:-2] + "est"
    if t.endswith("en"):
        return t[:-2] + ("t" if t[-3:-2] in ("s", "x", "z", "\u00df") else "st")
    if t.endswith("rn") or t.endswith("ln"):
        return t[:-1] + "st"
    return t


def _past_form(t, person, plural):
    if t.endswith("en") or t.endswith("rn") or t.endswith("ln"):
        return t
    if plural and person == 2:
        return t if t.endswith("t") else t + "t"
    if plural:
        if t.endswith("e"):
            return t + "n"
        return t if t.endswith("en") else t + "en"
    if person == 2 and not t.endswith("st"):
        if t.endswith("e"):
            return t + "st"
        if t[-1:] in ("s", "x", "z", "t", "\u00df", "d"):
            return t + "est"
        return t + "st"
    return t


def verb_form(text, person, number, verb_form=0, next_number=0, flag9=False):
    """The finite form the generator makes of a verb translation: the
    infinitive, or with verb form 1 the past form the target look-up gives.
    next_number is kept for callers; the form no longer depends on it."""
    t = _cut_at_digit(text)
    sing = number == 0
    plur = number == 1
    vf = verb_form

    if vf == 0 and sing and person == 1:
        row = find_strong_verb(t)
        if row and row[4] is not None:
            t = t[: len(t) - row[1]] + row[4]
        elif t.endswith("en"):
            t = t[:-2] + "e"
        elif t.endswith("rn") or t.endswith("ln"):
            t = t[:-1] + "e"
    if vf == 1 and plur and person != 2 and t.endswith("te"):
        t = t + "n"
    if vf == 1 and (plur or (sing and person == 2)):
        t = _past_form(t, person, plur)
    if vf == 0 and sing and person == 2:
        t = _second_singular(t)
    if sing and person == 3:
        row = find_strong_verb(t)
        t = t[: len(t) - row[1]] + row[2] if row else _regular_t_form(t, vf)
    if vf == 0 and plur and person == 2:
        t = _regular_t_form(t, vf)
    if vf == 1 and flag9:
        if t.endswith("e") and person != 3:
            pass
        elif len(t) >= 3 and t[-3] == "t":
            pass
        elif t.endswith("ln"):
            t = t[:-1] + "t"
        elif t.endswith("en"):
            t = t[:-2] + "t"
    return t
