// The pattern language: matching models against a word array and its class
// picture, and applying replacements to a matched span.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "parser/rules.h"

namespace gorvan {
namespace {

// A sentence loaded into array 1 and picture 1 of a parser: one record per
// class letter, with optional source texts.
class Sentence {
public:
    Sentence(CParser& p, const std::string& classes, const std::vector<std::string>& texts = {}) : p_(p) {
        for (std::size_t i = 0; i < classes.size(); ++i) {
            words_.push_back(std::make_unique<in_word>());
            in_word* w = words_.back().get();
            w->cls = static_cast<std::uint8_t>(classes[i]);
            if (i < texts.size()) std::strncpy(w->src, texts[i].c_str(), sizeof w->src - 1);
            w->cur = w->tran;
        }
        load();
    }
    // Loads the records into the parser again, with their current classes.
    void load() {
        std::memset(picture_, 0, sizeof picture_);
        for (std::size_t i = 0; i < words_.size(); ++i) {
            p_.array1[i] = words_[i].get();
            picture_[i] = static_cast<char>(words_[i]->cls);
        }
        p_.array1[words_.size()] = nullptr;
        p_.picture1 = picture_;
        p_.count1 = static_cast<short>(words_.size());
    }
    in_word* operator[](std::size_t i) { return words_[i].get(); }
    std::string picture() const { return picture_; }
    short match(short start, const char* model) { return p_.MatchModel(start, model); }
    short apply(short first, short last, const char* model, const char* repl) {
        return p_.ApplyModel(first, last, model, repl);
    }

private:
    CParser& p_;
    std::vector<std::unique_ptr<in_word>> words_;
    char picture_[kParserPictureSize];
};

struct MatchCase {
    const char* what;
    const char* classes;
    std::vector<std::string> texts;
    const char* model;
    short start;
    short end;
};

const MatchCase kMatchCases[] = {
    // Gaps: zero or more entries up to the first occurrence of the anchor.
    {"gap of two", "*PAAN*", {}, "[PTOS]<A>[ZN]", 1, 4},
    {"empty gap", "*PN*", {}, "[PTOS]<A>[ZN]", 1, 2},
    {"gap holding a foreign class", "*PVN*", {}, "[PTOS]<A>[ZN]", 1, 0},
    {"class run anchor", "*NDDZT*", {}, "N<D>ZT", 1, 5},
    {"run anchor is the whole literal run", "*NDZXZT*", {}, "N<DZX>ZT", 1, 6},
    {"run anchor after a partial run", "*NZAZT*", {}, "N<$>ZT", 1, 5},
    {"run anchor running into the frame", "*NAZ*", {}, "N<$>Z*", 1, 4},
    {"run anchor past the end", "*NAZ*", {}, "N<$>Z*D", 1, 0},
    {"first occurrence only, no backtracking", "*PANXANV*", {}, "P<$>N[V]", 1, 0},
    {"first occurrence that holds", "*PAANV*", {}, "P<$>N[V]", 1, 5},
    {"anchor not found", "*PAA*", {}, "P<A>N", 1, 0},
    {"gap at the end is empty", "*PN*", {}, "PN<A>", 1, 2},
    {"empty class list accepts any classes", "*PVXN*", {}, "P<>N", 1, 4},
    {"dollar gap accepts any classes", "*PVXN*", {}, "P<$>N", 1, 4},
    {"negated gap with one entry", "*C,A,*", {}, "C,~<,>,", 1, 4},
    {"negated gap may not be empty", "*C,,*", {}, "C,~<,>,", 1, 0},
    {"negated gap rejects its classes", "*BAN*", {}, "B~<A>N", 1, 0},
    {"negated gap accepts other classes", "*BDN*", {}, "B~<A>N", 1, 3},
    {"set anchor", "*PDDZ*", {}, "P<D>[NZ]", 1, 4},
    {"word anchor", "*PDX*", {"", "", "", "Haus"}, "P<D>`haus`", 1, 3},
    {"word anchor not found", "*PDX*", {"", "", "", "Hof"}, "P<D>`haus`", 1, 0},
    {"gap class N group", "*P\"AN*", {}, "P<_N>V", 1, 0},
    {"gap N group expansion", "*P\"A(V*", {}, "P<_N>V", 1, 5},
    // Sets.
    {"set", "*AN*", {}, "A[NZ]", 1, 2},
    {"set only dollar matches the frame", "*A*", {}, "[$]", 0, 0},
    {"set only dollar matches any entry", "*A*", {}, "*[$]", 0, 1},
    {"dollar in a longer set is a class", "*PA*", {}, "P[IHh$]", 1, 0},
    {"dollar in a longer set matches dollar", "*P$*", {}, "P[IHh$]", 1, 2},
    {"set of angle brackets", "*>*", {}, "*[><]", 0, 1},
    {"blank set matches a blanked entry", "*A N*", {}, "A[ ]N", 1, 3},
    {"negated set", "*AB*", {}, "A~[CD]", 1, 2},
    {"negated set rejects", "*AC*", {}, "A~[CD]", 1, 0},
    {"negated set accepts the frame", "*A*", {}, "A~[CD]", 1, 2},
    {"N group in a set", "*T'*", {}, "T[_N]", 1, 2},
    {"set left open at the end", "*V.*", {"", "herein"}, "`herein`[*,.}", 1, 2},
    {"set left open rejects", "*VA*", {"", "herein"}, "`herein`[*,.}", 1, 0},
    {"empty set matches no entry", "*AB*", {}, "A[]", 1, 0},
    {"negated empty set matches any entry", "*AB*", {}, "A~[]", 1, 2},
    // Word and label tests.
    {"word test ignores ASCII case", "*N*", {"", "Haus"}, "`hAUS`", 1, 1},
    {"word test keeps other bytes",
     "*N*",
     {"",
      "\x9A"
      "ber"},
     "`\x81"
     "ber`",
     1,
     0},
    {"word test exact high bytes",
     "*N*",
     {"",
      "\x81"
      "ber"},
     "`\x81"
     "ber`",
     1,
     1},
    {"negated word test", "*N*", {"", "Haus"}, "~`hof`", 1, 1},
    {"unterminated word test", "*N*", {"", "Haus"}, "`haus", 1, 0},
    {"unterminated label test", "*N*", {}, "!abc", 1, 0},
    {"unterminated gap", "*NA*", {}, "N<A", 1, 0},
    // Plain classes, frames and ends.
    {"class letters", "*TAN*", {}, "TAN", 1, 3},
    {"match ending at entry 0 reads as none", "*A*", {}, "*", 0, 0},
    {"model past the array", "*A*", {}, "A**", 1, 0},
    {"model consuming nothing", "*A*", {}, "<>", 1, 0},
    {"negative start", "*A*", {}, "A", -1, 0},
};

TEST(Matcher, Cases) {
    for (const auto& c : kMatchCases) {
        CParser p;
        Sentence s(p, c.classes, c.texts);
        EXPECT_EQ(s.match(c.start, c.model), c.end) << c.what << ": " << c.model;
    }
}

TEST(Matcher, ClassRunAnchorEndsAtTheNextDelimiter) {
    const struct {
        const char* model;
        short end;
    } cases[] = {
        {"P<A>N`haus`", 4}, {"P<A>N~[V]", 4}, {"P<A>N!abc!", 0}, {"P<A>N[?]", 4}, {"P<A>N<>`haus`", 4},
    };
    for (const auto& c : cases) {
        CParser p;
        Sentence s(p, "*PAN?*", {"", "", "", "", "Haus"});
        EXPECT_EQ(s.match(1, c.model), c.end) << c.model;
    }
    // A run longer than any picture is refused, not copied.
    CParser p;
    Sentence s(p, "*PAN*");
    const std::string model = "P<A>" + std::string(600, 'N');
    EXPECT_EQ(s.match(1, model.c_str()), 0);
}

TEST(Matcher, HeadwordMatchesExactly) {
    CParser p;
    Sentence s(p, "*V*", {"", "ging"});
    char head[] = "gehen";
    s[1]->headword = head;
    EXPECT_EQ(s.match(1, "`gehen`"), 1);
    EXPECT_EQ(s.match(1, "`GEHEN`"), 0);  // only the source text ignores case
    EXPECT_EQ(s.match(1, "`ging`"), 1);
}

TEST(Matcher, LabelTest) {
    CParser p;
    Sentence s(p, "*N*");
    std::strcpy(s[1]->tran, "(MED) Arzt");
    EXPECT_EQ(s.match(1, "!MED!"), 1);
    EXPECT_EQ(s.match(1, "!ME!"), 0);  // the label must be followed by ")"
    std::strcpy(s[1]->tran, "Arzt MED");
    EXPECT_EQ(s.match(1, "!MED!"), 0);
    s[1]->cur = nullptr;
    EXPECT_EQ(s.match(1, "!MED!"), 0);
}

TEST(Matcher, NounTest) {
    CParser p;
    Sentence s(p, "*NNA*");
    s[1]->ga.w[4] = 0x400;
    s[2]->gb.w[4] = 0x400;
    s[3]->ga.w[4] = 0x400;  // not of class N
    EXPECT_EQ(s.match(1, "@"), 1);
    EXPECT_EQ(s.match(2, "@"), 2);
    EXPECT_EQ(s.match(3, "@"), 0);
    EXPECT_EQ(s.match(3, "~@"), 3);
    s[1]->ga.w[4] = 0;
    EXPECT_EQ(s.match(1, "@"), 0);
}

TEST(Matcher, SetAlternatives) {
    CParser p;
    Sentence s(p, "*NN*", {"", "Haus", "Hof"});
    std::strcpy(s[2]->tran, "(AGR) farm");
    EXPECT_EQ(s.match(1, "[N`haus`,]"), 1);
    EXPECT_EQ(s.match(1, "[V`haus`,]"), 0);
    EXPECT_EQ(s.match(2, "[N`haus`,`hof`,]"), 2);
    EXPECT_EQ(s.match(2, "[N!AGR!,]"), 2);
    EXPECT_EQ(s.match(1, "[N!AGR!,]"), 0);
    EXPECT_EQ(s.match(1, "[$`haus`,]N"), 2);  // any class, the words decide
    EXPECT_EQ(s.match(1, "[`haus`,]N"), 0);   // no class at all
    EXPECT_EQ(s.match(1, "~[N`hof`,]N"), 2);
    EXPECT_EQ(s.match(1, "[N`haus"), 0);   // alternative left open
    EXPECT_EQ(s.match(1, "[N`haus`"), 1);  // set left open
    // The separator is skipped unseen; a missing "]" leaves the set closed.
    EXPECT_EQ(s.match(1, "[N`haus`]N"), 2);
}

TEST(Matcher, AlternativeLimits) {
    CParser p;
    Sentence s(p, "*N*", {"", "k"});
    std::string ten = "[N";
    for (char c = 'a'; c <= 'j'; ++c) ten += std::string("`") + c + "`,";
    EXPECT_EQ(s.match(1, (ten + "]").c_str()), 0);  // none of a..j
    std::string with_k = "[N`k`,";
    for (char c = 'a'; c <= 'i'; ++c) with_k += std::string("`") + c + "`,";
    EXPECT_EQ(s.match(1, (with_k + "]").c_str()), 1);  // ten alternatives
    // An eleventh alternative rejects the model instead of overrunning.
    EXPECT_EQ(s.match(1, (with_k + "`l`,]").c_str()), 0);
    // So does one longer than 39 bytes.
    EXPECT_EQ(s.match(1, ("[N`k`,`" + std::string(39, 'x') + "`,]").c_str()), 1);
    EXPECT_EQ(s.match(1, ("[N`k`,`" + std::string(40, 'x') + "`,]").c_str()), 0);
    // A label is stored with ")" appended, so 38 bytes is its limit.
    EXPECT_EQ(s.match(1, ("[N`k`,!" + std::string(39, 'x') + "!,]").c_str()), 0);
}

TEST(Matcher, GapAlternatives) {
    CParser p;
    Sentence s(p, "*PDDN*", {"", "", "sehr", "nicht", ""});
    EXPECT_EQ(s.match(1, "P<D`nicht`,>N"), 4);  // a word of the gap is one of them
    EXPECT_EQ(s.match(1, "P<D`kaum`,>N"), 0);
    EXPECT_EQ(s.match(1, "P~<A`nicht`,>N"), 0);  // negated: no word may be one
    EXPECT_EQ(s.match(1, "P~<A`kaum`,>N"), 4);
    EXPECT_EQ(s.match(1, "P<$`kaum`,>N"), 4);  // "$": alternatives not looked at
}

TEST(Matcher, GroupedArrayTestsGroupNoun) {
    CParser p;
    Sentence s(p, "*WV*", {"", "die", "geht"});
    in_word noun{};
    std::strcpy(noun.src, "Frau");
    noun.cls = 'N';
    s[1]->group_noun = &noun;
    EXPECT_EQ(s.match(1, "`frau`"), 1);  // the word of a head is its noun
    EXPECT_EQ(s.match(1, "`die`"), 0);
    EXPECT_EQ(s.match(1, "W"), 1);  // a class test reads the head's own byte
    EXPECT_EQ(s.match(1, "N"), 0);
}

TEST(Matcher, StopsAtNullEntry) {
    CParser p;
    Sentence s(p, "*AN*");
    p.array1[2] = nullptr;  // as past the 512th entry of a long sentence
    EXPECT_EQ(s.match(1, "AN"), 0);
    EXPECT_EQ(s.match(1, "A<$>N"), 0);
}

TEST(Matcher, OtherArrays) {
    CParser p;
    Sentence s(p, "*AN*");
    std::vector<in_word> w(3);
    in_word* arr[4] = {&w[0], &w[1], &w[2], nullptr};
    char pic[] = "*V*";
    EXPECT_EQ(p.MatchModelAt(arr, pic, 1, 3, "V"), 1);
    EXPECT_EQ(p.MatchModelAt(arr, pic, 1, 3, "A"), 0);
    p.array2[0] = &w[0];
    p.array2[1] = &w[1];
    p.array2[2] = &w[2];
    p.picture2 = pic;
    p.count2 = 3;
    EXPECT_EQ(p.MatchModel2(1, "V*"), 2);
    EXPECT_EQ(p.MatchModel(1, "AN"), 2);
}

TEST(SetTests, AllAndAny) {
    CParser p;
    EXPECT_EQ(p.AllInSet("ABC", "CA"), 1);
    EXPECT_EQ(p.AllInSet("ABC", "CAD"), 0);
    EXPECT_EQ(p.AllInSet("ABC", ""), 1);
    EXPECT_EQ(p.AnyInSet("ABC", "XYB"), 1);
    EXPECT_EQ(p.AnyInSet("ABC", "XY"), 0);
    EXPECT_EQ(p.AnyInSet("ABC", ""), 0);
}

TEST(WordTests, TextLetterIsCyrillic) {
    CParser p;
    EXPECT_EQ(p.IsTextLetter("\xA0"
                             "bc"),
              1);  // code page 866 letter
    EXPECT_EQ(p.IsTextLetter("D"), 0);
    EXPECT_EQ(p.IsTextLetter(""), 0);
}

TEST(WordTests, MatchFeatureUsesArrayOne) {
    CParser p;
    Sentence s(p, "*NN*", {"", "Haus", "Hof"});
    char alts[kMaxAlternatives][kMaxAltLen + 1] = {"hof", "MED)"};
    EXPECT_EQ(p.MatchFeature(1, alts, 2), 0);
    EXPECT_EQ(p.MatchFeature(2, alts, 2), 1);
    std::strcpy(s[1]->tran, "(MED) x");
    EXPECT_EQ(p.MatchFeature(1, alts, 2), 1);
    EXPECT_EQ(p.MatchFeatureAt(1, 2, alts, 1), 1);
    EXPECT_EQ(p.MatchFeatureAt(1, 1, alts, 1), 0);
}

// Replacements.

struct ApplyCase {
    const char* what;
    const char* classes;
    const char* model;
    short first, last;
    const char* replacement;
    const char* picture_after;
    short changed;
};

const ApplyCase kApplyCases[] = {
    {"run anchor, replacement ends first", "*NDDZT*", "N<D>ZT", 1, 5, "@$V", "*NDDVT*", 0},
    {"set anchor takes the next byte", "*ADDZ*", "A<D>[NZ]", 1, 4, "@$V", "*ADDV*", 0},
    {"word anchor takes the next byte", "*ADX*", "A<D>`x`", 1, 3, "@$N", "*ADN*", 0},
    {"empty gap", "*AZ*", "A<D>[NZ]", 1, 2, "@$V", "*AV*", 0},
    {"run path over the run", "*XKDY_E*", "X<KD>Y_E", 1, 6, " $  V", "* KD  V*", 1},
    {"two gaps", "*XK_DE*", "X<KDd>_<dDK>E", 1, 5, " $ $V", "* K DV*", 1},
    {"keep and class", "*TAN*", "TAN", 1, 3, ".@V", "*TAV*", 0},
    {"blank", "*TAN*", "TAN", 1, 3, "  ", "*  N*", 1},
    {"stops at last", "*TAN*", "TA", 1, 2, "XYZ", "*XYN*", 0},
    {"null replacement", "*TAN*", "TAN", 1, 3, nullptr, "*TAN*", 0},
    {"gap after a set holding \"<\"", "*>AAN*", "[<>]<A>N", 1, 4, "@$V", "*>AAV*", 0},
    {"dollar with no gap left stops", "*TAN*", "TAN", 1, 3, "$V", "*TAN*", 0},
};

TEST(Replacer, Cases) {
    for (const auto& c : kApplyCases) {
        CParser p;
        Sentence s(p, c.classes, {"", "", "", "x"});
        ASSERT_EQ(s.match(c.first, c.model), c.last) << c.what;
        p.changed = 7;
        EXPECT_EQ(s.apply(c.first, c.last, c.model, c.replacement), c.changed) << c.what;
        EXPECT_EQ(p.changed, c.changed) << c.what;
        EXPECT_EQ(s.picture(), c.picture_after) << c.what;
        // The records agree with the picture.
        const std::string pic = s.picture();
        for (std::size_t i = 0; i < pic.size(); ++i)
            EXPECT_EQ(s[i]->cls, static_cast<std::uint8_t>(pic[i])) << c.what << " entry " << i;
    }
}

TEST(Replacer, ChangedFlagIsPerApplication) {
    CParser p;
    Sentence s(p, "*TANTAN*");
    EXPECT_EQ(s.apply(1, 3, "TAN", " "), 1);
    EXPECT_EQ(s.apply(4, 6, "TAN", "@@V"), 0);  // an earlier blank does not count
    EXPECT_EQ(p.changed, 0);
}

TEST(Replacer, ClassBookkeeping) {
    CParser p;
    Sentence s(p, "*AB*");
    s[2]->saved_cls = 'G';  // a group head
    s.apply(1, 2, "AB", "NV");
    EXPECT_EQ(s[1]->cls, 'N');
    EXPECT_EQ(s[1]->tran_cls, 'A');  // the replaced class
    EXPECT_EQ(s[1]->saved_cls, 0);
    EXPECT_EQ(s[2]->cls, 'V');
    EXPECT_EQ(s[2]->tran_cls, 'G');  // the head's saved class
    EXPECT_EQ(s[2]->saved_cls, 'V');
    EXPECT_EQ(s.picture(), "*NV*");
}

TEST(Replacer, ClassAndText) {
    CParser p;
    Sentence s(p, "*L?Z*");
    std::strcpy(s[2]->tran, "was");
    EXPECT_EQ(s.apply(2, 2, "?", "`what`"), 0);
    EXPECT_EQ(s[2]->cls, 'w');
    EXPECT_EQ(s[2]->tran_cls, '?');
    EXPECT_STREQ(s[2]->cur, "hat");
    EXPECT_EQ(s.picture(), "*LwZ*");

    s.apply(1, 3, "L?Z", "@`D\xA4\xAB_`.");
    EXPECT_EQ(s.picture(), "*LDZ*");
    EXPECT_STREQ(s[2]->cur, "\xA4\xAB_");

    s.apply(3, 3, "Z", "`?neu`");  // "?" keeps the class
    EXPECT_EQ(s[3]->cls, 'Z');
    EXPECT_STREQ(s[3]->cur, "neu");
    s.apply(3, 3, "Z", "`@alt`");
    EXPECT_STREQ(s[3]->cur, "alt");
    s.apply(3, 3, "Z", "`\xA0\xA1`");  // a Cyrillic letter starts the text
    EXPECT_EQ(s[3]->cls, 'Z');
    EXPECT_STREQ(s[3]->cur, "\xA0\xA1");
    EXPECT_EQ(s.picture(), "*LDZ*");

    // The text is cut at 80 bytes; an unclosed text runs to the end.
    const std::string long_text = "`?" + std::string(100, 'y');
    s.apply(1, 1, "L", long_text.c_str());
    EXPECT_EQ(std::string(s[1]->cur), std::string(80, 'y'));
}

TEST(Replacer, ClassAndTextOnGroupNoun) {
    CParser p;
    Sentence s(p, "*W*");
    in_word noun{};
    noun.cls = 'N';
    noun.cur = noun.tran;
    s[1]->group_noun = &noun;
    s.apply(1, 1, "W", "`Xtext`");
    EXPECT_EQ(noun.cls, 'X');
    EXPECT_STREQ(noun.cur, "text");
    EXPECT_EQ(s[1]->cls, 'W');  // the head record keeps its class
    EXPECT_EQ(s.picture(), "*X*");
}

// A parser whose hooks record what the replacer calls.
class RecordingParser : public CDeGroupParser {
public:
    void SetClassAt(short index, const char* cls) override {
        log += "at" + std::to_string(index) + cls[0] + ' ';
        CDeGroupParser::SetClassAt(index, cls);
    }
    void OnClassSet(short index, const char* cls) override {
        log += "on" + std::to_string(index) + cls[0] + ' ';
        CDeGroupParser::OnClassSet(index, cls);
    }
    void SetClass(short index, const char* cls) override {
        log += "set" + std::to_string(index) + cls[0] + ' ';
        CDeGroupParser::SetClass(index, cls);
    }
    std::string log;
};

TEST(Replacer, MainPathAndRunPathHooks) {
    RecordingParser p;
    Sentence s(p, "*ADZT*");
    s.apply(1, 4, "A<D>ZT", "@$V ");
    // Main path: the hook before "@"; run path: SetClassAt, no hook.
    EXPECT_EQ(p.log, "on1@ at3V at4  ");
    EXPECT_EQ(p.changed, 1);

    p.log.clear();
    Sentence t(p, "*AB*");
    t.apply(1, 2, "AB", ". ");
    EXPECT_EQ(p.log, "on2  set2  ");
}

TEST(GermanHooks, MainPathVersusRunPath) {
    // Main path: OnClassSet resets the verb form of a "u" word.
    {
        CDeGroupParser p;
        Sentence s(p, "*AZ*");
        s[2]->tran_cls = 'u';
        s[2]->verb_form = 3;
        s.apply(1, 2, "AZ", "@V");
        EXPECT_EQ(s[2]->verb_form, 0);
    }
    // Run path: SetClassAt does not.
    {
        CDeGroupParser p;
        Sentence s(p, "*ADZ*");
        s[3]->tran_cls = 'u';
        s[3]->verb_form = 3;
        s.apply(1, 3, "A<D>Z", "@$V");
        EXPECT_EQ(s[3]->cls, 'V');
        EXPECT_EQ(s[3]->verb_form, 3);
    }
    // Run path: a saved class "Z" makes the number singular ...
    {
        CDeGroupParser p;
        Sentence s(p, "*ADZ*");
        s[3]->saved_cls = 'Z';
        s[3]->number = 1;
        s.apply(1, 3, "A<D>Z", "@$V");
        EXPECT_EQ(s[3]->number, 0);
        EXPECT_EQ(s[3]->saved_cls, 'V');
    }
    // ... the main path does not look at the saved class.
    {
        CDeGroupParser p;
        Sentence s(p, "*AZ*");
        s[2]->saved_cls = 'Z';
        s[2]->number = 1;
        s.apply(1, 2, "AZ", "@V");
        EXPECT_EQ(s[2]->number, 1);
    }
    // A "z" word becomes singular on both paths.
    for (const char* repl : {"@V", "@$V"}) {
        CDeGroupParser p;
        Sentence s(p, "*AZ*");
        s[2]->tran_cls = 'z';
        s[2]->number = 1;
        s.apply(1, 2, repl[1] == '$' ? "A<>Z" : "AZ", repl);
        EXPECT_EQ(s[2]->number, 0) << repl;
    }
}

TEST(GermanHooks, OnClassSetOnlyForV) {
    CDeGroupParser p;
    Sentence s(p, "*Z*");
    s[1]->tran_cls = 'u';
    s[1]->verb_form = 2;
    s[1]->ga.w[2] = 0x800;
    p.OnClassSet(1, "V");
    EXPECT_EQ(s[1]->verb_form, 2);  // bit 0x800 set
    s[1]->ga.w[2] = 0;
    p.OnClassSet(1, "N");
    EXPECT_EQ(s[1]->verb_form, 2);
    p.OnClassSet(1, "V");
    EXPECT_EQ(s[1]->verb_form, 0);
    p.OnClassSet(600, "V");  // out of range: nothing
    p.SetClassAt(-1, "V");
}

TEST(GermanHooks, NormalizeWord) {
    CDeGroupParser p;
    in_word n{};
    n.cls = 'N';
    n.tran_cls = 'z';
    n.ga.w[1] = 0x02000001u;
    n.ga.w[2] = 0x4001u;
    n.ga.w[3] = 0x20400001u;
    n.ga.w[4] = 0x9u;
    p.NormalizeWord(&n);
    EXPECT_EQ(n.ga.w[1], 1u);
    EXPECT_EQ(n.ga.w[2], 1u);
    EXPECT_EQ(n.ga.w[3], 1u);
    EXPECT_EQ(n.ga.w[4], 1u);

    in_word g{};
    g.cls = 'E';
    g.tran_cls = 'V';
    p.NormalizeWord(&g);
    EXPECT_EQ(g.tran_cls, 'E');

    in_word v{};
    v.cls = 'V';
    v.tran_cls = 'u';
    p.NormalizeWord(&v);
    EXPECT_EQ(v.tran_cls, 'V');
    EXPECT_EQ(v.saved_cls, 'V');

    in_word s{};
    s.cls = 'S';
    s.saved_cls = 'T';
    p.NormalizeWord(&s);
    EXPECT_EQ(s.saved_cls, 'S');

    in_word a{};
    a.cls = 'A';
    a.tran_cls = 'Z';
    p.NormalizeWord(&a);
    EXPECT_EQ(a.tran_cls, 'Z');
    EXPECT_EQ(a.saved_cls, 0);

    // Each change where it is the only one due: the loaders pass a record
    // by when none is.
    struct Alone {
        const char* what;
        std::uint8_t cls, tran_cls, saved_cls;
        int bits_word;
        std::uint32_t bit;
        std::uint8_t want_tran, want_saved;
    };
    const Alone alone[] = {
        {"rule verb already saved", 'V', 'u', 'V', 0, 0, 'V', 'V'},
        {"noun, last grammar bit", 'N', 'Z', 0, 4, 0x8u, 'Z', 0},
        {"noun of a plural verb, one bit", 'N', 'z', 0, 3, 0x00400000u, 'z', 0},
        {"noun, no bit left", 'N', 'Z', 0, 0, 0, 'Z', 0},
        {"participle read as a verb", 'E', 'V', 0, 0, 0, 'E', 0},
        {"undecided read as noun or verb", 'G', 'Z', 0, 0, 0, 'G', 0},
        {"verb already saved", 'V', 'V', 'V', 0, 0, 'V', 'V'},
    };
    for (const Alone& c : alone) {
        SCOPED_TRACE(c.what);
        in_word w{};
        w.cls = c.cls;
        w.tran_cls = c.tran_cls;
        w.saved_cls = c.saved_cls;
        w.ga.w[c.bits_word] = c.bit | 0x1u;
        p.NormalizeWord(&w);
        EXPECT_EQ(w.tran_cls, c.want_tran);
        EXPECT_EQ(w.saved_cls, c.want_saved);
        EXPECT_EQ(w.ga.w[c.bits_word], 0x1u);
    }

    CParser base;
    in_word b{};
    b.cls = 'V';
    b.tran_cls = 'u';
    base.NormalizeWord(&b);
    EXPECT_EQ(b.tran_cls, 'u');
}

}  // namespace
}  // namespace gorvan

namespace gorvan {
namespace {

// A sentence that a model describes: for each element one entry that meets
// it (an entry of class 0x01 for a negated element), nothing for a plain
// gap, and the gap's anchor after it.
struct Built {
    std::string classes = "*";
    std::vector<std::string> texts = {""};
    std::vector<std::string> labels = {""};
    std::vector<bool> nouns = {false};
    void add(char c, const std::string& text = "", const std::string& label = "", bool noun = false) {
        classes += c;
        texts.push_back(text);
        labels.push_back(label);
        nouns.push_back(noun);
    }
};

char first_class(const std::string& set) {
    if (set.empty() || set == "$") return 'A';
    if (set[0] == '_' && set.size() > 1 && set[1] == 'N') return 'T';
    return set[0];
}

bool build_from_model(const char* m, Built& b) {
    while (*m) {
        bool neg = false;
        if (*m == '~') {
            neg = true;
            ++m;
        }
        const char c = *m;
        if (c == '[') {
            const char* end = std::strchr(m, ']');
            std::string set = end ? std::string(m + 1, end) : std::string(m + 1);
            m = end ? end + 1 : m + std::strlen(m);
            b.add(neg ? '\x01' : first_class(set));
        } else if (c == '`' || c == '!') {
            const char* end = std::strchr(m + 1, c);
            if (!end) return false;
            std::string text(m + 1, end);
            m = end + 1;
            if (neg)
                b.add('\x01');
            else if (c == '`')
                b.add('A', text);
            else
                b.add('A', "", text + ")");
        } else if (c == '@') {
            ++m;
            if (neg)
                b.add('\x01');
            else
                b.add('N', "", "", true);
        } else if (c == '<') {
            const char* close = std::strchr(m, '>');
            if (!close) return false;
            if (neg) b.add('\x01');
            m = close + 1;
            if (*m == '[') {
                const char* end = std::strchr(m, ']');
                std::string set = end ? std::string(m + 1, end) : std::string(m + 1);
                m = end ? end + 1 : m + std::strlen(m);
                b.add(set.empty() ? 'A' : set[0]);
            } else if (*m == '`' || *m == '!') {
                const char q = *m;
                const char* end = std::strchr(m + 1, q);
                if (!end) return false;
                std::string text(m + 1, end);
                m = end + 1;
                if (q == '`')
                    b.add('A', text);
                else
                    b.add('A', "", text + ")");
            } else {
                while (*m && !std::strchr(model_delimiters, *m)) b.add(*m++);
            }
        } else {
            b.add(neg ? '\x01' : c);
            ++m;
        }
    }
    b.add('*');
    return true;
}

// Every built-in rule matches the sentence its own model describes, from
// entry 1 to the entry before the closing frame, and its replacement keeps
// records and picture in step there (run under the sanitizers too).
TEST(BuiltInRules, EachMatchesItsOwnSentence) {
    const parse_rule* tables[] = {wordclass_rules, wordclass_rules2,   wordclass_group_rules,
                                  phrase_rules,    phrase_group_rules, phrase_rules2,
                                  final_rules,     final_group_rules};
    int rules = 0;
    for (const parse_rule* t : tables) {
        for (const parse_rule* r = t; r->model; ++r, ++rules) {
            Built b;
            ASSERT_TRUE(build_from_model(r->model, b)) << r->model;
            CDeGroupParser p;
            Sentence s(p, b.classes, b.texts);
            for (std::size_t i = 0; i < b.classes.size(); ++i) {
                std::strncpy(s[i]->tran, b.labels[i].c_str(), sizeof s[i]->tran - 1);
                if (b.nouns[i]) s[i]->ga.w[4] = 0x400;
            }
            const short last = static_cast<short>(b.classes.size() - 2);
            ASSERT_EQ(p.MatchModel(1, r->model), last) << r->model;
            p.ApplyModel(1, last, r->model, r->replacement);
            const std::string pic = s.picture();
            ASSERT_EQ(pic.size(), b.classes.size()) << r->model;
            for (std::size_t i = 0; i < pic.size(); ++i)
                ASSERT_EQ(s[i]->cls, static_cast<std::uint8_t>(pic[i])) << r->model;
        }
    }
    EXPECT_EQ(rules, 1730);
}

}  // namespace
}  // namespace gorvan
