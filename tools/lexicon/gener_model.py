"""The generator's German word-form rules for nouns and verbs, as the
dictionary builder needs them to choose plural codes and translations.

Texts are Python strings of lower-case German letters; the rule tables are
kept in the generator's order.  Only what decides a dictionary choice is
modelled: plural building and the present-tense verb forms.
"""

# Noun plural lists: (ending, cut, append or None for "match, no change").
FEMININE = [
    ("ur", 0, "en"), ("gd", 0, "en"), ("hr", 0, "en"), ("ung", 0, "en"),
    ("sau", 0, "en"), ("t\u00e4t", 0, "en"), ("ont", 0, "en"), ("lei", 0, "en"),
    ("t\u00fcr", 0, "en"), ("rr", 0, "e"), ("nis", 0, "se"), ("kuh", 3, "k\u00fche"),
    ("in", 0, "nen"), ("er", 0, "n"), ("l", 0, "n"), ("ng", 0, "en"),
    ("on", 0, "en"), ("ift", 0, "en"), ("haft", 0, "en"), ("lt", 0, "en"),
    ("rt", 0, "en"), ("rm", 0, "en"), ("gans", 4, "g\u00e4nse"), ("bahn", 0, "en"),
    ("raft", 4, "r\u00e4fte"), ("haut", 4, "h\u00e4ute"), ("bank", 4, "b\u00e4nke"),
    ("tadt", 4, "t\u00e4dte"), ("maus", 4, "m\u00e4use"), ("ucht", 4, "\u00fcchte"),
    ("hand", 4, "h\u00e4nde"), ("frau", 4, "frauen"), ("acht", 4, "achten"),
    ("wand", 4, "w\u00e4nde"),
]
MASCULINE = [
    ("el", 0, "n"), ("kern", 0, "e"), ("o", 0, "s"), ("nd", 0, "e"),
    ("e", 0, None), ("er", 0, None), ("b\u00e4r", 0, "en"), ("bus", 3, "busse"),
    ("hof", 3, "h\u00f6fe"), ("rat", 3, "r\u00e4te"), ("ton", 3, "t\u00f6ne"),
    ("hub", 3, "h\u00fcbe"), ("hut", 3, "h\u00fcte"), ("zug", 3, "z\u00fcge"),
    ("lauf", 4, "l\u00e4ufe"), ("plan", 4, "pl\u00e4ne"), ("rand", 4, "r\u00e4nder"),
    ("acht", 4, "\u00e4chte"), ("gang", 4, "g\u00e4nge"), ("raht", 4, "r\u00e4hte"),
    ("tanz", 4, "t\u00e4nze"), ("ampf", 4, "\u00e4mpfe"), ("anal", 4, "\u00e4nale"),
    ("bund", 4, "b\u00fcnde"), ("rund", 4, "r\u00fcnde"), ("rung", 4, "r\u00fcnge"),
    ("arkt", 4, "\u00e4rkte"), ("tamm", 4, "t\u00e4mme"), ("tall", 4, "t\u00e4lle"),
    ("hlag", 4, "hl\u00e4ge"), ("tand", 4, "t\u00e4nde"), ("rang", 4, "r\u00e4nge"),
    ("kran", 4, "kr\u00e4ne"), ("zahn", 4, "z\u00e4hne"), ("damm", 4, "d\u00e4mme"),
    ("saft", 4, "s\u00e4fte"), ("kamp", 4, "k\u00e4mpe"), ("zaun", 4, "z\u00e4une"),
    ("latz", 4, "l\u00e4tze"), ("band", 4, "b\u00e4nde"), ("stab", 4, "st\u00e4be"),
    ("kamm", 4, "k\u00e4mme"), ("hahn", 4, "h\u00e4hne"), ("bach", 4, "b\u00e4che"),
    ("satz", 4, "s\u00e4tze"), ("wald", 4, "w\u00e4lder"), ("hals", 4, "h\u00e4lse"),
    ("bart", 4, "b\u00e4rte"), ("mann", 4, "m\u00e4nner"), ("sack", 4, "s\u00e4cke"),
    ("saal", 4, "s\u00e4le"), ("baum", 4, "b\u00e4ume"), ("gast", 4, "g\u00e4ste"),
    ("raum", 4, "r\u00e4ume"), ("eist", 4, "eister"), ("trag", 4, "tr\u00e4ge"),
    ("hang", 4, "h\u00e4nge"), ("auch", 4, "\u00e4uche"), ("sang", 4, "s\u00e4nge"),
    ("ball", 4, "b\u00e4lle"), ("fang", 4, "f\u00e4nge"), ("pass", 4, "p\u00e4sse"),
    ("kauf", 4, "k\u00e4ufe"), ("rank", 4, "r\u00e4nke"), ("arzt", 4, "\u00e4rzte"),
    ("tahl", 4, "t\u00e4hle"), ("ranz", 4, "r\u00e4nze"), ("arsch", 5, "\u00e4rsche"),
    ("bock", 4, "b\u00f6cke"), ("tock", 4, "t\u00f6cke"), ("trom", 4, "tr\u00f6me"),
    ("toss", 4, "t\u00f6sse"), ("fuss", 4, "f\u00fc\u00dfe"), ("turm", 4, "t\u00fcrme"),
    ("rock", 4, "r\u00f6cke"), ("korb", 4, "k\u00f6rbe"), ("lohn", 4, "l\u00f6hne"),
    ("nopf", 4, "n\u00f6pfe"), ("topf", 4, "t\u00f6pfe"), ("sohn", 4, "s\u00f6hne"),
    ("flug", 4, "fl\u00fcge"), ("ruch", 4, "r\u00fcche"), ("tuhl", 4, "t\u00fchle"),
    ("luss", 4, "l\u00fcsse"), ("guss", 4, "g\u00fcsse"), ("kopf", 4, "k\u00f6pfe"),
    ("gott", 4, "g\u00f6tter"), ("wurf", 4, "w\u00fcrfe"), ("bar", 0, "n"),
    ("nus", 0, "se"), ("uefn", 4, "ufen"), ("fn", 1, "en"), ("en", 0, None),
]
NEUTER = [
    ("\u00das", 0, None), ("r", 0, None), ("n", 0, None), ("ei", 0, "er"),
    ("e", 0, "n"), ("kind", 0, "er"), ("geld", 0, "er"), ("rk", 0, "e"),
    ("ft", 0, "e"), ("nis", 0, "se"), ("ort", 3, "\u00f6rter"), ("amt", 3, "\u00e4mter"),
    ("rad", 3, "r\u00e4der"), ("bad", 3, "b\u00e4der"), ("gut", 3, "g\u00fcter"),
    ("leid", 4, "leider"), ("dach", 4, "d\u00e4cher"), ("rett", 3, "etter"),
    ("bett", 4, "betten"), ("bild", 4, "bilder"), ("fach", 4, "f\u00e4cher"),
    ("raut", 4, "r\u00e4uter"), ("fass", 4, "f\u00e4sser"), ("latt", 4, "l\u00e4tter"),
    ("holz", 4, "h\u00f6lzer"), ("loss", 4, "l\u00f6sser"), ("lied", 4, "lieder"),
    ("kalb", 4, "k\u00e4lber"), ("band", 4, "b\u00e4nder"), ("gras", 4, "gr\u00e4ser"),
    ("dorf", 4, "d\u00f6rfer"), ("loch", 4, "l\u00f6cher"), ("volk", 4, "v\u00f6lker"),
    ("tuch", 4, "t\u00fccher"), ("buch", 4, "b\u00fccher"), ("herz", 4, "herzen"),
    ("grab", 4, "gr\u00e4ber"), ("land", 4, "l\u00e4nder"), ("glas", 4, "gl\u00e4ser"),
    ("haus", 4, "h\u00e4user"), ("feld", 4, "felder"),
]
assert len(FEMININE) == 34 and len(MASCULINE) == 93 and len(NEUTER) == 41


def _apply_list(text, rules):
    """First matching rule of a list; returns (text, matched)."""
    for ending, cut, app in rules:
        if text.endswith(ending) and len(text) >= len(ending):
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
    if "F" in codes and "S" not in codes:
        t, _ = _apply_list(t, FEMININE)
    if "h" in codes:
        t = t + ("n" if t.endswith("e") or t.endswith("l") else "en")
    if "M" in codes and "S" not in codes and "Q" not in codes and number == 1:
        t, hit = _apply_list(t, MASCULINE)
        if not hit and "P" not in codes:
            t = t + "e"
    if "O" in codes:
        if not (t.endswith("r") or t.endswith("n")):
            t = t + "er"
    if "U" in codes and "S" not in codes and "Q" not in codes and number == 1:
        t, hit = _apply_list(t, NEUTER)
        if not hit:
            t = t + "e"
    return t


# Code sets tried for a plural, simplest first; the gender letter is added.
PLURAL_CODE_CHOICES = ["", "h", "O", "Q", "P", "hQ", "OQ", "hP", "OP"]


def choose_plural_codes(singular, plural, gender):
    """Codes (without the gender letter) with which the generator turns the
    singular into the plural, or None when no choice does."""
    for extra in PLURAL_CODE_CHOICES:
        if noun_plural(singular, gender + extra) == plural:
            return extra
    return None


STRONG_VERBS = [
    ("raten", 4, "\u00e4t"), ("ratet", 4, "\u00e4t"), ("halten", 5, "\u00e4lt"),
    ("haltet", 5, "\u00e4lt"), ("backen", 5, "\u00e4ckt"), ("blasen", 4, "\u00e4st"),
    ("brechen", 5, "icht"), ("reschen", 6, "ischt"), ("d\u00fcrfen", 5, "arf"),
    ("l\u00f6schen", 6, "ischt"), ("hrecken", 5, "ickt"), ("fahren", 5, "\u00e4hrt"),
    ("fallen", 5, "\u00e4llt"), ("fangen", 5, "\u00e4ngt"), ("fechten", 6, "icht"),
    ("geb\u00e4ren", 4, "iert"), ("geben", 4, "ibt"), ("gelten", 5, "ilt"),
    ("schehen", 4, "ieht"), ("graben", 4, "\u00e4bt"), ("helfen", 5, "ilft"),
    ("k\u00f6nnen", 5, "ann"), ("lassen", 5, "\u00e4sst"), ("laufen", 5, "\u00e4uft"),
    ("lesen", 4, "iest"), ("m\u00f6gen", 4, "ag"), ("nehmen", 5, "immt"),
    ("quellen", 5, "illt"), ("saufen", 5, "\u00e4uft"), ("chelten", 5, "ilt"),
    ("chlafen", 4, "\u00e4ft"), ("chlagen", 4, "\u00e4gt"), ("hmelzen", 5, "ilzt"),
    ("sehen", 4, "ieht"), ("sterben", 5, "irbt"), ("stossen", 5, "\u00f6\u00dft"),
    ("treffen", 5, "ifft"), ("treten", 4, "itt"), ("werfen", 5, "irft"),
    ("wissen", 5, "eiss"), ("fressen", 5, "isst"), ("prechen", 5, "icht"),
]
assert len(STRONG_VERBS) == 42


def _cut_at_digit(t):
    for i, ch in enumerate(t):
        if ch.isdigit():
            return t[:i]
    return t


def verb_form(text, person, number, verb_form=0, next_number=0, flag9=False):
    """The finite form the generator makes of a verb translation."""
    t = _cut_at_digit(text)
    sing = number == 0
    plur = number == 1

    def ends(e):
        return len(t) >= len(e) and t.endswith(e)

    if person == 1 and sing and verb_form == 0 and ends("en"):
        t = t[:-2] + "e"
    if plur and verb_form == 1 and ends("te"):
        t = t + "n"
    if sing and person == 2 and verb_form != 1 and ends("t"):
        t = t + "e"
    if sing and person == 3 and next_number == 1 and verb_form != 1 and ends("en"):
        t = t[:-2] + "t"
    if sing and person == 2 and verb_form == 0 and ends("en"):
        t = t[:-2] + "st"
    elif sing and person == 2 and verb_form == 0 and ends("rn"):
        t = t[:-1] + "st"
    if sing and person == 3 and next_number != 1:
        done = False
        for ending, cut, app in STRONG_VERBS:
            if ends(ending):
                t = t[: len(t) - cut] + app
                done = True
                break
        if not done:
            if ends("den") or ends("ten"):
                t = t[:-1] + "t"
            elif verb_form != 1 and ends("en"):
                t = t[:-2] + "t"
    if sing and person == 3 and verb_form == 0 and ends("rn"):
        t = t[:-1] + "t"
    if sing and person == 1 and verb_form == 0 and ends("ln"):
        t = t[:-1] + "e"
    if sing and person == 2 and verb_form == 0 and ends("ln"):
        t = t[:-1] + "st"
    if sing and person == 3 and verb_form == 0 and ends("ln"):
        t = t[:-1] + "t"
    if plur and person == 2 and verb_form == 0 and ends("ln"):
        t = t[:-1] + "t"
    return t
