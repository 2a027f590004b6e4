"""A model of the word finder's German look-up, used by the dictionary
builder to decide which word forms need entries of their own.

It follows the finder's steps for one word: exact entry, "zu"/"ge"
particle split, the ending table with its provisional class, the stem
search over the sorted headwords with the completion lists, the class
reconciliation and the prefix split.  Combinations, hyphens and redirects
are left out: the builder writes no redirects, and combination entries
never stand for a single word.
"""
import bisect
import heapq
import os

import datafile

# The finder's ending table, completion lists and class-match rows, read from
# the data files the program's finder is generated from.
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "finder", "data")


def _records(name, count):
    return datafile.records(os.path.join(DATA, name), 3, count)


def _text(field):
    return datafile.unescape(field).decode("cp850")


def _when(field):
    """("any" | "code" | "not_code" | "no_infinitive", code)."""
    kind, _, code = field.partition(" ")
    return kind, int(code) if code else 0


# (endings, class letter, tail, code), in the finder's order.
ENDING_TABLE = [(_text(e), _text(c)[0], _text(c)[1:], int(n))
                for e, c, n in _records("ending_table.txt", 37)]

# (classes, when, code, completions); "" is the headword that is the stem.
COMPLETION_LISTS = [(_text(c),) + _when(w) + ([("" if t == '""' else _text(t)) for t in l.split(" ")],)
                    for c, w, l in _records("completion_lists.txt", 12)]

# (provisional classes, when, code, accepted classes or None for every one).
CLASS_MATCH_ROWS = [(_text(c),) + _when(w) + (None if a == "any" else _text(a),)
                    for c, w, a in _records("class_match_rows.txt", 13)]

# The rows again, by the last letter of their endings: a key is tried only
# against the rows (in order) and endings that can fit its last letter.
_ROWS_BY_LAST = {}
for _endings, _m, _tail, _code in ENDING_TABLE:
    for _last in sorted({e[-1] for e in _endings.split()}):
        _ROWS_BY_LAST.setdefault(_last, []).append(
            ([e for e in _endings.split() if e.endswith(_last)], _m, _tail, _code))


def completions(m, code, inf_mark):
    """The completion list of the first list that serves the provisional
    class m, or None."""
    for classes, when, c, rests in COMPLETION_LISTS:
        if m not in classes or (when == "code" and code != c) or (when == "no_infinitive" and inf_mark):
            continue
        return rests
    return None


def syn_ok(d, m, code):
    """Whether a candidate of dictionary class d may stand for a word of
    provisional class m: the first class-match row that serves m decides."""
    for classes, when, c, accepted in CLASS_MATCH_ROWS:
        if m not in classes or (when == "code" and code != c) or (when == "not_code" and code == c):
            continue
        return accepted is None or d in accepted
    return False


def morph_corr(d, m, code, completion, ending):
    """The class the word gets from candidate class d."""
    if m in ("a", "d"):
        if code == 2 and d in "NZ":
            return "N"
        if d in "AdEeG":
            return "A"
        return m
    if m == "A":
        return "A" if d in "VZEeI" else m
    if m == "G":
        if code == 2 and d not in "VzZdAev":
            return d
        return "A"
    if m == "g":
        return d if d not in "VZe" else m
    if m == "z" and code in (2, 3, 4):
        if code == 2 and d == "I":
            return "A"
        if code == 3 and d in "Ad":
            return "A"
        return "V"
    if m == "E":
        return "E" if d in "VZeh" and completion is None else ("V" if d in "VZeh" else m)
    if m == "Z":
        if d == "N":
            return "N"
        if d in "VZh":
            return "V"
        if d in "EeAd":
            return "A"
        return m
    if m in ("n", "N"):
        if code == 2 and d in "NZ":
            return "N"
        if d in "EeGAd":
            return "A"
        return m
    if m == "z":
        if d in "AdGEeI":
            return "A"
        if code in (13, 11, 14) and d in "NZ":
            return "N"
        if d == "h":
            return "V"
        if d == "N" or (d == "Z" and completion == ""):
            return "N"
        if d in "VZ":
            return "V"
        return m
    return m


# The dictionaries' 43-letter Latin alphabet in its order (code page 850
# letters as Unicode; the byte 0x9C, which code page 850 reads as a pound
# sign, stands for oe): each accented letter after its base letter.
ALPHABET = ("a\u00e0\u00e2\u00e4bc\u00e7de\u00e8\u00e9\u00ea\u00ebfghi\u00ee\u00efjklmno"
            "\u00f4\u00f6\u00a3pqrs\u00dftu\u00f9\u00fb\u00fcvwxyz")
assert len(ALPHABET) == 43
_LETTER_RANK = {ch: i + 1 for i, ch in enumerate(ALPHABET)}   # 0: no letter


def dictionary_order(head):
    """Sort key of a headword in a built dictionary: the index group of its
    first three letters (no letter before the letters at every level),
    then the bytes of the headword."""
    r1 = _LETTER_RANK.get(head[:1], 0)
    r2 = _LETTER_RANK.get(head[1:2], 0)
    r3 = _LETTER_RANK.get(head[2:3], 0) if r2 else 0
    return ((r1 * 44 + r2) * 44 + r3, head.encode("cp850"))


def base_letters(text):
    """The text with the letters the finder compares alike made one: the
    umlauts as their base letters and sharp s as s."""
    return text.translate(_BASE)


_BASE = str.maketrans({"\u00e4": "a", "\u00f6": "o", "\u00fc": "u", "\u00df": "s"})


def ge_participle_to_infinitive(text):
    if len(text) < 5 or not text.startswith("ge"):
        return None
    text = text + ("n" if text.endswith("er") or text.endswith("el") else "en")
    return text[2:]


class FinderModel:
    """keys: the headwords; classes: headword -> class letter of the data
    for a typed word without accents ("" for an entry with data after "|^"
    only); prefixes: the separable prefixes in
    list order (the finder's list and the engine's list); accent_classes:
    headword -> class letter of the data after "|^", for the headwords
    that have one (a typed word with accents gets that data)."""

    def __init__(self, keys, classes, prefixes, engine_prefixes, accent_classes=None):
        # Each key's place in the order is worked out once (the orders of
        # distinct keys differ, so the keys themselves are never compared).
        ordered = sorted((dictionary_order(k), k) for k in keys)
        self.order = [o for o, _ in ordered]
        self.keys = [k for _, k in ordered]
        self.place = {k: i for i, k in enumerate(self.keys)}
        self.classes = classes
        self.prefixes = prefixes
        self.engine_prefixes = engine_prefixes
        self.accent_classes = accent_classes or {}
        self.accent = False
        # How the last word that was found was reached: ("exact", headword)
        # or ("stem", headword, class, code, tail, completion, ending,
        # infinitive mark); the builder reads the word's features off it.
        self.trace = None
        # The keys and stems looked up since the caller last emptied it: a
        # headword added later that begins with none of them (letters
        # compared as the stem search compares them) leaves the result alone.
        self.searched = []
        self._prefix_index = {}    # id of a prefix list -> its words by first letter

    def add_keys(self, keys):
        """Takes further headwords into the sorted ones (their classes are
        in the class tables the model was given)."""
        new = sorted((dictionary_order(k), k) for k in set(keys) if k not in self.place)
        if not new:
            return
        merged = list(heapq.merge(zip(self.order, self.keys), new))
        self.order = [o for o, _ in merged]
        self.keys = [k for _, k in merged]
        self.place = {k: i for i, k in enumerate(self.keys)}

    def _first_prefix(self, key, plist):
        by_first = self._prefix_index.get(id(plist))
        if by_first is None:
            by_first = {}
            for p in plist:
                by_first.setdefault(p[:1], []).append(p)
            self._prefix_index[id(plist)] = by_first
        for p in by_first.get(key[:1], ()):
            if key.startswith(p):
                return p
        return None

    def analyse(self, key, state=0, depth=0, accent=None):
        """(headword, class) that the finder reaches for a folded key, or
        None for an unknown word.  A prefix split yields (prefix + headword,
        class).  With accent, the word was typed with accented letters:
        the class the word gets comes from the data after "|^"."""
        if accent is not None:
            self.accent = accent
        self.searched.append(key)
        if self._candidate_class(key):
            self.trace = ("exact", key)
            return key, self._class_of(key)
        if len(key) < 3 or "." in key:
            return None
        if key[0] == key[1]:
            return self._prefix_split(key, depth)
        prefix = None
        if state == 0 and self.prefixes:
            prefix = self._first_prefix(key, self.prefixes)
            if prefix is not None and len(prefix) + 4 < len(key):
                pl = len(prefix)
                if key[pl:pl + 2] == "zu":
                    return self.analyse(key[:pl] + key[pl + 2:], 1, depth)
                if key[pl:pl + 2] == "ge" and not key.startswith("g"):
                    return self.analyse(key[:pl] + key[pl + 2:], 1, depth)
        # The first ending row that fits cuts the ending; when its stem finds
        # nothing, the next row that fits is tried.
        for endings, m, tail, code in _ROWS_BY_LAST.get(key[-1:], ()):
            ending = next((e for e in endings if key.endswith(e)), None)
            if ending is None:
                continue
            stem = key[: len(key) - len(ending)]
            inf_mark = False
            if code in (20, 21, 24):
                inf = None
                if prefix is not None:
                    rest = ge_participle_to_infinitive(stem[len(prefix):])
                    if rest is not None:
                        inf = prefix + rest
                if inf is None:
                    inf = ge_participle_to_infinitive(stem)
                if inf is not None:
                    # the class stays the row's: only row 36 gives "E"
                    stem, inf_mark = inf, True
            if len(stem) <= 1:
                continue
            result = self._stem_search(stem, m, code, inf_mark, ending, tail)
            if result is not None:
                return result
        return self._prefix_split(key, depth)

    def _candidate_class(self, head):
        """The class letter by which a headword is taken: that of its plain
        data; where one side of "|^" is empty, that of the side the typed
        word takes ("" or None: the headword is not taken)."""
        d = self.classes.get(head)
        if self.accent and (d == "" or self.accent_classes.get(head) == ""):
            return self.accent_classes.get(head, "")
        return d

    def _class_of(self, head):
        if self.accent and head in self.accent_classes:
            return self.accent_classes[head]
        return self.classes[head]

    def _stem_search(self, stem, m, code, inf_mark, ending, tail=""):
        comp = completions(m, code, inf_mark)
        self.searched.append(stem)
        # The search finds the first line that begins with the stem, byte
        # for byte (for the infinitive of a participle: the line of the
        # infinitive itself); the visit then goes on while the lines begin
        # with the stem compared alike in umlauts and sharp s.
        i = bisect.bisect_left(self.order, dictionary_order(stem))
        n = len(self.keys)
        if i >= n or not self.keys[i].startswith(stem):
            return None
        if inf_mark and self.keys[i] != stem:
            return None
        chosen = None
        chosen_comp = None
        # A line that begins with the stem only with sharp s read as "s"
        # ("lie\u00dft" for "lies") is not taken over one spelled as typed.
        chosen_as_typed = False
        slen = len(stem)
        base_stem = base_letters(stem)
        if comp is not None and not inf_mark and "s" not in stem and "\u00df" not in stem:
            # Only a line of the stem and a completion can be chosen, and
            # those lines all begin with the stem: the last of them that
            # the class allows is the one the visit ends with.
            best = -1
            for c in comp:
                j = self.place.get(stem + c, -1)
                if j > best:
                    d = self._candidate_class(self.keys[j])
                    if d and d != "$" and syn_ok(d, m, code):
                        best, chosen, chosen_comp = j, self.keys[j], c
            i = n
        while i < n:
            h = self.keys[i]
            if len(h) < slen or base_letters(h[:slen]) != base_stem:
                break
            i += 1
            if " " in h:
                continue
            d = self._candidate_class(h)
            if not d or d == "$" or not syn_ok(d, m, code):
                continue
            rest = h[slen:]
            as_typed = h.startswith(stem)
            if chosen_as_typed and not as_typed:
                continue
            if m == "E" and inf_mark:
                chosen, chosen_comp = h, None
                break
            if comp is None:
                if rest == "":
                    chosen, chosen_comp, chosen_as_typed = h, "", as_typed
                continue
            if rest in comp:
                chosen, chosen_comp, chosen_as_typed = h, rest, as_typed
        if chosen is None:
            return None
        # The candidate was accepted by the class of its plain data; the
        # word then takes the data of its own spelling.
        d = self._class_of(chosen)
        completion = chosen_comp if not inf_mark else None
        self.trace = ("stem", chosen, m, code, tail, completion, ending, inf_mark)
        return chosen, morph_corr(d, m, code, completion, ending)

    def _prefix_split(self, key, depth):
        if depth > 3 or "/" in key:
            return None
        p = self._first_prefix(key, self.engine_prefixes)
        if p is None:
            return None
        if p == key:
            return key, "D"
        rest = key[len(p):]
        if rest.startswith("-"):
            rest = rest[1:]
        if not rest:
            return None
        r = self.analyse(rest, 1, depth + 1)
        if r is None:
            return None
        return p + r[0], r[1]
