"""Tests of the German dictionary builder on miniature sources."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TOOL = os.path.join(ROOT, "tools", "lexicon")
DATA = os.path.join(HERE, "data")
sys.path.insert(0, TOOL)

import finder_fields  # noqa: E402
import finder_model  # noqa: E402
import gener_model  # noqa: E402
import mklexicon  # noqa: E402
import wordlist  # noqa: E402


def build_fixture(out, hash_seed="0"):
    env = dict(os.environ, PYTHONHASHSEED=hash_seed)
    subprocess.run(
        [sys.executable, "-B", os.path.join(TOOL, "mklexicon.py"),
         "--sources", os.path.join(DATA, "sources"),
         "--closed", os.path.join(DATA, "closed-de.txt"),
         "--prefixes", os.path.join(DATA, "prefde.pre"),
         "--out", out],
        check=True, env=env)


def entry_lines(path):
    with open(path, "rb") as f:
        return [l for l in f.read().split(b"\n") if l and not l.startswith(b"#")]


class BuiltFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        build_fixture(cls.tmp.name)
        cls.lines = entry_lines(os.path.join(cls.tmp.name, "basedede.txt"))
        cls.entries = {l.split(b"*", 1)[0]: l.split(b"*", 1)[1] for l in cls.lines}
        cls.dig = entry_lines(os.path.join(cls.tmp.name, "basede.txt"))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_lines_are_sorted_unique_short_and_free_of_redirects(self):
        heads = [l.split(b"*", 1)[0] for l in self.lines]
        self.assertEqual(heads, sorted(heads))
        self.assertEqual(len(heads), len(set(heads)))
        for line in self.lines + self.dig:
            self.assertLess(len(line), 336, line)
            head, _, data = line.partition(b"*")
            self.assertTrue(data, line)
            self.assertFalse(data.startswith(b"="), line)
            # after the class letter of each side: a grammar list or one
            # blank, except in the member parts of a combination
            if not (b" " in head and data.startswith(b"W")):
                for side in data.split(b"|^"):
                    if side:
                        self.assertIn(side[1:2], (b"[", b" "), line)

    def test_headwords_are_folded_lower_case_with_sharp_s_kept(self):
        for line in self.lines:
            head = line.split(b"*", 1)[0].split(b" ")[0]
            self.assertEqual(head, head.lower(), line)
            for byte in b"\x84\x94\x81\x82\x87\x8e\x99\x9a":   # umlauts, e-acute, c-cedilla, capital umlauts
                self.assertNotIn(byte, head, line)
        self.assertIn("stra\u00dfe".encode("cp850"), self.entries)
        self.assertIn(b"strasse", self.entries)

    def test_expected_entries(self):
        cases = [
            # noun with plural codes that rebuild "Haeuser"; the dative
            # plural the rules cannot build is written out
            ("haus", "N[U]haus"),
            # (the dative letter of its grammar is byte 0x84, written here
            # as the code page 850 a-umlaut)
            # (a form whose every spelling has an umlaut has nothing before
            # "|^": "Hausern" typed so is no form of "Haus")
            ("hausern", "|^N[UP0\u00e4]h\u00e4usern"),
            # words that fold to one key: the umlaut data after "|^"
            ("mutter", "N[F]mutter|^N[FP0]m\u00fctter"),
            ("zahlen", "V[h]zahlen|^V[h]z\u00e4hlen"),
            ("wurde", "X[3S<]wurde|^X[3S<]w\u00fcrde"),
            # both spellings of a closed-class word
            ("dass", "J dass"),
            ("da\u00df", "J da\u00df"),
            # strong preterite the ending analysis cannot reach
            ("ging", "V[3S<]ging"),
            # a plural the rules build ("Autos"): its entry says plural and
            # keeps the singular as its translation
            ("auto", "N[U]auto"),
            ("autos", "N[UP]auto"),
            # a second plural of the word list is a plural too, not the old
            # dative singular ("Worte" beside "W\u00f6rter"); another word
            # listed as a plural ("Vorrechte" of "Freiheit") is none
            ("worte", "N[UP0]worte"),
            ("worten", "N[UP0\u00e4]worten"),
            # a fixed phrase: first word folded, the rest lower case
            ("in der regel", "D in der regel"),
            # a verb form that is also a noun: undecided between the two;
            # the verb's grammar carries the noun's gender ("die Macht")
            ("macht", "Z[3SF]machenNmacht"),
            # "faengt" would reach "fangen", whose accented data is another
            # word: the form gets an entry of its own
            ("fangt", "V[2P]fangen|^V[3S]fangen"),
            # a separable verb's finite forms take its particle after them,
            # with one word between them or none; each keeps its own text
            ("fangen ~ an", "WVfangen~Ban"),
            ("fing ~ an", "WVfing~Ban"),
            # the same for a table that writes the forms joined: its "zu"
            # infinitive ("wegzugehen") shows the particle
            ("gehen ~ weg", "WVgehen~Bweg"),
            ("ging ~ weg", "WVging~Bweg"),
            # a noun that a later part of a word-list line names
            ("apfelsaft", "N[M]apfelsaft"),
            # forms the ending analysis would give the wrong number or
            # person: "hunde" singular, "gehe" without a person
            ("hunde", "N[MP]hund"),
            ("gehe", "V[1S]gehen"),
            # "P" keeps the masculine default "e" off: the plural that only
            # the default builds is written out
            ("punkte", "N[MP0]punkte"),
            # the perfect's auxiliary: "ist/war" and "hat/hatte" on the
            # word list's lines, "h" for a verb only ever transitive, "s"
            # after the verb a compound ends with (and "das Gehen", the
            # infinitive made a noun, its neuter)
            ("gehen", "V[sU]gehen"),
            ("gegangen", "E[<s]gegangen"),
            ("machen", "V[h]machen"),
            ("weggehen", "V[s]weggehen"),
            # a noun of two genders takes the one its compounds of the
            # plain word list have ("Sommertag", "Feiertag"), with the
            # plural of that meaning, which a part lists beside others; the
            # other gender ("das Tag" of a mark-up) is written after its
            # codes as "u", which no form is built by
            ("tag", "N[Mu]tag"),
            ("tage", "N[MP0u]tage"),
            # a plural of parts that do not pair their words
            ("kopfschmerz", "N[Mh]kopfschmerz"),
            # the genitive "-es" after a long syllable ("Tieres")
            ("tieres", "N[US0\u00c9]tieres"),
            # a form of two verbs: the present of "kosten" before the past
            # of "kosen"; a second person after an adverb on its key
            ("kostet", "V[3S]kostenVkostet"),
            ("einst", "D einstVeinen"),
            # the old dative in "-e" ("im Walde"), which no table lists;
            # none where another word's form has the key ("fange")
            ("walde", "N[MS0\u00e4]walde"),
            ("fange", "V[1S]fangen|^N[MP]fang"),
            # a form spelt without sharp s is made from its base spelt so
            ("grosse", "A gross"),
            ("weisse", "A weiss"),
        ]
        for head, data in cases:
            with self.subTest(head=head):
                self.assertEqual(self.entries.get(head.encode("cp850")), data.encode("cp850"))
        self.assertNotIn(b"vorrechte", self.entries)

    def test_grammar_case_letters_are_code_page_866(self):
        # "mit" governs the dative: Cyrillic De, byte 0x84
        self.assertEqual(self.entries[b"mit"], b"P[\x84]mit")
        self.assertEqual(self.entries[b"der"], b"T[M\x88\x90\x84]der")

    def test_forms_the_ending_analysis_finds_get_no_entry(self):
        for head in (b"geht", b"hauser", b"gemacht"):
            with self.subTest(head=head):
                self.assertNotIn(head, self.entries)

    def test_word_list_headwords(self):
        cases = [
            # a compound takes the class, gender and codes of the noun it
            # ends with; its plural is left to the ending analysis
            ("standardausgabe", "N[F]standardausgabe"),
            ("standardausgaben", None),
            # its front a verb's stem ("Warte-"), a word with a linking "s"
            # ("Feiertag-s-"), a plural ("Hunde-"); the last part a noun
            # spelt as an infinitive ("der Laden"), or one with no singular
            ("warteschlange", "N[F]warteschlange"),
            ("feiertagsauto", "N[U]feiertagsauto"),
            ("hundeladen", "N[M]hundeladen|^N[MP0]hundeläden"),
            ("feiertagskosten", "N[P0]feiertagskosten"),
            # a word whose end happens to be a noun after no known front
            # is no compound of it: "Legende" is no "Leg-" and "Ende"
            ("legende", "ë[M0%N]legende|^"),
            # a compound of a known adjective
            ("schneewei\u00df", "A schneewei\u00df"),
            # names: as the finder takes a capitalised unknown word (class
            # 0x89, written "\u00eb" in code page 850), no
            # forms built, the semantic mark of a name; from the plain
            # list, from the spelling dictionary (a word no compound takes
            # as a part; one that takes no ending) and from the English list
            ("goethe", "\u00eb[M0%N]goethe|^"),
            ("paul", "\u00eb[M0%N]paul|^"),
            ("linux", "\u00eb[M0%N]linux|^"),
            ("twain", "\u00eb[M0%N]twain|^"),
            # a noun of the spelling dictionary that is no compound, and a
            # word in lower case that is none, are left out
            ("gabel", None),
            ("andererseits", None),
            # a name that the ending analysis reads as a form of another
            # word ("Jule" as "Jute") is a name too
            ("jul", "\u00eb[M0%N]jul|^"),
            ("jule", "\u00eb[M0%N]jule|^"),
            # a word the dictionary has stays as it is
            ("haus", "N[U]haus"),
        ]
        for head, data in cases:
            with self.subTest(head=head):
                got = self.entries.get(head.encode("cp850"))
                self.assertEqual(got, data.encode("cp850") if data else None)

    def test_plural_entries_rebuild_their_own_form(self):
        """A plural entry that keeps the singular as its translation makes
        the generator build the very form of its headword."""
        checked = 0
        for line in self.lines:
            head, _, data = line.partition(b"*")
            for side in data.split(b"|^"):
                if not side.startswith(b"N[") or b"]" not in side:
                    continue
                gram, transl = side[2:].split(b"]", 1)
                if b"P" not in gram or b"0" in gram:
                    continue
                codes = "".join(chr(c) for c in gram if c < 128)
                built = gener_model.noun_plural(transl.decode("cp850"), codes)
                with self.subTest(line=line):
                    self.assertEqual(built.replace("\u00e4", "a").replace("\u00f6", "o")
                                     .replace("\u00fc", "u").encode("cp850"), head)
                checked += 1
        self.assertGreater(checked, 0)

    def test_nominalised_infinitive_stays_a_verb(self):
        self.assertEqual(self.entries[b"gehen"], b"V[sU]gehen")
        self.assertIn(b"gehens", self.entries)

    def test_an_entry_of_another_class_carries_its_nouns_gender(self):
        cases = [
            # an adjective that is a noun too: "der Wert"
            ("wert", "A[M]wertNwert"),
            # an infinitive the noun lists give as a neuter ("das Gehen"),
            # and one that is a noun of another gender too ("der Laden",
            # "das Laden"): no gender, lest a determiner that fits change
            ("gehen", "V[sU]gehen"),
            ("laden", "V[h]laden"),
            # a verb form that is the plural of a noun with no singular
            ("kosten", "Z[h]kostenNkosten"),
        ]
        for head, data in cases:
            with self.subTest(head=head):
                self.assertEqual(self.entries.get(head.encode("cp850")), data.encode("cp850"))

    def test_target_grammar_lines_hold_preterite_and_participle(self):
        self.assertIn(b"gehen*V[]ging2gegangen", self.dig)
        self.assertIn("z\u00e4hlen*V[]z\u00e4hlte2gez\u00e4hlt".encode("cp850"), self.dig)

    def test_every_built_form_is_reached(self):
        """Each inflected form of the fixture either has an entry or the
        finder model brings it back to its own headword."""
        keys = sorted(k.decode("cp850") for k in self.entries)
        classes = {k.decode("cp850"): v[:1].decode("cp850") for k, v in self.entries.items()}
        model = finder_model.FinderModel(keys, classes, ["zusammen", "an", "zu"], ["zusammen", "an", "zu"])
        for form, lemma in [("gehst", "gehen"), ("geht", "gehen"), ("h\u00e4user", "haus"),
                            ("f\u00e4ngt", "fangen"), ("frauen", "frau"), ("sch\u00f6nes", "schones")]:
            key = form.replace("\u00e4", "a").replace("\u00f6", "o").replace("\u00fc", "u")
            with self.subTest(form=form):
                res = model.analyse(key)
                self.assertIsNotNone(res)
                self.assertIn(res[0], (key, lemma))


class Reproducible(unittest.TestCase):
    def test_same_sources_give_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            build_fixture(a, "1")
            build_fixture(b, "2")
            for name in ("basedede.txt", "basede.txt", "basedede-forms.txt"):
                with open(os.path.join(a, name), "rb") as fa, open(os.path.join(b, name), "rb") as fb:
                    self.assertEqual(fa.read(), fb.read(), name)


class FinderModelRules(unittest.TestCase):
    def model(self, heads):
        keys = sorted(heads)
        return finder_model.FinderModel(keys, dict(heads), ["an", "zu"], ["an", "zu"])

    def test_cases(self):
        m = self.model({"machen": "V", "haus": "N", "anfangen": "V", "wandern": "V",
                        "sammeln": "V", "macht": "N"})
        cases = [
            ("gemacht", ("machen", "E")),      # participle back to the infinitive
            ("gewandert", ("wandern", "E")),
            ("gesammelt", ("sammeln", "E")),
            ("anzufangen", ("anfangen", "V")),  # "zu" particle split
            ("angefangen", ("anfangen", "V")),  # "ge" particle split
            ("hauser", ("haus", "N")),          # plural ending, class N
            ("machte", ("macht", "N")),         # the last matching headword wins
            ("xy", None),
        ]
        for key, want in cases:
            with self.subTest(key=key):
                self.assertEqual(m.analyse(key), want)

    def test_a_line_spelled_as_typed_wins_over_one_with_sharp_s(self):
        # "lieset" cuts "et" (stem "lies"): "lie\u00dft" sorts after "liest"
        # and begins with the stem only when sharp s reads as "s"; without a
        # line spelled as typed it is taken
        m = self.model({"lies": "V", "liest": "V", "lie\u00dft": "V"})
        self.assertEqual(m.analyse("lieset"), ("liest", "V"))
        m = self.model({"lies": "N", "lie\u00dft": "V"})
        self.assertEqual(m.analyse("lieset"), ("lie\u00dft", "V"))

    def test_a_stem_that_finds_nothing_hands_on_to_the_next_row(self):
        # "kinder" ends in "der" (row 7, class G, stem "kin"), which finds
        # nothing; "er" (row 20) then gives "kind"; "hauses" ends in "s"
        # (row 14, stem "hause") before "es" (row 25, stem "haus")
        m = self.model({"kind": "N", "haus": "N"})
        self.assertEqual(m.analyse("kinder"), ("kind", "N"))
        self.assertEqual(m.analyse("hauses"), ("haus", "N"))
        self.assertIsNone(m.analyse("xyzer"))


class SpellingDictionary(unittest.TestCase):
    """The words of a spelling dictionary, expanded by its affix rules."""

    def test_expansion_and_names(self):
        with tempfile.TemporaryDirectory() as d:
            aff, dic = os.path.join(d, "x.aff"), os.path.join(d, "x.dic")
            with open(aff, "w", encoding="latin-1") as f:
                f.write("SET ISO8859-1\n"
                        "SFX S Y 1\nSFX S 0 s .\n"
                        "SFX E Y 2\nSFX E 0 e [^e]\nSFX E 0 n e\n"
                        "PFX U Y 1\nPFX U 0 un .\n"
                        "NEEDAFFIX h\nONLYINCOMPOUND o\n"
                        "PFX m Y 2\nPFX m H -h H\nPFX m a -A/o a\n")
            with open(dic, "w", encoding="latin-1") as f:
                f.write("11\nHund/ESm\nOtto/S\nklar/U\nweg/h\nteil/o\nTirade/E\nLaufen/S\nlaufen\n"
                        "Hunde\nLinux/m\nHunds/m\n")
            words, names, bare, nouns = wordlist.read_hunspell(aff, dic, "latin-1")
        self.assertEqual(words, ["Hund", "Hunde", "Hunds", "Otto", "Ottos", "klar", "unklar", "Tirade", "Tiraden",
                                 "Laufen", "Laufens", "laufen", "Linux"])
        # a capitalised word no compound takes as a part, with no form but
        # a genitive, is a name, and so is one that declines, without its
        # forms ("Tiraden"); a form a noun has ("Hunde") is none
        self.assertEqual(names, {"Otto", "Ottos", "Tirade"})
        # a noun of compounds with no form but a genitive, unless a noun
        # that declines has it ("Hunds")
        self.assertEqual(bare, {"Linux"})
        # the forms of a word no compound takes as a part that declines
        # ("Tiraden") or is a verb's infinitive made a noun ("Laufen")
        self.assertEqual(nouns, {"Tiraden", "Laufen", "Laufens"})

    def test_plain_list_keeps_words_of_letters(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "list")
            with open(path, "w", encoding="utf-8") as f:
                f.write("Haus\nz.B.\nKI-gest\u00fctzt\ngr\u00fc\u00dfen\n")
            self.assertEqual(wordlist.read_plain(path), ["Haus", "gr\u00fc\u00dfen"])


class NameOrForm(unittest.TestCase):
    def test_a_short_ending_after_the_headword_or_its_word(self):
        import mklexicon
        cases = [
            ("versuchungen", {"versuchung"}, True),
            ("universums", {"universum"}, True),
            # "Feldherrn" reached as the plural entry "feldherren" of
            # "Feldherr"
            ("feldherrn", {"feldherren", "feldherr"}, True),
            ("feldherrn", {"feldherren"}, False),
            # "Klaus" read as "klauen", "Adams" as "adamin"
            ("klaus", {"klauen"}, False),
            ("adams", {"adamin"}, False),
            ("universitaet", {"univers"}, False),
        ]
        for key, heads, want in cases:
            with self.subTest(key=key, heads=heads):
                self.assertEqual(mklexicon.inflected(key, heads), want)


class FinderFields(unittest.TestCase):
    """Number, person and verb form of a word, from the way the finder
    reached it and the data of the headword."""

    def test_cases(self):
        stem = "stem"
        cases = [
            # "hunde": the ending "e" of class "z" finds "hund"; nothing
            # says plural
            ((stem, "hund", "z", 1, "", "", "e", False), ("N", "M"), "hunde", (0, 3, 0)),
            # "frauen": a feminine noun in "en" is plural
            ((stem, "frau", "z", 12, "", "", "en", False), ("N", "F"), "frauen", (1, 3, 0)),
            # "hauser": the row of "er" with code 2 makes a noun plural
            ((stem, "haus", "a", 2, "1", "", "er", False), ("N", "U"), "hauser", (1, 3, 1)),
            # "gehe": the first "e" row leaves the person unset
            ((stem, "gehen", "z", 1, "", "en", "e", False), ("V", None), "gehe", (0, 0, 0)),
            ((stem, "gehen", "z", 10, "", "en", "e", False), ("V", None), "gehe", (0, 1, 0)),
            # "gehst", "geht", "machten"
            ((stem, "gehen", "z", 2, "", "en", "st", False), ("V", "s"), "gehst", (0, 2, 0)),
            ((stem, "gehen", "E", 20, "", "en", "t", False), ("V", "s"), "geht", (0, 3, 0)),
            ((stem, "machen", "Z", 1, "", "en", "ten", False), ("V", "h"), "machten", (1, 3, 1)),
            # "gemacht": the participle keeps its class and verb form
            ((stem, "machen", "E", 20, "", None, "t", True), ("V", "h"), "gemacht", (0, 0, 1)),
            # exact entries: the grammar decides; the infinitive in "en"
            # read through a list counts as plural
            (("exact", "gehe"), ("V", "1S"), "gehe", (0, 1, 0)),
            (("exact", "machen"), ("V", "h"), "machen", (1, 0, 0)),
            (("exact", "machen"), ("V", None), "machen", (0, 0, 0)),
            (("exact", "ging"), ("V", "3S<"), "ging", (0, 3, 1)),
        ]
        for trace, data, src, want in cases:
            with self.subTest(src=src, trace=trace, data=data):
                self.assertEqual(finder_fields.word_fields(trace, data, src).features(), want)

    def test_class_after_the_grammar(self):
        w = finder_fields.word_fields(("stem", "machen", "E", 20, "", None, "t", True), ("V", "h"), "gemacht")
        self.assertEqual(w.cls, "E")
        w = finder_fields.word_fields(("exact", "macht"), ("Z", "3S"), "macht")
        self.assertEqual((w.cls, w.person), ("Z", 0))   # a "Z" entry takes no person

    def test_noun_gender_of_a_noun_or_verb_leaves_the_verb_reading(self):
        for src, gram in (("macht", "3S"), ("stimmen", "h"), ("gingen", "3P<")):
            with self.subTest(src=src):
                plain = finder_fields.word_fields(("exact", src), ("Z", gram), src)
                gendered = finder_fields.word_fields(("exact", src), ("Z", gram + "F"), src)
                self.assertEqual((gendered.cls, gendered.features()), (plain.cls, plain.features()))
        self.assertEqual(finder_fields.read_block("3SF", "Z")[0] & 0x7, 0x2)


class CompoundFronts(unittest.TestCase):
    """Which fronts a compound's last part may follow, and which of several
    readings a compound takes."""

    def setUp(self):
        self.fronts = mklexicon.CompoundFronts(
            {"arbeit", "sommer", "nacht", "farbe", "kinder", "amt", "wer", "killer", "element", "elementar"},
            {"suchen", "warten", "wandern", "killen"})

    def test_fronts(self):
        cases = [
            ("Arbeit", 1), ("Arbeits", 2),          # a word, with a linking "s"
            ("Amts", 2),                            # a short word with one
            ("Kinder", 1),                          # a plural form
            ("Such", 2), ("Warte", 2), ("Wander", 2), ("Kille", 2),   # verb stems
            ("Farb", 2),                            # a noun without its "e"
            ("Einstandsk", 0), ("Kad", 0),          # a word's end no noun follows
            ("Ar", 0),                              # too short
        ]
        for front, kind in cases:
            with self.subTest(front=front):
                self.assertEqual(self.fronts.kind(front), kind)
        self.assertTrue(self.fronts("Sommernachts"))     # two parts
        self.assertFalse(self.fronts("Bewusstwer"))      # a second part of three letters

    def test_the_reading_a_compound_takes(self):
        index = {w.lower(): w for w in ("Oma", "Roma", "Sinn", "Schaft", "Zeit", "Typ")}
        cases = [
            # a front that is a word as typed before one by a row
            ("Killeroma", ("killerOma", "Oma")),
            # a known last part after a word, or after a word and a
            # linking element
            ("Elementarsinn", ("elementarSinn", "Sinn")),
            ("Arbeitszeit", ("arbeitsZeit", "Zeit")),
            # three letters after four
            ("Arbeittyp", ("arbeitTyp", "Typ")),
            # "-schaft" is no last part
            ("Arbeitschaft", None),
        ]
        for word, want in cases:
            with self.subTest(word=word):
                got = mklexicon.compound_noun(word, index, self.fronts)
                self.assertEqual((got[0].lower(), got[1]) if got else None,
                                 (want[0].lower(), want[1]) if want else None)


class NounOrVerbGrammar(unittest.TestCase):
    """The grammar a verb form that is also a noun is written with."""

    def test_the_noun_gender_joins_only_where_it_is_certain(self):
        R, m = mklexicon.Reading, mklexicon

        def verb(gram):
            return R("stelle", "V", gram, "stellen", m.PRIO_VERB + 0.5, "stellen", "V")

        def noun(gram, feat=None):
            return R("stelle", "N", gram, "stelle", m.PRIO_NOUN, "stelle", "N", feat=feat)

        cases = [
            # a singular of one gender: its letter joins the verb's
            ([verb("1S"), noun("F")], "1SF"),
            ([verb("1S"), noun("MS0", (0, None, None)), noun("M")], "1SM"),
            # a declined singular alone: it may be the plural too
            ([verb("1S"), noun("MS0\u00e4", (0, None, None))], "1S"),
            # before the semantic codes, which end the block
            ([verb("1S%A"), noun("U")], "1SU%A"),
            # a form that may be a plural, or a noun of several genders
            ([verb("1S"), noun("F"), noun("MP0", (1, None, None))], "1S"),
            ([verb("1S"), noun("Fm")], "1S"),
            ([verb("1S"), noun("F"), noun("M")], "1S"),
            # a verb form without grammar keeps none
            ([verb(""), noun("F")], ""),
        ]
        for rs, want in cases:
            with self.subTest(rs=[(r.cls, r.gram) for r in rs]):
                self.assertEqual(m.data_gram(rs), want)
                self.assertEqual(m.first_data(rs)[1], want or None)

    def test_an_adjective_or_infinitive_takes_its_nouns_gender_where_it_is_certain(self):
        R, m = mklexicon.Reading, mklexicon
        for key, genders in (("lahmen", {"U"}), ("schaben", {"U"}), ("laden", {"M"})):
            m.NOMINALISED[key] = genders
            self.addCleanup(m.NOMINALISED.pop, key)

        def verb(surface, gram="h"):
            return R(surface, "V", gram, surface, m.PRIO_VERB, surface, "V")

        cases = [
            # an adjective that is a noun too ("der Wert"), with no grammar
            # of its own
            ([R("wert", "A", "", "wert", m.PRIO_ADJ, "wert", "A"),
              R("wert", "N", "M", "wert", m.PRIO_NOUN, "wert", "N")], "M"),
            # an infinitive the noun lists give as a neuter, with the verb's
            # grammar; one without keeps none, as a list would change how
            # the finder reads the verb
            ([verb("lahmen")], "hU"),
            ([verb("lahmen", "")], ""),
            # one that is a declined adjective too ("einen Lahmen"), a noun
            # of another gender ("der Laden"), or a plural ("die Schaben")
            ([verb("lahmen"), R("lahmen", "A", "", "lahm", m.PRIO_ADJ + 0.5, "lahm", "A")], "h"),
            ([verb("laden")], "h"),
            ([verb("schaben"), R("schaben", "N", "P0", "schaben", m.PRIO_NOUN, "schaben", "N")], "h"),
        ]
        for rs, want in cases:
            with self.subTest(rs=[(r.surface, r.cls, r.gram) for r in rs]):
                self.assertEqual(m.data_gram(rs), want)


class GeneratorRules(unittest.TestCase):
    def test_noun_plurals(self):
        cases = [("haus", "U", "h\u00e4user"), ("kind", "U", "kinder"), ("jahr", "U", "jahre"),
                 ("auge", "U", "augen"), ("hund", "M", "hunde"), ("mann", "M", "m\u00e4nner"),
                 ("hirsch", "MP", "hirsch"), ("zeitung", "F", "zeitungen"),
                 ("lehrerin", "F", "lehrerinnen"), ("junge", "Mh", "jungen"),
                 ("kind", "UO", "kinder"), ("haus", "U0", "haus")]
        for text, codes, want in cases:
            with self.subTest(text=text, codes=codes):
                self.assertEqual(gener_model.noun_plural(text, codes), want)

    def test_plural_code_choice(self):
        self.assertEqual(gener_model.choose_plural_codes("frau", "frauen", "F"), "")
        self.assertEqual(gener_model.choose_plural_codes("junge", "jungen", "M"), "h")
        self.assertIsNone(gener_model.choose_plural_codes("mutter", "m\u00fctter", "F"))

    def test_verb_forms(self):
        cases = [("gehen", 1, 0, "gehe"), ("gehen", 2, 0, "gehst"), ("gehen", 3, 0, "geht"),
                 ("gehen", 3, 1, "gehen"), ("werfen", 3, 0, "wirft"), ("wandern", 2, 0, "wanderst"),
                 ("sammeln", 1, 0, "sammele"), ("finden", 3, 0, "findet"), ("arbeiten", 3, 0, "arbeitet")]
        for text, person, number, want in cases:
            with self.subTest(text=text, person=person, number=number):
                self.assertEqual(gener_model.verb_form(text, person, number), want)


class GeneratorTable(unittest.TestCase):
    """The model against the forms the generator's own tests check
    (tests/generator/data/forms.txt)."""

    def test_shared_forms(self):
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "generator", "data", "forms.txt")
        with open(path, encoding="ascii") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
        self.assertTrue(rows)
        text = gener_model._unescape
        for row in rows:
            with self.subTest(row=row):
                if row[0] == "V":
                    got = gener_model.verb_form(text(row[1]), int(row[2]), int(row[3]), int(row[4]))
                elif row[0] == "N":
                    got = gener_model.noun_plural(text(row[1]), row[2].replace("e", "\u044d"), int(row[3]))
                else:
                    got = gener_model.noun_genitive(text(row[1]), row[2].replace("e", "\u044d"))
                self.assertEqual(got, text(row[-1]))


if __name__ == "__main__":
    unittest.main()
