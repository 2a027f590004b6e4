// The parser's rule tables: counts, operation counts and byte-exact spot
// checks of the first and last rule of every table and of every line whose
// notation is out of the ordinary (code-span models and replacements,
// replacements with edge blanks, sets left open, class-and-text replacements,
// duplicate models, bytes above 0x7F).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "parser/corrections.h"
#include "parser/rules.h"

namespace gorvan {
namespace {

struct TableCount {
    const char* name;
    const parse_rule* table;
    int rules;
    int with_op;
};

const TableCount kTables[] = {
    {"wordclass_rules", wordclass_rules, 814, 129},
    {"wordclass_rules2", wordclass_rules2, 218, 106},
    {"wordclass_group_rules", wordclass_group_rules, 99, 55},
    {"phrase_rules", phrase_rules, 135, 80},
    {"question_rules", question_rules, 0, 0},
    {"phrase_group_rules", phrase_group_rules, 194, 109},
    {"phrase_rules2", phrase_rules2, 111, 58},
    {"final_rules", final_rules, 36, 33},
    {"final_group_rules", final_group_rules, 123, 107},
};

TEST(RuleTables, CountsAndOperations) {
    int total = 0;
    for (const auto& t : kTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(rule_count(t.table), t.rules);
        int with_op = 0;
        for (int i = 0; i < t.rules; ++i) {
            ASSERT_NE(t.table[i].model, nullptr);
            EXPECT_GT(std::strlen(t.table[i].model), 0u);
            if (t.table[i].op != 0) ++with_op;
        }
        EXPECT_EQ(with_op, t.with_op);
        // The end record carries nothing.
        EXPECT_EQ(t.table[t.rules].model, nullptr);
        EXPECT_EQ(t.table[t.rules].replacement, nullptr);
        EXPECT_EQ(t.table[t.rules].op, 0);
        total += t.rules;
    }
    EXPECT_EQ(total, 1730);
}

TEST(RuleTables, OperationRanges) {
    struct Range {
        const parse_rule* table;
        int lowest, highest, distinct;
    };
    const Range ranges[] = {
        {wordclass_rules, 2, 162, 102}, {wordclass_rules2, 1, 122, 86},  {wordclass_group_rules, 1, 77, 39},
        {phrase_rules, 1, 83, 71},      {phrase_group_rules, 1, 73, 67}, {phrase_rules2, 1, 67, 49},
        {final_rules, 3, 45, 33},       {final_group_rules, 1, 95, 78},
    };
    for (const auto& r : ranges) {
        std::set<int> ops;
        for (const parse_rule* p = r.table; p->model; ++p)
            if (p->op) ops.insert(p->op);
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(*ops.begin(), r.lowest);
        EXPECT_EQ(*ops.rbegin(), r.highest);
        EXPECT_EQ(static_cast<int>(ops.size()), r.distinct);
    }
}

struct Spot {
    const parse_rule* table;
    int number;  // its number in the data file
    const char* model;
    const char* replacement;
    int op;
};

const Spot kSpots[] = {
    // 1. "`o`~[-*]" → ";"
    {wordclass_rules, 1, "`o`~[-*]", ";", 0},
    // 794. "NCR[ÆT]" → "@&"
    {wordclass_rules, 794, "NCR[\x92T]", "@&", 0},
    // 89. `x<C,KkdD'">Z` → "@$V"
    {wordclass_rules, 89, "x<C,KkdD'\">Z", "@$V", 0},
    // 90. ``x<C,KkdD'">`be`G`` → " $ V", op 115
    {wordclass_rules, 90, "x<C,KkdD'\">`be`G", " $ V", 115},
    // 93. `X<KkdD'">G` → op 118
    {wordclass_rules, 93, "X<KkdD'\">G", nullptr, 118},
    // 248. ``,`bitte`[,"]`` → "@D"
    {wordclass_rules, 248, ",`bitte`[,\"]", "@D", 0},
    // 319. `[XYxU]<KkdD,'"RSMÆT'AONPw>e` → "@$E"
    {wordclass_rules, 319, "[XYxU]<KkdD,'\"RSM\x92T'AONPw>e", "@$E", 0},
    // 478. `` `wenn`<KkdD?'"RST'AONPw,>`so` `` → "J$Q"
    {wordclass_rules, 478, "`wenn`<KkdD?'\"RST'AONPw,>`so`", "J$Q", 0},
    // 624. `N~[w'"]` → op 90
    {wordclass_rules, 624, "N~[w'\"]", nullptr, 90},
    // 627. `T<A">V` → op 99
    {wordclass_rules, 627, "T<A\">V", nullptr, 99},
    // 644. "'<$>'" → `"$"`
    {wordclass_rules, 644, "'<$>'", "\"$\"", 0},
    // 693. ``["']`a`["']`` → ".#", op 61
    {wordclass_rules, 693, "[\"']`a`[\"']", ".#", 61},
    // 702. `H"[ZNC]` → "Aw"
    {wordclass_rules, 702, "H\"[ZNC]", "Aw", 0},
    // 704. `"<$>,"E` → "|$|="
    {wordclass_rules, 704, "\"<$>,\"E", "|$|=", 0},
    // 705. `"<$>",E` → "|$|="
    {wordclass_rules, 705, "\"<$>\",E", "|$|=", 0},
    // 706. `,"E` → "|="
    {wordclass_rules, 706, ",\"E", "|=", 0},
    // 732. ``"`kein`"`` → "@K"
    {wordclass_rules, 732, "\"`kein`\"", "@K", 0},
    // 733. ``"`keine`"`` → "@K"
    {wordclass_rules, 733, "\"`keine`\"", "@K", 0},
    // 734. ``"`nein`"`` → "@K"
    {wordclass_rules, 734, "\"`nein`\"", "@K", 0},
    // 744. `S<dD"'>Z` → op 26
    {wordclass_rules, 744, "S<dD\"'>Z", nullptr, 26},
    // 399. "`herein`[*,.}" → "V"
    {wordclass_rules, 399, "`herein`[*,.}", "V", 0},
    // 400. "`hereinspaziert`[*,.}" → "D"
    {wordclass_rules, 400, "`hereinspaziert`[*,.}", "D", 0},
    // 586. "[><]" → "_"
    {wordclass_rules, 586, "[><]", "_", 0},
    // 711. "*B[:*]" → "@`Dñ½_`"
    {wordclass_rules, 711, "*B[:*]", "@`D\xA4\xAB_`", 0},
    // 96. "-B-" → "@  ", kept words: "@.."
    {wordclass_rules, 96, "-B-", "@..", 0},
    // 97. "-B[HI]" → "& ", kept words: "&."
    {wordclass_rules, 97, "-B[HI]", "&.", 0},
    // 99. "A-A-N" → "@ A ", kept words: "@.A."
    {wordclass_rules, 99, "A-A-N", "@.A.", 0},
    // 106. "-º-" → " & ", kept words: ".&."
    {wordclass_rules, 106, "-\xA7-", ".&.", 0},
    // 581. "xYBX" → "  U"
    {wordclass_rules, 581, "xYBX", "  U", 0},
    // 617. "[aD]dT" → "@A ", kept words: "@A."
    {wordclass_rules, 617, "[aD]dT", "@A.", 0},
    // 92. "X<KDd>_<dDK>E" → " $ $V", op 117
    {wordclass_rules, 92, "X<KDd>_<dDK>E", " $ $V", 117},
    // 94. "Y,<$>,[Eu]" → " ,$,V", op 119
    {wordclass_rules, 94, "Y,<$>,[Eu]", " ,$,V", 119},
    // 788. "L<▄>N": the correction rule det-accusative-after-preposition
    {wordclass_rules, 788, "L<\xDC>N", nullptr, 0},
    // 1. "V<,>Æ" → "@$T"
    {wordclass_rules2, 1, "V<,>\x92", "@$T", 0},
    // 218. ",EPN[;*]" → "@e"
    {wordclass_rules2, 218, ",EPN[;*]", "@e", 0},
    // 14. `*s<dD"'>Z` → op 40
    {wordclass_rules2, 14, "*s<dD\"'>Z", nullptr, 40},
    // 20. `Ps<"'>[ANZ#ë]` → "@O"
    {wordclass_rules2, 20, "Ps<\"'>[ANZ#\x89]", "@O", 0},
    // 26. `[()*:;,C_ºBë"]<,kKdDG>[?Z]<Dgkpw>[TOSMi]` → ".$V"
    {wordclass_rules2, 26,
     "[()*:;,C_\xA7"
     "B\x89\"]<,kKdDG>[?Z]<Dgkpw>[TOSMi]",
     ".$V", 0},
    // 78. `[TPAgG]<"'>E~[PJ:;*]` → ".$A"
    {wordclass_rules2, 78, "[TPAgG]<\"'>E~[PJ:;*]", ".$A", 0},
    // 79. `[(/V*J]<TDdKk,>E<AG>[CN?#Z"]` → ".$A"
    {wordclass_rules2, 79, "[(/V*J]<TDdKk,>E<AG>[CN?#Z\"]", ".$A", 0},
    // 88. `[TPAO]<dDE"'>â` → ".$N"
    {wordclass_rules2, 88, "[TPAO]<dDE\"'>\x83", ".$N", 0},
    // 96. `B<dD"'-/?>[*TAOsSEN#IHQp¼ë:]` → "P"
    {wordclass_rules2, 96, "B<dD\"'-/?>[*TAOsSEN#IHQp\xAC\x89:]", "P", 0},
    // 141. `U<KAdD?'">[ue]` → op 18
    {wordclass_rules2, 141, "U<KAdD?'\">[ue]", nullptr, 18},
    // 143. `[,jC]<KD"'>e[TAOM]` → op 18
    {wordclass_rules2, 143, "[,jC]<KD\"'>e[TAOM]", nullptr, 18},
    // 159. `RX<KkdD?'">[E_]` → op 20
    {wordclass_rules2, 159, "RX<KkdD?'\">[E_]", nullptr, 20},
    // 160. `Rx<KkdD?'">E` → op 20
    {wordclass_rules2, 160, "Rx<KkdD?'\">E", nullptr, 20},
    // 162. `U<aKdD,'">[ZV]` → "@$V", op 35
    {wordclass_rules2, 162, "U<aKdD,'\">[ZV]", "@$V", 35},
    // 164. `â<aKdD?'">BXE` → "@$b V", op 48
    {wordclass_rules2, 164, "\x83<aKdD?'\">BXE", "@$b V", 48},
    // 165. `â<aKdD?'">XE` → "@$ V", op 48
    {wordclass_rules2, 165, "\x83<aKdD?'\">XE", "@$ V", 48},
    // 166. `â<aKdD?'">BXA` → "@$b"
    {wordclass_rules2, 166, "\x83<aKdD?'\">BXA", "@$b", 0},
    // 170. `Y<aKdDS?'">_<D>E` → " $ $V", op 26
    {wordclass_rules2, 170, "Y<aKdDS?'\">_<D>E", " $ $V", 26},
    // 191. `X<aCKkdD_I?(,'")>[Eu]` → op 96
    {wordclass_rules2, 191, "X<aCKkdD_I?(,'\")>[Eu]", nullptr, 96},
    // 22. "[SO]T" → "O ", kept words: "O."
    {wordclass_rules2, 22, "[SO]T", "O.", 0},
    // 49. "ó<Dd>U" → " "
    {wordclass_rules2, 49, "\xA2<Dd>U", " ", 0},
    // 135. "`it`_<KdD>E" → "  $V", op 10
    {wordclass_rules2, 135, "`it`_<KdD>E", "  $V", 10},
    // 167. "xY_G" → "   V", op 21
    {wordclass_rules2, 167, "xY_G", "   V", 21},
    // 168. "Y_G" → "  V", op 25
    {wordclass_rules2, 168, "Y_G", "  V", 25},
    // 169. "x<KD>Y_E" → " $  V", op 24
    {wordclass_rules2, 169, "x<KD>Y_E", " $  V", 24},
    // 188. "U<DK>XEB[VXY]" → "l$ D ", op 71
    {wordclass_rules2, 188, "U<DK>XEB[VXY]", "l$ D ", 71},
    // 189. "X<dDK>EB[VXY]" → " $ls", op 72
    {wordclass_rules2, 189, "X<dDK>EB[VXY]", " $ls", 72},
    // 156. "XB`be`[AE]" → " U"
    {wordclass_rules2, 156, "XB`be`[AE]", " U", 0},
    // 1. "V,NV[*;:]" → "@;"
    {wordclass_group_rules, 1, "V,NV[*;:]", "@;", 0},
    // 99. "CR" → ";"
    {wordclass_group_rules, 99, "CR", ";", 0},
    // 39. `J<"'D>G` → op 36
    {wordclass_group_rules, 39, "J<\"'D>G", nullptr, 36},
    // 1. `"NV"` → `"NN`
    {phrase_rules, 1, "\"NV\"", "\"NN", 0},
    // 135. "P[çVXYU*]" → "Å"
    {phrase_rules, 135, "P[\x87VXYU*]", "\x8F", 0},
    // 38. `B<"'>Z` → op 8
    {phrase_rules, 38, "B<\"'>Z", nullptr, 8},
    // 28. "xY<K>U" → "  ", op 37
    {phrase_rules, 28, "xY<K>U", "  ", 37},
    // 29. "[xY]<K>U" → " ", op 37
    {phrase_rules, 29, "[xY]<K>U", " ", 37},
    // 30. "[Ux]YE" → "  V", op 37
    {phrase_rules, 30, "[Ux]YE", "  V", 37},
    // 89. "OwAT" → "@@@ "
    {phrase_rules, 89, "OwAT", "@@@ ", 0},
    // 134. "[ñ_]" → " "
    {phrase_rules, 134, "[\xA4_]", " ", 0},
    // 1. "ê" → "V", op 16
    {phrase_group_rules, 1, "\x88", "V", 16},
    // 194. "Y[MSN?#]<B>V" → op 66
    {phrase_group_rules, 194, "Y[MSN?#]<B>V", nullptr, 66},
    // 80. `[Vg]s<">[ZN]` → op 5
    {phrase_group_rules, 80, "[Vg]s<\">[ZN]", nullptr, 5},
    // 81. `V<SRMN"dDK>B<D">[VYZX]` → op 6
    {phrase_group_rules, 81, "V<SRMN\"dDK>B<D\">[VYZX]", nullptr, 6},
    // 89. `E<SRMN"K>B<D">[VXYZ]` → "V$b", op 8
    {phrase_group_rules, 89, "E<SRMN\"K>B<D\">[VXYZ]", "V$b", 8},
    // 92. `G<RMN"K>B[VXYZ]` → "@$b", op 8
    {phrase_group_rules, 92, "G<RMN\"K>B[VXYZ]", "@$b", 8},
    // 108. `*<P>Z<"'>[NZ]<"'N>*` → op 42
    {phrase_group_rules, 108, "*<P>Z<\"'>[NZ]<\"'N>*", nullptr, 42},
    // 114. `*Z<"DKP>J` → "@V"
    {phrase_group_rules, 114, "*Z<\"DKP>J", "@V", 0},
    // 127. `S<"'>N` → "O", op 70
    {phrase_group_rules, 127, "S<\"'>N", "O", 70},
    // 128. `[Pg,]S<"'>[NZ]` → ".O"
    {phrase_group_rules, 128, "[Pg,]S<\"'>[NZ]", ".O", 0},
    // 129. `O<"'>Z` → "@$N"
    {phrase_group_rules, 129, "O<\"'>Z", "@$N", 0},
    // 147. `V<pPNiDIHMFG"'>[,C/]<C"'KdD>[EG]` → op 33
    {phrase_group_rules, 147, "V<pPNiDIHMFG\"'>[,C/]<C\"'KdD>[EG]", nullptr, 33},
    // 148. `V<pPNMW"'>[,C/]<C"'KdD>Z` → op 34
    {phrase_group_rules, 148, "V<pPNMW\"'>[,C/]<C\"'KdD>Z", nullptr, 34},
    // 156. "`was`X[?#N]" → "`what`", whose text "hat" would replace "was"
    // ("Was ist das?"): the class "w" with the text "was".
    {phrase_group_rules, 156, "`was`X[?#N]", "`wwas`", 0},
    // 21. "Y<DKk>V" → " $V"
    {phrase_group_rules, 21, "Y<DKk>V", " $V", 0},
    // 1. "N`of`ë" → op 3
    {phrase_rules2, 1, "N`of`\x89", nullptr, 3},
    // 111. "Q<OA>N" → op 55
    {phrase_rules2, 111, "Q<OA>N", nullptr, 55},
    // 55. `` [*j,:;("]<D>`see` `` → op 12
    {phrase_rules2, 55, "[*j,:;(\"]<D>`see`", nullptr, 12},
    // 72. "P[IHh$]" → op 40
    {phrase_rules2, 72, "P[IHh$]", nullptr, 40},
    // 80. "X<KD>`over`[PjJ*]" → " $V"
    {phrase_rules2, 80, "X<KD>`over`[PjJ*]", " $V", 0},
    // 12. "ÖT" → "O "
    {phrase_rules2, 12, "\x99T", "O ", 0},
    // 1. "N<L>[VeuZ]" → op 3
    {final_rules, 1, "N<L>[VeuZ]", nullptr, 3},
    // 36. "x<KkDd,>V" → op 45
    {final_rules, 36, "x<KkDd,>V", nullptr, 45},
    // 7. "XdBV" → " DU", op 6
    {final_rules, 7, "XdBV", " DU", 6},
    // 1. "*<NEPD,C>,X" → op 74
    {final_group_rules, 1, "*<NEPD,C>,X", nullptr, 74},
    // 123. "ï" → "O"
    {final_group_rules, 123, "\x8B", "O", 0},
    // 96. `V<dDAK,"'>[*Bp|-j;XgG]` → op 50
    {final_group_rules, 96, "V<dDAK,\"'>[*Bp|-j;XgG]", nullptr, 50},
    // 3. "UYV" → "@ "
    {final_group_rules, 3, "UYV", "@ ", 0},
    // 6. "x<KkdDl,>X" → "@$ "
    {final_group_rules, 6, "x<KkdDl,>X", "@$ ", 0},
    // 11. "Y,<VN>,E" → " ,$,V", op 3
    {final_group_rules, 11, "Y,<VN>,E", " ,$,V", 3},
};

std::string show(const char* s) { return s ? std::string(s) : std::string("(null)"); }

TEST(RuleTables, SpotBytes) {
    for (const auto& s : kSpots) {
        const int index = rule_index(s.table, s.number);
        ASSERT_GE(index, 0) << s.number;
        const parse_rule& r = s.table[index];
        SCOPED_TRACE("rule " + std::to_string(s.number) + " " + show(s.model));
        ASSERT_NE(r.model, nullptr);
        EXPECT_EQ(std::string(r.model), std::string(s.model));
        if (s.replacement == nullptr) {
            EXPECT_EQ(r.replacement, nullptr);
        } else {
            ASSERT_NE(r.replacement, nullptr);
            EXPECT_EQ(std::string(r.replacement), std::string(s.replacement));
        }
        EXPECT_EQ(r.op, s.op);
    }
}

// Rules whose model repeats an earlier one in the same table: both stay,
// in order, each with its own operation.
TEST(RuleTables, DuplicateModelsKept) {
    struct Dup {
        const parse_rule* table;
        int first, second, first_op, second_op;
    };
    const Dup dups[] = {
        {wordclass_rules, 53, 209, -1, -1},  {wordclass_rules, 75, 163, -1, -1},
        {wordclass_rules, 278, 334, -1, -1}, {wordclass_rules, 707, 708, 106, 107},
        {wordclass_rules2, 22, 184, -1, -1}, {phrase_rules, 125, 127, 75, 77},
        {phrase_rules, 126, 128, 76, 78},    {phrase_group_rules, 6, 7, -1, -1},
        {phrase_group_rules, 8, 9, -1, -1},  {phrase_rules2, 3, 79, -1, -1},
        {phrase_rules2, 30, 68, -1, -1},     {final_group_rules, 58, 59, -1, -1},
    };
    for (const auto& d : dups) {
        SCOPED_TRACE(std::to_string(d.first) + "/" + std::to_string(d.second));
        const int first = rule_index(d.table, d.first), second = rule_index(d.table, d.second);
        ASSERT_GE(first, 0);
        ASSERT_GT(second, first);
        const parse_rule& a = d.table[first];
        const parse_rule& b = d.table[second];
        EXPECT_STREQ(a.model, b.model);
        if (d.first_op >= 0) {
            EXPECT_EQ(a.op, d.first_op);
        }
        if (d.second_op >= 0) {
            EXPECT_EQ(b.op, d.second_op);
        }
    }
    // "haben" becomes "sein" across a phrase too; "sein" becomes "haben"
    // across adverbs only, as a state passive may have a phrase between.
    const parse_rule& to_sein = wordclass_rules[rule_index(wordclass_rules, 774)];
    EXPECT_STREQ(to_sein.model, "[vXY\x81]<DdKkPNTAOI>[EVe]");
    ASSERT_NE(to_sein.correction, nullptr);
    EXPECT_STREQ(to_sein.correction->name, "perfect-aux-becomes-sein");
    const parse_rule& to_haben = wordclass_rules[rule_index(wordclass_rules, 775)];
    EXPECT_STREQ(to_haben.model, "[vXY\x81]<DdKk>[EVe]");
    ASSERT_NE(to_haben.correction, nullptr);
    EXPECT_STREQ(to_haben.correction->name, "perfect-aux-becomes-haben");
}

// Every byte above 0x7F in a rule is one of the class letters or word-test
// letters the tables are written with; anything else would be a conversion
// slip (a UTF-8 sequence, say).
TEST(RuleTables, HighBytesAreKnownLetters) {
    const std::set<unsigned char> known = {0x80, 0x81, 0x83, 0x84, 0x85, 0x87, 0x88, 0x89, 0x8B,
                                           0x8C, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x97, 0x99,
                                           0x9B, 0xA2, 0xA3, 0xA4, 0xA7, 0xA8, 0xAB, 0xAC, 0xAF,
                                           0xDC, 0xE1, 0xE4, 0xE7, 0xE8, 0xE9, 0xEA, 0xF4, 0xFC};
    auto check = [&](const char* s) {
        if (!s) return;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
            if (*p >= 0x80) {
                EXPECT_TRUE(known.count(*p)) << "byte " << int(*p) << " in " << s;
            }
            EXPECT_NE(*p, '\t');
        }
    };
    for (const auto& t : kTables)
        for (const parse_rule* p = t.table; p->model; ++p) {
            check(p->model);
            check(p->replacement);
        }
    for (const typed_rule* p = aftergen_rules; p->model; ++p) check(p->model);
    for (const typed_rule* p = bullet_rules; p->model; ++p) check(p->model);
}

TEST(TypedRules, AftergenRules) {
    const typed_rule want[] = {
        {"A\x97N", 5},    {"\x97[*,CJj]", 5},  {"BDV", 10},   {"\x84[\x8CN]", 11},
        {"\x8F[MN]", 11}, {"\x8F[\x92N]", 11}, {"\x8FP", 15}, {"\x97[Pp]", 15},
    };
    ASSERT_EQ(rule_count(aftergen_rules), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(aftergen_rules[i].model, want[i].model) << i;
        EXPECT_EQ(aftergen_rules[i].type, want[i].type) << i;
    }
    EXPECT_EQ(aftergen_rules[8].model, nullptr);
}

TEST(TypedRules, BulletRules) {
    ASSERT_EQ(rule_count(bullet_rules), 17);
    EXPECT_STREQ(bullet_rules[0].model, "`.``.``.`");
    EXPECT_EQ(bullet_rules[0].type, 99);
    EXPECT_STREQ(bullet_rules[1].model, "[*-][?#H]");
    EXPECT_EQ(bullet_rules[1].type, 0);
    EXPECT_STREQ(bullet_rules[5].model, "[H?#])`.`[?#H]");
    EXPECT_EQ(bullet_rules[5].type, 1);
    EXPECT_STREQ(bullet_rules[11].model, "(`ii`)");
    EXPECT_EQ(bullet_rules[11].type, 22);
    EXPECT_STREQ(bullet_rules[14].model, "[H?#]");
    EXPECT_EQ(bullet_rules[14].type, 12);
    EXPECT_STREQ(bullet_rules[16].model, "H[?#H]");
    EXPECT_EQ(bullet_rules[16].type, 11);
    EXPECT_EQ(bullet_rules[17].model, nullptr);
    std::set<int> types;
    for (const typed_rule* p = bullet_rules; p->model; ++p) types.insert(p->type);
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 10, 11, 12, 22, 99}));
}

// The determiners' rules carry the forms they correct, in the order they
// are tried: a typed form before a noun of one of the genders, in the
// number, where its case marks allow, becomes the text.
TEST(CorrectionRules, DeterminerForms) {
    struct Want {
        const char* rule;
        int index;
        correction_form form;
    };
    const Want want[] = {
        {"det-nominative-agrees", 0, {"der", 0x2, 0, agree_cond::no_other_marks, "die"}},
        {"det-nominative-agrees", 15, {"das", 0x4, 1, agree_cond::none, "die"}},
        // "f\x81rs" stands for "f\x81r das".
        {"contraction-agrees", 3, {"f\x81rs", 0x4, 0, agree_cond::none, "f\x81r das"}},
        {"contraction-agrees", 10, {"zur", 0x9, 0, agree_cond::none, "zu dem"}},
        // "der" before a neuter noun first: a noun of two genders takes "das".
        {"det-object-after-verb", 2, {"der", 0x4, 0, agree_cond::none, "das"}},
        {"det-object-after-verb", 5, {"der", 0x1, 0, agree_cond::accusative_mark, "den"}},
        {"det-dative-agrees", 9, {"das", 0, 1, agree_cond::none, "die"}},
        {"det-genitive-before-adjective", 6, {"die", 0x2, -1, agree_cond::none, "der"}},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(std::string(w.rule) + " " + std::to_string(w.index));
        const correction_rule* r = corrections::find(w.rule);
        ASSERT_NE(r, nullptr);
        ASSERT_LT(w.index, r->form_count);
        const correction_form& f = r->forms[w.index];
        EXPECT_STREQ(f.word, w.form.word);
        EXPECT_EQ(f.gender, w.form.gender);
        EXPECT_EQ(f.number, w.form.number);
        EXPECT_EQ(f.cond, w.form.cond);
        EXPECT_STREQ(f.text, w.form.text);
    }
}

// Every rule's conditions and action take the arguments the vocabulary
// says, and every rule of a table's pass stands in its table.
TEST(CorrectionRules, RecordsFitTheVocabulary) {
    EXPECT_EQ(corrections::check_rules(), "");
    const parse_rule* tables[] = {wordclass_rules, wordclass_rules2, wordclass_group_rules,
                                  phrase_rules,    question_rules,   phrase_group_rules,
                                  phrase_rules2,   final_rules,      final_group_rules};
    // The passes that try their rules at each word hold theirs in a list.
    const struct {
        const char* pass;
        const correction_rule* const* rules;
    } sweeps[] = {
        {"capitals", corrections_capitals}, {"settle", corrections_settle}, {"decline", corrections_decline}};
    for (const correction_rule* r = correction_rules; r->name; ++r) {
        int places = 0;
        bool swept = false;
        for (const auto& sweep : sweeps) {
            if (std::strcmp(r->pass, sweep.pass) != 0) continue;
            swept = true;
            for (const correction_rule* const* x = sweep.rules; *x; ++x) places += *x == r ? 1 : 0;
        }
        if (!swept)
            for (const parse_rule* t : tables)
                for (const parse_rule* row = t; row->model; ++row) places += row->correction == r ? 1 : 0;
        EXPECT_EQ(places, 1) << r->name;
    }
}

}  // namespace
}  // namespace gorvan
