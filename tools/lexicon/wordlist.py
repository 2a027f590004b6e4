"""The large German word lists the dictionary builder takes its extra
headwords from: a plain list of words (one a line, UTF-8) and a spell
checker's dictionary (an affix file and a word file whose words carry the
flags of the affix rules that apply to them), whose words are expanded by
those rules.  Only whole words of letters are kept; the builder decides
what each becomes.
"""
import re

WORD = re.compile(r"^[A-Za-z\u00c0-\u00ff]+$")


def read_plain(path):
    """The words of a plain list, in file order."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = line.strip()
            if WORD.match(w):
                out.append(w)
    return out


class AffixRule:
    __slots__ = ("strip", "add", "flags", "cond")

    def __init__(self, strip, add, flags, cond):
        self.strip = strip
        self.add = add
        self.flags = flags
        self.cond = cond


def _condition(kind, cond):
    # the condition is a pattern of letters and bracketed sets that the
    # word's end (suffix) or beginning (prefix) must fit
    return re.compile("^" + cond if kind == "PFX" else cond + "$")


def read_affixes(path, encoding):
    """(rules, options): rules maps a flag to (kind, cross product, rules);
    options the single-flag options (NEEDAFFIX, ONLYINCOMPOUND ...)."""
    rules, options = {}, {}
    with open(path, encoding=encoding) as f:
        for line in f:
            if line.startswith("#"):
                continue
            p = line.split()
            if not p:
                continue
            if p[0] in ("PFX", "SFX"):
                if len(p) == 4 and p[2] in ("Y", "N") and p[1] not in rules:
                    rules[p[1]] = (p[0], p[2] == "Y", [])
                    continue
                if len(p) < 4 or p[1] not in rules:
                    continue
                add, _, flags = p[3].partition("/")
                rules[p[1]][2].append(AffixRule("" if p[2] == "0" else p[2], "" if add == "0" else add,
                                                flags, _condition(p[0], p[4] if len(p) > 4 else ".")))
            elif len(p) == 2 and p[0] in ("NEEDAFFIX", "ONLYINCOMPOUND", "FORBIDDENWORD", "CIRCUMFIX"):
                options[p[0]] = p[1]
    return rules, options


def _usable(rule, options):
    """A rule whose result stands only inside compounds or needs a second
    affix around it gives no word of its own."""
    return not any(options.get(o) and options[o] in rule.flags for o in ("ONLYINCOMPOUND", "CIRCUMFIX"))


def expand(word, flags, rules, options):
    """The words a dictionary word stands for: itself (unless it needs an
    affix), its suffixed forms (and their second suffixes), its prefixed
    forms and, where both rules allow it, both at once."""
    out = set()
    if any(options.get(o) and options[o] in flags for o in ("FORBIDDENWORD", "ONLYINCOMPOUND")):
        return out
    if not (options.get("NEEDAFFIX") and options["NEEDAFFIX"] in flags):
        out.add(word)
    suffixed = []
    for flag in flags:
        kind, cross, rs = rules.get(flag, (None, False, ()))
        if kind != "SFX":
            continue
        for r in rs:
            if not _usable(r, options) or not word.endswith(r.strip) or not r.cond.search(word):
                continue
            w = word[: len(word) - len(r.strip)] + r.add
            out.add(w)
            suffixed.append((w, cross))
            for flag2 in r.flags:
                kind2, _, rs2 = rules.get(flag2, (None, False, ()))
                if kind2 != "SFX":
                    continue
                for r2 in rs2:
                    if _usable(r2, options) and w.endswith(r2.strip) and r2.cond.search(w):
                        out.add(w[: len(w) - len(r2.strip)] + r2.add)
    for flag in flags:
        kind, cross, rs = rules.get(flag, (None, False, ()))
        if kind != "PFX":
            continue
        for r in rs:
            if not _usable(r, options) or not word.startswith(r.strip) or not r.cond.search(word):
                continue
            out.add(r.add + word[len(r.strip):])
            if cross:
                for w, cross2 in suffixed:
                    if cross2 and w.startswith(r.strip):
                        out.add(r.add + w[len(r.strip):])
    return out


def compound_part_flags(rules):
    """The prefix flags whose rules turn a capitalised word into a part
    that stands after a hyphen inside a compound ("Hund" into "-hund"):
    the dictionary gives them to nouns, never to names."""
    out = set()
    for flag, (kind, _, rs) in rules.items():
        if kind == "PFX" and all(r.add.startswith("-") for r in rs) and \
                any(len(r.strip) == 1 and r.strip.isupper() and r.add == "-" + r.strip.lower() for r in rs):
            out.add(flag)
    return out


def read_hunspell(aff_path, dic_path, encoding):
    """(words, names, bare, nouns): the words of a spell checker's
    dictionary, expanded, in the order of the word file (each word's forms
    sorted); names: the forms of a capitalised word that the dictionary
    lets no compound take as a part and that has no form but a genitive in
    "s" or "es", and such a word that declines itself, but none of the
    forms it declines to; bare: the forms of another capitalised word that
    has no form but a genitive ("Linux", "Windows": names too, unless they
    are compounds); nouns: every form of the capitalised words that no
    compound takes as a part and that decline ("Tirade", "Tiraden") or are
    a verb's infinitive made a noun ("Versuchen", "Versuchungen").  A form
    that a noun also has is neither a name nor bare."""
    rules, options = read_affixes(aff_path, encoding)
    part_flags = compound_part_flags(rules)
    out, seen = [], set()
    forms_of, nouns, inflected = {}, set(), set()
    with open(dic_path, encoding=encoding) as f:
        for n, line in enumerate(f):
            if n == 0 or line.startswith("#"):
                continue     # the first line holds the count of words
            entry = line.split("\t")[0].strip()
            if not entry:
                continue
            word, _, flags = entry.partition("/")
            forms = {w for w in expand(word, flags, rules, options) if WORD.match(w)}
            forms_of.setdefault(word, set()).update(forms)
            if part_flags & set(flags):
                nouns.add(word)
            if forms - {word, word + "s", word + "es"}:
                inflected.add(word)
            for w in sorted(forms):
                if w not in seen:
                    seen.add(w)
                    out.append(w)

    # A capitalised word whose small spelling the dictionary holds, ending
    # in "n": a verb's infinitive made a noun ("Versuchen", "Betr\u00fcgen").
    def noun_of_verb(word):
        return word.endswith("n") and word.lower() in seen

    # A name: capitalised, no part of a compound, no form but a genitive.
    def name_like(word):
        return word not in nouns and word not in inflected and not noun_of_verb(word)

    # The forms that are a noun's: every form of a noun of compounds or of a
    # verb's infinitive made a noun, and the forms that a word no compound
    # takes declines to ("Tiraden" of "Tirade"; the word itself stays a
    # name: "T\u00fcbinger" declines as the town's people, and stands
    # before "Stift" as the town's name).
    declined, declining, unmarked = set(), set(), set()
    for word, forms in forms_of.items():
        if not word[:1].isupper() or name_like(word):
            continue
        if word in inflected:
            declining |= forms
        if word in nouns or noun_of_verb(word):
            declined |= forms
        else:
            declined |= forms - {word}
        if word not in nouns:
            unmarked |= forms
    names, bare = set(), set()
    for word, forms in forms_of.items():
        if not word[:1].isupper():
            continue
        if name_like(word):
            names |= forms - declined
        elif word not in nouns and not noun_of_verb(word):
            names |= {word} - declined
        elif word in nouns and word not in inflected:
            bare |= forms - declining
    return out, names, bare, unmarked - names - bare
