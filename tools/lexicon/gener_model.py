"""The generator's German word-form rules for nouns and verbs, as the
dictionary builder needs them to choose plural codes and translations.

Texts are Python strings of lower-case German letters; the rule tables are
kept in the generator's order.  Only what decides a dictionary choice is
modelled: plural building and the present-tense verb forms.
"""

# Noun plural lists: (ending, cut, append or None for "match, no change").
FEMININE = [
    ("ur", 0, "en"), ("gd", 0, "en"), ("hr", 0, "en"), ("ung", 0, "en"),
    ("sau", 0, "en"), ("tät", 0, "en"), ("ont", 0, "en"), ("lei", 0, "en"),
    ("tür", 0, "en"), ("rr", 0, "e"), ("nis", 0, "se"), ("kuh", 3, "kühe"),
    ("in", 0, "nen"), ("er", 0, "n"), ("l", 0, "n"), ("ng", 0, "en"),
    ("on", 0, "en"), ("ift", 0, "en"), ("haft", 0, "en"), ("lt", 0, "en"),
    ("rt", 0, "en"), ("rm", 0, "en"), ("gans", 4, "gänse"), ("bahn", 0, "en"),
    ("raft", 4, "räfte"), ("haut", 4, "häute"), ("bank", 4, "bänke"),
    ("tadt", 4, "tädte"), ("maus", 4, "mäuse"), ("ucht", 4, "üchte"),
    ("hand", 4, "hände"), ("frau", 4, "frauen"), ("acht", 4, "achten"),
    ("wand", 4, "wände"),
]
MASCULINE = [
    ("el", 0, "n"), ("kern", 0, "e"), ("o", 0, "s"), ("nd", 0, "e"),
    ("e", 0, None), ("er", 0, None), ("bär", 0, "en"), ("bus", 3, "busse"),
    ("hof", 3, "höfe"), ("rat", 3, "räte"), ("ton", 3, "töne"),
    ("hub", 3, "hübe"), ("hut", 3, "hüte"), ("zug", 3, "züge"),
    ("lauf", 4, "läufe"), ("plan", 4, "pläne"), ("rand", 4, "ränder"),
    ("acht", 4, "ächte"), ("gang", 4, "gänge"), ("raht", 4, "rähte"),
    ("tanz", 4, "tänze"), ("ampf", 4, "ämpfe"), ("anal", 4, "änale"),
    ("bund", 4, "bünde"), ("rund", 4, "ründe"), ("rung", 4, "rünge"),
    ("arkt", 4, "ärkte"), ("tamm", 4, "tämme"), ("tall", 4, "tälle"),
    ("hlag", 4, "hläge"), ("tand", 4, "tände"), ("rang", 4, "ränge"),
    ("kran", 4, "kräne"), ("zahn", 4, "zähne"), ("damm", 4, "dämme"),
    ("saft", 4, "säfte"), ("kamp", 4, "kämpe"), ("zaun", 4, "zäune"),
    ("latz", 4, "lätze"), ("band", 4, "bände"), ("stab", 4, "stäbe"),
    ("kamm", 4, "kämme"), ("hahn", 4, "hähne"), ("bach", 4, "bäche"),
    ("satz", 4, "sätze"), ("wald", 4, "wälder"), ("hals", 4, "hälse"),
    ("bart", 4, "bärte"), ("mann", 4, "männer"), ("sack", 4, "säcke"),
    ("saal", 4, "säle"), ("baum", 4, "bäume"), ("gast", 4, "gäste"),
    ("raum", 4, "räume"), ("eist", 4, "eister"), ("trag", 4, "träge"),
    ("hang", 4, "hänge"), ("auch", 4, "äuche"), ("sang", 4, "sänge"),
    ("ball", 4, "bälle"), ("fang", 4, "fänge"), ("pass", 4, "pässe"),
    ("kauf", 4, "käufe"), ("rank", 4, "ränke"), ("arzt", 4, "ärzte"),
    ("tahl", 4, "tähle"), ("ranz", 4, "ränze"), ("arsch", 5, "ärsche"),
    ("bock", 4, "böcke"), ("tock", 4, "töcke"), ("trom", 4, "tröme"),
    ("toss", 4, "tösse"), ("fuss", 4, "füße"), ("turm", 4, "türme"),
    ("rock", 4, "röcke"), ("korb", 4, "körbe"), ("lohn", 4, "löhne"),
    ("nopf", 4, "nöpfe"), ("topf", 4, "töpfe"), ("sohn", 4, "söhne"),
    ("flug", 4, "flüge"), ("ruch", 4, "rüche"), ("tuhl", 4, "tühle"),
    ("luss", 4, "lüsse"), ("guss", 4, "güsse"), ("kopf", 4, "köpfe"),
    ("gott", 4, "götter"), ("wurf", 4, "würfe"), ("bar", 0, "n"),
    ("nus", 0, "se"), ("uefn", 4, "ufen"), ("fn", 1, "en"), ("en", 0, None),
]
NEUTER = [
    ("\u00das", 0, None), ("r", 0, None), ("n", 0, None), ("ei", 0, "er"),
    ("e", 0, "n"), ("kind", 0, "er"), ("geld", 0, "er"), ("rk", 0, "e"),
    ("ft", 0, "e"), ("nis", 0, "se"), ("ort", 3, "örter"), ("amt", 3, "ämter"),
    ("rad", 3, "räder"), ("bad", 3, "bäder"), ("gut", 3, "güter"),
    ("leid", 4, "leider"), ("dach", 4, "dächer"), ("rett", 3, "etter"),
    ("bett", 4, "betten"), ("bild", 4, "bilder"), ("fach", 4, "fächer"),
    ("raut", 4, "räuter"), ("fass", 4, "fässer"), ("latt", 4, "lätter"),
    ("holz", 4, "hölzer"), ("loss", 4, "lösser"), ("lied", 4, "lieder"),
    ("kalb", 4, "kälber"), ("band", 4, "bänder"), ("gras", 4, "gräser"),
    ("dorf", 4, "dörfer"), ("loch", 4, "löcher"), ("volk", 4, "völker"),
    ("tuch", 4, "tücher"), ("buch", 4, "bücher"), ("herz", 4, "herzen"),
    ("grab", 4, "gräber"), ("land", 4, "länder"), ("glas", 4, "gläser"),
    ("haus", 4, "häuser"), ("feld", 4, "felder"),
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
    ("raten", 4, "ät"), ("ratet", 4, "ät"), ("halten", 5, "ält"),
    ("haltet", 5, "ält"), ("backen", 5, "äckt"), ("blasen", 4, "äst"),
    ("brechen", 5, "icht"), ("reschen", 6, "ischt"), ("dürfen", 5, "arf"),
    ("löschen", 6, "ischt"), ("hrecken", 5, "ickt"), ("fahren", 5, "ährt"),
    ("fallen", 5, "ällt"), ("fangen", 5, "ängt"), ("fechten", 6, "icht"),
    ("gebären", 4, "iert"), ("geben", 4, "ibt"), ("gelten", 5, "ilt"),
    ("schehen", 4, "ieht"), ("graben", 4, "äbt"), ("helfen", 5, "ilft"),
    ("können", 5, "ann"), ("lassen", 5, "ässt"), ("laufen", 5, "äuft"),
    ("lesen", 4, "iest"), ("mögen", 4, "ag"), ("nehmen", 5, "immt"),
    ("quellen", 5, "illt"), ("saufen", 5, "äuft"), ("chelten", 5, "ilt"),
    ("chlafen", 4, "äft"), ("chlagen", 4, "ägt"), ("hmelzen", 5, "ilzt"),
    ("sehen", 4, "ieht"), ("sterben", 5, "irbt"), ("stossen", 5, "ößt"),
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
