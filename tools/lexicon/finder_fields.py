"""The number, person and verb form that the word finder writes into a word
record, modelled for the dictionary builder.

The finder model (finder_model.py) tells which headword a typed word
reaches and how: by its own entry, or by an ending cut from it and a stem
search.  From that trace and the data of the headword's entry this module
follows the finder's class reconciliation and its reading of the entry's
grammar, so that the builder can see whether a form reached by the ending
analysis comes out with the features it has ("Hunde" plural, "gehe" the
first person), and write an entry of its own for a form that does not.
"""


# Class groups of the grammar reader: the code letters of a block are read
# by the group of the class in force.
NOUN_GROUP = set("#Nnz") | {"\u0414", "\u0419", "\u0424"}
ADJECTIVE_GROUP = set("ADadi") | {"\u041f", "\u043d"}
VERB_GROUP = set("BEFGJPUVXYZefgpuvxy") | {"\u0411", "\u0427", "\u042d", "\u042e", "\u0432", "\u0434", "\u043f"}
PRONOUN_GROUP = set("LMOQRSTmqrt") | {"\u0422", "\u043c"}

# W1 bits of the noun and verb groups that the reading below looks at.
P_BIT, S_BIT = 0x4000, 0x2000
NOUN_BITS = {"M": 0x1, "F": 0x2, "U": 0x4, "h": 0x8, "P": P_BIT, "S": S_BIT}
VERB_BITS = {"P": P_BIT, "S": S_BIT, "<": 1 << 27, ">": 1 << 31}
PRONOUN_BITS = {"M": 0x1, "F": 0x2, "P": P_BIT, "S": S_BIT}


def group_of(cls):
    if cls in NOUN_GROUP:
        return "noun"
    if cls in ADJECTIVE_GROUP:
        return "adjective"
    if cls in VERB_GROUP:
        return "verb"
    if cls == "I":
        return "numeral"
    if cls in PRONOUN_GROUP:
        return "pronoun"
    return None


def read_block(gram, cls):
    """(W1 bits, person, out class) of a grammar block read with the class
    letter cls; the out class is None when no letter was read by a class
    group.  Case letters and semantic codes leave W1 alone."""
    w1, person, out = 0, 0, None
    i = 0
    while i < len(gram):
        c = gram[i]
        i += 1
        if c in "$.-&":
            continue
        if c == "=":
            if i < len(gram):
                cls = gram[i]
                i += 1
            continue
        if c in "%|":
            break
        g = group_of(cls)
        if g is None:
            continue
        out = cls
        if c in "123" and g in ("verb", "pronoun"):
            person = int(c)
        elif g == "noun":
            w1 |= NOUN_BITS.get(c, 0)
        elif g == "verb":
            # a noun-or-verb form's gender letter, which its noun reading
            # needs (mklexicon.data_gram); a verb's, an adjective's or an
            # adverb's is kept apart from W1
            w1 |= NOUN_BITS[c] if cls == "Z" and c in "MFU" else VERB_BITS.get(c, 0)
        elif g == "numeral" and c == "P":
            w1 |= P_BIT
        elif g == "pronoun":
            w1 |= PRONOUN_BITS.get(c, 0)
    return w1, person, out


class Fields:
    """The fields of a word record that the comparison looks at."""
    __slots__ = ("cls", "tran_cls", "number", "person", "verb_form")

    def __init__(self):
        self.cls = "?"
        self.tran_cls = "?"
        self.number = 0
        self.person = 0
        self.verb_form = 0

    def features(self):
        return self.number, self.person, self.verb_form


def _morph_corr(w, d, m, code, tail, completion, ending):
    """The finder's class reconciliation: class and the fields it sets."""

    def apply_tail():
        digits = [ch for ch in tail[:3]]
        if len(digits) > 0 and digits[0].isdigit():
            w.verb_form = int(digits[0])
        if len(digits) > 1 and digits[1].isdigit():
            w.number = int(digits[1])

    cls = m
    if m in ("a", "d"):
        apply_tail()
        if code == 2 and d in "NZ":
            cls = "N"
            w.number = 1
        elif d in "AdEeG":
            cls = "A"
    elif m == "A":
        if d in "VZEeI":
            cls = "A"
            w.verb_form = 1
    elif m == "G":
        cls = d if code == 2 and d not in "VzZdAev" else "A"
    elif m == "g":
        if d not in "VZe":
            cls = d
    elif m == "z" and code in (2, 3, 4):
        if code == 2 and d == "I":
            cls = "A"
        elif code == 3 and d in "Ad":
            w.verb_form = 2
            cls = "A"
        else:
            cls = "V"
            w.person = 2
            if d in "VZeh":
                if code == 4:
                    if completion and completion[0] != "t":
                        w.verb_form = 1
                if d == "h":
                    w.verb_form = 1
    elif m == "z":
        if d in "AdGEeI":
            cls = "A"
        elif code in (13, 11, 14) and d in "NZ":
            cls = "N"
        elif d == "h":
            cls = "V"
            if code == 12:
                w.number = 1
            w.person = 3
            w.verb_form = 1
        elif d == "N" or (d == "Z" and not completion):
            cls = "N"
        elif d in "VZ":
            cls = "V"
            if code == 10:
                w.person = 1
    elif m == "E":
        if d in "VZeh":
            if completion is None:
                cls = "E"
            else:
                cls = "V"
                if d == "h" or ending == "etet":
                    w.verb_form = 1
                    w.person = 2
                    w.number = 1
                else:
                    w.person = 3
    elif m == "Z":
        if d == "N":
            cls = "N"
        elif d in "VZh":
            cls = "V"
            if not completion or completion[0] == "t":
                w.person = 1
            else:
                w.verb_form = 1
                w.person = 3
            if ending.endswith("n"):
                w.number = 1
        elif d in "EeAd":
            cls = "A"
    elif m in ("n", "N"):
        if code == 2 and d in "NZ":
            apply_tail()
            cls = "N"
        elif d in "EeGAd":
            cls = "A"
    return cls


def _set_egram(w, cls, w1, person, src):
    """The reading of grammar block A into the word, by the class."""
    p, s = bool(w1 & P_BIT), bool(w1 & S_BIT)
    if cls in ("#", "N", "n"):
        if p and s:
            w.number = 2
        elif p:
            w.number = 1
        elif s:
            w.number = 0
        if p and s:
            pass
        elif (w1 & 0x2) and src.endswith("en"):
            w.number = 1
        elif (w1 & 0x2) and (src.endswith("on") or src.endswith("in")):
            w.number = 0
        elif ((w1 & 0x2) and src.endswith("n")) or (cls == "n" and (w1 & 0x5) and src.endswith("e")):
            w.number = 1
        elif (w1 & 0xC) and src.endswith("en"):
            w.number = 2
        elif cls == "n" or p:
            w.number = 1
        elif s:
            w.number = 0
        w.person = 3
    elif cls in "EFGVZh":
        if src.endswith("en"):
            w.number = 1
        if p:
            w.number = 1
        if (w1 & (1 << 27)) or cls in "EFh" or w.tran_cls == "E":
            w.verb_form = 1
        if cls == "V":
            if w.person == 0 and person:
                w.person = person
            if p:
                w.number = 1
            if w.tran_cls == "z":
                w.number = 0
    elif cls == "I":
        if p:
            w.number = 1
    elif cls in ("U", "v", "X", "Y", "x", "z"):
        # the verb block reader
        if p:
            w.number = 1
        elif s:
            w.number = 0
        if w.person == 0 and person:
            w.person = person
        if (w1 & (1 << 27)) and w.verb_form == 0:
            w.verb_form = 1
        if w1 & (1 << 31):
            w.verb_form = 2
        if cls in ("U", "v", "z"):
            w.person = 3
        if cls == "z":
            w.number = 1


def _get_gram(w, cls, gram, src):
    """The finder's reading of an entry's data (class letter cls in force;
    gram the grammar letters, None without a bracketed list)."""
    if gram is not None:
        w1, person, out = read_block(gram, cls)
        _set_egram(w, cls, w1, person, src)
        if out is not None:
            cls = out
        if cls != "?":
            w.cls = cls
        if (cls == "V" and w.tran_cls == "v") or (cls == "Z" and w.tran_cls == "z"):
            w.verb_form = 0
    else:
        if cls in "EFGVZh":
            if cls in "EFh" or w.tran_cls == "E":
                w.verb_form = 1
            if cls == "h":
                cls = "V"
            elif cls == "F":
                cls = "E"
        elif cls in ("O", "S", "U", "#"):
            w.person = 3
        elif cls == "n":
            w.number = 1
        elif cls == "z":
            w.number = 1
            w.person = 3
        elif cls == "v":
            w.person = 3
    w.cls = cls.upper() if cls in "nvz" else cls


def word_fields(trace, data, src):
    """The fields of a word reached as the trace says.  data is the
    (class letter, grammar letters or None) of the headword's data for the
    spelling typed; src the typed word in lower case."""
    w = Fields()
    letter, gram = data
    w.tran_cls = letter
    if trace[0] == "exact":
        w.cls = letter
        _get_gram(w, letter, gram, src)
        return w
    _, _head, m, code, tail, completion, ending, inf_mark = trace
    if inf_mark:
        w.verb_form = 1
    cls = _morph_corr(w, letter, m, code, tail or "", completion, ending)
    w.cls = cls
    _get_gram(w, cls, gram, src)
    return w


def features_fit(want, got):
    """Whether the features a form must have (number, person, verb form;
    None where any value will do) are those the finder gives it."""
    return all(x is None or x == y for x, y in zip(want, got))
