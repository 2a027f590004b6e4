// gorvan-ruletab: turns the data files of German tables (the parser's rule
// tables in parser/data, the generator's lists in generator/data, the
// finder's ending tables in finder/data) into their C++ definitions,
// checking every line and the number of records of each table on the way.
// A table whose count differs from the expected one fails the build rather
// than silently shifting every rule number that the pass operations are
// keyed by.
//
// Usage: gorvan-ruletab OUTPUT [--operations HEADER] [--header HEADER] {KIND NAME COUNT OPS FILE}...
//   HEADER  receives, for every parse table NAME, the constexpr list
//           row_operations::NAME of the operation numbers its rules name
//           (each once, rising), against which the parser's operation
//           tables check at compile time that every number has its entry
//   HEADER  after --header, receives the declarations the tables need in
//           other files (the names of the word lists)
//   KIND  parse  (number, model, replacement, operation; or number, =rule:
//                the correction rule of that name stands there)
//         typed  (number, model, type)
//         prep   (case mark, mark letter, case set, texts for &-numbers 1-7)
//         lists  (name, words): named word lists, lines of one name in a
//                row making one list; the names go to the --header
//         paradigms  (name, adjectives, what): the determiners' paradigms;
//                the names go to the --header
//         contractions  (contraction, preposition, article)
//         determiners  (form, paradigm, readings, use); after paradigms and
//                contractions, whose forms it appends
//         corrections  records of correction rules (README, "Correction
//                rules"), before the parse tables that place them; COUNT
//                counts the records
//         rows:STRUCT:FIELDS  plain records of the struct, one field per
//               letter: s a string, S a string or \N (null), n a number
//               0 to 255, c one character
//         ending      (endings, class and tail, ending code)
//         completion  (classes, when, completions)
//         classmatch  (classes, when, accepted classes)
//   COUNT the number of records the file must hold
//   OPS   for parse tables, the number of rules that name an operation; for
//         completion lists, the most completions a list may hold; "-" when
//         not checked

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Failure {
    std::string text;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    std::string t = file;
    if (line > 0) t += ":" + std::to_string(line);
    throw Failure{t + ": " + what};
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A field of a data file: "\N" alone is no string; otherwise the escapes
// \xHH, \t and \\ stand for their bytes, and every other byte must be
// printable ASCII (so that no byte above 0x7F can slip in unescaped).
std::optional<std::string> unescape(const std::string& f, const std::string& file, int line) {
    if (f == "\\N") return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(f[i]);
        if (c < 0x20 || c > 0x7E) fail(file, line, "unescaped byte in a field");
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (i + 1 >= f.size()) fail(file, line, "backslash at the end of a field");
        char e = f[++i];
        if (e == '\\') {
            out += '\\';
        } else if (e == 't') {
            out += '\t';
        } else if (e == 'x') {
            int hi = i + 1 < f.size() ? hex_digit(f[i + 1]) : -1;
            int lo = i + 2 < f.size() ? hex_digit(f[i + 2]) : -1;
            if (hi < 0 || lo < 0) fail(file, line, "bad \\x escape");
            int b = hi * 16 + lo;
            if (b == 0) fail(file, line, "NUL byte in a field");
            out += static_cast<char>(b);
            i += 2;
        } else {
            fail(file, line, std::string("unknown escape \\") + e);
        }
    }
    return out;
}

// The German letters a text field of the word lists and the correction
// rules may hold as themselves (UTF-8), with their code page 850 bytes:
// a grammarian writes "f\xC3\xBCr" as "für". Any other byte above 0x7E
// must be written \xHH.
struct Utf8Letter {
    unsigned char second;  // after 0xC3
    unsigned char cp850;
};
constexpr Utf8Letter kUtf8Letters[] = {{0xA4, 0x84}, {0xB6, 0x94}, {0xBC, 0x81}, {0x84, 0x8E}, {0x96, 0x99},
                                       {0x9C, 0x9A}, {0x9F, 0xE1}, {0xA9, 0x82}, {0xA0, 0x85}, {0xA8, 0x8A}};

// A text field of the new kinds: the German letters in UTF-8 become their
// code page 850 bytes, then the escapes are read as by unescape.
std::string text_with_letters(const std::string& f, const std::string& file, int line) {
    std::string plain;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const auto c = static_cast<unsigned char>(f[i]);
        if (c < 0x80) {
            plain += f[i];
            continue;
        }
        const auto next = i + 1 < f.size() ? static_cast<unsigned char>(f[i + 1]) : 0;
        bool known = false;
        for (const Utf8Letter& l : kUtf8Letters) {
            if (c != 0xC3 || next != l.second) continue;
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", l.cp850);
            plain += buf;
            known = true;
        }
        if (!known) fail(file, line, "a byte above 0x7E that is no German letter (write it \\xHH)");
        ++i;
    }
    auto out = unescape(plain, file, line);
    return out ? *out : std::string();
}

long to_long(const std::string& f, long lo, long hi, const std::string& file, int line, const char* what) {
    if (f.empty()) fail(file, line, std::string("empty ") + what);
    std::size_t i = f[0] == '-' ? 1 : 0;
    if (i == f.size()) fail(file, line, std::string("bad ") + what);
    for (; i < f.size(); ++i)
        if (f[i] < '0' || f[i] > '9') fail(file, line, std::string("bad ") + what + " '" + f + "'");
    errno = 0;
    long v = std::strtol(f.c_str(), nullptr, 10);
    if (errno != 0 || v < lo || v > hi) fail(file, line, std::string(what) + " out of range: " + f);
    return v;
}

// C++ literal of a byte string; octal escapes have at most three digits, so
// a following character can never be read into the escape.
std::string literal(const std::optional<std::string>& s) {
    if (!s) return "nullptr";
    std::string out = "\"";
    for (unsigned char c : *s) {
        if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::vector<std::string> split_tabs(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t t = s.find('\t', start);
        if (t == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, t - start));
        start = t + 1;
    }
}

// Reads the data lines of a file (comments and empty lines skipped) as
// (line number, fields); a line may hold `fields` fields, or `or_fields`
// where that is not 0.
std::vector<std::pair<int, std::vector<std::string>>> read_records(const std::string& file,
                                                                   std::size_t fields,
                                                                   std::size_t or_fields = 0) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file, 0, "cannot open");
    std::vector<std::pair<int, std::vector<std::string>>> out;
    std::string s;
    int line = 0;
    while (std::getline(in, s)) {
        ++line;
        if (!s.empty() && s.back() == '\r') fail(file, line, "carriage return in a line");
        if (s.empty() || s[0] == '#') continue;
        auto f = split_tabs(s);
        if (f.size() != fields && (or_fields == 0 || f.size() != or_fields))
            fail(file, line, std::to_string(f.size()) + " fields, expected " + std::to_string(fields));
        out.emplace_back(line, std::move(f));
    }
    return out;
}

void check_number(const std::string& file, int line, long number, long expected) {
    if (number != expected)
        fail(file, line, "rule number " + std::to_string(number) + ", expected " + std::to_string(expected));
}

void check_count(const std::string& file, const std::string& what, long got, long want) {
    if (got != want) fail(file, 0, std::to_string(got) + " " + what + ", expected " + std::to_string(want));
}

// A name of a list or rule: small letters, digits and hyphens, beginning
// with a letter; as a C++ name the hyphens become underscores.
void check_name(const std::string& n, const std::string& file, int line, const char* what) {
    bool ok = !n.empty() && n[0] >= 'a' && n[0] <= 'z' && n.back() != '-';
    for (char c : n) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    if (!ok) fail(file, line, std::string("bad ") + what + " '" + n + "' (small letters, digits, hyphens)");
}

std::string identifier(const std::string& n) {
    std::string id = n;
    for (char& c : id)
        if (c == '-') c = '_';
    return id;
}

// The operation numbers that a parse table's rules name.
void emit_operation_list(std::ostream& os, const std::string& name, const std::set<long>& numbers) {
    os << "inline constexpr std::array<std::uint8_t, " << numbers.size() << "> " << name << " = {";
    const char* sep = "";
    for (long n : numbers) {
        os << sep << n;
        sep = ", ";
    }
    os << "};\n";
}

// The correction rules read so far (kind corrections), which the parse
// tables place: a table line "number<TAB>=name" stands for the rule, and a
// rule whose pass says "after NAME" or "before NAME" stands next to
// another. The records are written out before the first table that is no
// correction file's.
struct CorrectionRecord {
    std::string file;
    int line = 0;
    std::string name, does, pass, place, anchor, model, action, otherwise;
    std::vector<std::string> when, unless;
    struct Example {
        int line;
        std::string kind, text, wanted;
    };
    std::vector<Example> examples;
    std::vector<std::string> forms;  // as C++ initializers
    bool placed = false;
};
std::vector<CorrectionRecord> correction_records;
bool corrections_written = false;

// The pass name of a parse table (wordclass_rules: "wordclass").
std::string pass_of_table(const std::string& table) {
    static const char* const kTables[][2] = {{"wordclass_rules", "wordclass"},
                                             {"wordclass_rules2", "wordclass2"},
                                             {"wordclass_group_rules", "wordclass-group"},
                                             {"phrase_rules", "phrase"},
                                             {"question_rules", "question"},
                                             {"phrase_group_rules", "phrase-group"},
                                             {"phrase_rules2", "phrase2"},
                                             {"final_rules", "final"},
                                             {"final_group_rules", "final-group"}};
    for (const auto& t : kTables)
        if (table == t[0]) return t[1];
    return table;
}

const CorrectionRecord* find_correction(const std::string& name, std::size_t* index) {
    for (std::size_t i = 0; i < correction_records.size(); ++i) {
        if (correction_records[i].name != name) continue;
        if (index) *index = i;
        return &correction_records[i];
    }
    return nullptr;
}

void emit_parse(std::ostream& os, std::ostream& operations, const std::string& name, long count,
                const std::string& ops, const std::string& file) {
    auto recs = read_records(file, 4, 2);
    std::set<long> numbers, labels;
    const std::string pass = pass_of_table(name);
    // The rows: (label, model, replacement, operation, correction index or -1).
    struct Row {
        long label;
        std::string model;
        std::optional<std::string> repl;
        long op;
        long correction;
    };
    std::vector<Row> rows;
    long with_op = 0;
    for (auto& [line, f] : recs) {
        const long label = to_long(f[0], 1, 65535, file, line, "rule number");
        if (!labels.insert(label).second) fail(file, line, "rule number " + f[0] + " twice");
        if (f.size() == 2) {
            if (f[1].size() < 2 || f[1][0] != '=')
                fail(file, line, "a line of two fields names a rule: =name");
            std::size_t index = 0;
            const CorrectionRecord* r = find_correction(f[1].substr(1), &index);
            if (!r) fail(file, line, "no correction rule " + f[1].substr(1));
            if (r->pass != pass)
                fail(file, line, "rule " + r->name + " runs in pass " + r->pass + ", not " + pass);
            if (!r->place.empty())
                fail(file, line, "rule " + r->name + " is placed " + r->place + " " + r->anchor);
            if (r->placed) fail(file, line, "rule " + r->name + " placed twice");
            correction_records[index].placed = true;
            rows.push_back({label, r->model, std::nullopt, 0, static_cast<long>(index)});
            continue;
        }
        auto model = unescape(f[1], file, line);
        if (!model || model->empty()) fail(file, line, "rule without a model");
        auto repl = unescape(f[2], file, line);
        long op = to_long(f[3], 0, 255, file, line, "operation number");
        if (op != 0) {
            ++with_op;
            numbers.insert(op);
        }
        rows.push_back({label, *model, repl, op, -1});
    }
    // The rules placed next to another rule of the table, in the order of
    // their files.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < correction_records.size(); ++i) {
            CorrectionRecord& r = correction_records[i];
            if (r.pass != pass || r.placed || r.place.empty()) continue;
            for (std::size_t k = 0; k < rows.size(); ++k) {
                if (rows[k].correction < 0 || correction_records[rows[k].correction].name != r.anchor)
                    continue;
                const std::size_t at = r.place == "after" ? k + 1 : k;
                rows.insert(rows.begin() + static_cast<long>(at),
                            Row{0, r.model, std::nullopt, 0, static_cast<long>(i)});
                r.placed = progress = true;
                break;
            }
        }
    }
    for (const CorrectionRecord& r : correction_records)
        if (r.pass == pass && !r.placed)
            fail(r.file, r.line,
                 "rule " + r.name + " has no place in " + name +
                     (r.anchor.empty() ? "" : " (no rule " + r.anchor + " there)"));
    os << "const parse_rule " << name << "[] = {\n";
    for (const Row& r : rows) {
        os << "    {" << literal(r.model) << ", " << literal(r.repl) << ", " << r.op << ", " << r.label
           << ", ";
        if (r.correction < 0)
            os << "nullptr";
        else
            os << "&correction_rules[" << r.correction << "]";
        os << "},\n";
    }
    os << "    {nullptr, nullptr, 0, 0, nullptr},\n};\n\n";
    emit_operation_list(operations, name, numbers);
    check_count(file, "rules", static_cast<long>(recs.size()), count);
    if (ops != "-")
        check_count(file, "rules naming an operation", with_op,
                    to_long(ops, 0, 100000, file, 0, "operation count"));
}

// The passes a correction rule may name: those of the parse tables, and
// those that try their rules at each word in turn.
const char* const kTablePasses[] = {"wordclass",    "wordclass2", "wordclass-group", "phrase",     "question",
                                    "phrase-group", "phrase2",    "final",           "final-group"};
const char* const kSweepPasses[] = {"capitals", "settle", "decline"};

bool one_of(const std::string& s, const char* const* list, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (s == list[i]) return true;
    return false;
}

std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") + 1 - a);
}

// A condition or action as C++: "name(arg, arg)" with the name of the
// vocabulary's enumerator (Predicate or Action) and the arguments: a word
// of the match, cases, or a word list by name.
std::string call_literal(const std::string& call, const char* vocabulary, const std::string& file, int line) {
    std::string name = call, inside;
    const std::size_t open = call.find('(');
    if (open != std::string::npos) {
        if (call.back() != ')') fail(file, line, "'" + call + "' lacks its closing bracket");
        name = trim(call.substr(0, open));
        inside = call.substr(open + 1, call.size() - open - 2);
    }
    check_name(name, file, line, vocabulary[0] == 'P' ? "condition" : "action");
    std::vector<std::string> args;
    if (!trim(inside).empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = inside.find(',', start);
            args.push_back(
                trim(inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (args.size() > 3) fail(file, line, "more than three arguments in '" + call + "'");
    static const char* const kRoles[] = {"first", "last", "before-last", "second", "target", "before"};
    static const struct {
        const char* name;
        unsigned bits;
    } kCases[] = {{"nominative", 1}, {"genitive", 2}, {"dative", 4}, {"accusative", 8}, {"any-case", 15}};
    std::string out = std::string("{") + vocabulary + "::" + identifier(name) + ", {";
    for (const std::string& a : args) {
        check_name(a, file, line, "argument");
        bool done = false;
        for (const char* r : kRoles)
            if (a == r) {
                out += "{CorrectionArg::role, static_cast<std::uint16_t>(Role::" + identifier(a) + ")}, ";
                done = true;
            }
        for (const auto& c : kCases)
            if (a == c.name) {
                out += "{CorrectionArg::cases, " + std::to_string(c.bits) + "}, ";
                done = true;
            }
        if (!done) out += "{CorrectionArg::list, static_cast<std::uint16_t>(Lists::" + identifier(a) + ")}, ";
    }
    return out + "}, " + std::to_string(args.size()) + "}";
}

// A form line of a record: "WORD GENDERS NUMBER [CONDITION] => TEXT": the
// typed determiner WORD before a noun of one of the GENDERS (letters M F N
// and W, the second masculine code; any) in the NUMBER (singular, plural,
// any), where the CONDITION on the determiner's case marks holds, becomes
// TEXT.
std::string form_literal(const std::string& value, const std::string& file, int line) {
    const std::size_t arrow = value.find("=>");
    if (arrow == std::string::npos) fail(file, line, "a form line: WORD GENDERS NUMBER [CONDITION] => TEXT");
    std::istringstream left(value.substr(0, arrow));
    std::string word, genders, number, cond, rest;
    left >> word >> genders >> number >> cond >> rest;
    const std::string text = trim(value.substr(arrow + 2));
    if (number.empty() || !rest.empty() || text.empty())
        fail(file, line, "a form line: WORD GENDERS NUMBER [CONDITION] => TEXT");
    unsigned bits = 0;
    if (genders != "any") {
        for (char g : genders) {
            const char* at = std::strchr("MFNW", g);
            if (!g || !at) fail(file, line, "genders '" + genders + "' (letters of MFNW, or any)");
            bits |= 1u << (at - "MFNW");
        }
    }
    const char* n = number == "singular" ? "0" : number == "plural" ? "1" : number == "any" ? "-1" : nullptr;
    if (!n) fail(file, line, "number '" + number + "' (singular, plural or any)");
    static const char* const kConds[][2] = {{"", "none"},
                                            {"unmarked", "no_other_marks"},
                                            {"not-dative-genitive", "no_dative_no_case3"},
                                            {"accusative-marked", "accusative_mark"}};
    const char* c = nullptr;
    for (const auto& k : kConds)
        if (cond == k[0]) c = k[1];
    if (!c) fail(file, line, "condition '" + cond + "' (unmarked, not-dative-genitive, accusative-marked)");
    return "{" + literal(text_with_letters(word, file, line)) + ", " + std::to_string(bits) + "u, " + n +
           ", agree_cond::" + c + ", " + literal(text_with_letters(text, file, line)) + "}";
}

// corrections: the rule records of one file (README, "Correction rules").
void read_corrections(const std::string& name, long count, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file, 0, "cannot open");
    std::vector<CorrectionRecord> records;
    CorrectionRecord r;
    bool open = false;
    auto close = [&](int line) {
        if (!open) return;
        if (r.name.empty()) fail(file, r.line, "a record without its rule line");
        for (const char* key : {"does", "pass", "match", "do"}) {
            const std::string& v = std::string(key) == "does"    ? r.does
                                   : std::string(key) == "pass"  ? r.pass
                                   : std::string(key) == "match" ? r.model
                                                                 : r.action;
            if (v.empty()) fail(file, r.line, "rule " + r.name + " has no " + key + " line");
        }
        bool shown = false;
        for (const auto& e : r.examples) shown = shown || e.kind == "wrong" || e.kind == "miss";
        if (!shown) fail(file, r.line, "rule " + r.name + " has no wrong or miss example");
        records.push_back(r);
        r = CorrectionRecord{};
        open = false;
        (void)line;
    };
    std::string s;
    int line = 0;
    while (std::getline(in, s)) {
        ++line;
        if (!s.empty() && s.back() == '\r') fail(file, line, "carriage return in a line");
        if (trim(s).empty()) {
            close(line);
            continue;
        }
        if (s[0] == '#') continue;
        const std::size_t blank = s.find_first_of(" \t");
        const std::string key = s.substr(0, blank);
        const std::string value = blank == std::string::npos ? std::string() : trim(s.substr(blank));
        if (value.empty()) fail(file, line, "'" + key + "' without a value");
        if (!open) {
            if (key != "rule") fail(file, line, "a record begins with its rule line, not " + key);
            open = true;
            r.file = file;
            r.line = line;
        }
        auto once = [&](std::string& field) {
            if (!field.empty()) fail(file, line, "a second " + key + " line in rule " + r.name);
            field = value;
        };
        if (key == "rule") {
            once(r.name);
            check_name(value, file, line, "rule name");
            if (find_correction(value, nullptr)) fail(file, line, "rule " + value + " named twice");
            for (const auto& o : records)
                if (o.name == value) fail(file, line, "rule " + value + " named twice");
        } else if (key == "does") {
            once(r.does);
        } else if (key == "pass") {
            once(r.pass);
            std::istringstream words(value);
            std::string pass, place, anchor, rest;
            words >> pass >> place >> anchor >> rest;
            const bool table = one_of(pass, kTablePasses, std::size(kTablePasses));
            if (!table && !one_of(pass, kSweepPasses, std::size(kSweepPasses)))
                fail(file, line, "no pass " + pass);
            if (!place.empty() &&
                ((place != "after" && place != "before") || anchor.empty() || !rest.empty()))
                fail(file, line, "a pass, then \"after NAME\" or \"before NAME\"");
            r.pass = pass;
            r.place = place;
            r.anchor = anchor;
        } else if (key == "match") {
            once(r.model);
            auto model = unescape(value, file, line);
            if (!model || model->empty()) fail(file, line, "an empty model");
            r.model = *model;
        } else if (key == "when" || key == "unless") {
            std::string call = call_literal(value, "Predicate", file, line);
            call.insert(call.size() - 1, ", " + literal(value));
            (key == "when" ? r.when : r.unless).push_back(call);
        } else if (key == "do") {
            once(r.action);
            r.action = call_literal(value, "Action", file, line);
        } else if (key == "else") {
            once(r.otherwise);
            r.otherwise = call_literal(value, "Action", file, line);
        } else if (key == "form") {
            r.forms.push_back(form_literal(value, file, line));
        } else if (key == "wrong" || key == "miss" || key == "keep") {
            CorrectionRecord::Example e{line, key, "", ""};
            const std::size_t arrow = value.find("=>");
            if (key == "keep") {
                if (arrow != std::string::npos)
                    fail(file, line, "a keep example is one sentence, without =>");
                e.text = text_with_letters(value, file, line);
            } else {
                if (arrow == std::string::npos) fail(file, line, "wrong => right");
                e.text = text_with_letters(trim(value.substr(0, arrow)), file, line);
                e.wanted = text_with_letters(trim(value.substr(arrow + 2)), file, line);
                if (e.text.empty() || e.wanted.empty()) fail(file, line, "an empty sentence");
                if (e.text == e.wanted)
                    fail(file, line, "the wrong sentence is the right one (write it as keep)");
            }
            r.examples.push_back(e);
        } else {
            fail(file, line,
                 "no key " + key + " (rule does pass match when unless do else form wrong keep miss)");
        }
    }
    close(line);
    check_count(file, "correction rules", static_cast<long>(records.size()), count);
    (void)name;
    for (auto& rec : records) correction_records.push_back(rec);
}

// Writes the records read so far, once, with the order of the rules of
// each pass that tries its rules at each word.
void write_corrections(std::ostream& os) {
    if (corrections_written || correction_records.empty()) return;
    corrections_written = true;
    os << "namespace {\n";
    for (std::size_t i = 0; i < correction_records.size(); ++i) {
        const CorrectionRecord& r = correction_records[i];
        for (const char* part : {"when", "unless"}) {
            const auto& calls = std::string(part) == "when" ? r.when : r.unless;
            if (calls.empty()) continue;
            os << "const correction_condition correction_" << i << "_" << part << "[] = {\n";
            for (const std::string& c : calls) os << "    " << c << ",\n";
            os << "};\n";
        }
        if (!r.forms.empty()) {
            os << "const correction_form correction_" << i << "_forms[] = {\n";
            for (const std::string& f : r.forms) os << "    " << f << ",\n";
            os << "};\n";
        }
        os << "const correction_example correction_" << i << "_examples[] = {\n";
        for (const auto& e : r.examples)
            os << "    {ExampleKind::" << e.kind << ", " << literal(e.text) << ", "
               << (e.kind == "keep" ? std::string("nullptr") : literal(e.wanted)) << "},\n";
        os << "};\n";
    }
    os << "}  // namespace\n\nconst correction_rule correction_rules[] = {\n";
    for (std::size_t i = 0; i < correction_records.size(); ++i) {
        const CorrectionRecord& r = correction_records[i];
        const std::string prefix = "correction_" + std::to_string(i) + "_";
        os << "    {" << literal(r.name) << ",\n     " << literal(r.does) << ",\n     " << literal(r.pass)
           << ", " << literal(r.model) << ",\n     " << (r.when.empty() ? "nullptr" : prefix + "when") << ", "
           << r.when.size() << ", " << (r.unless.empty() ? "nullptr" : prefix + "unless") << ", "
           << r.unless.size() << ",\n     " << r.action << ",\n     "
           << (r.forms.empty() ? "nullptr" : prefix + "forms") << ", " << r.forms.size() << ", " << prefix
           << "examples, " << r.examples.size() << ",\n     " << (r.otherwise.empty() ? "false" : "true")
           << ", " << (r.otherwise.empty() ? std::string("{}") : r.otherwise) << "},\n";
    }
    os << "    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, {}, nullptr, 0, nullptr, "
          "0, false, {}},\n};\n\n";
    // The passes that try their rules at each word: the order of their rules.
    for (const char* pass : kSweepPasses) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < correction_records.size(); ++i)
            if (correction_records[i].pass == pass && correction_records[i].place.empty()) order.push_back(i);
        for (bool progress = true; progress;) {
            progress = false;
            for (std::size_t i = 0; i < correction_records.size(); ++i) {
                CorrectionRecord& r = correction_records[i];
                if (r.pass != pass || r.place.empty() || r.placed) continue;
                for (std::size_t k = 0; k < order.size(); ++k) {
                    if (correction_records[order[k]].name != r.anchor) continue;
                    order.insert(order.begin() + static_cast<long>(r.place == "after" ? k + 1 : k), i);
                    r.placed = progress = true;
                    break;
                }
            }
        }
        for (const CorrectionRecord& r : correction_records)
            if (r.pass == pass && !r.place.empty() && !r.placed)
                fail(r.file, r.line, "rule " + r.name + ": no rule " + r.anchor + " in pass " + pass);
        os << "const correction_rule* const corrections_" << identifier(pass) << "[] = {";
        for (std::size_t i : order) os << "&correction_rules[" << i << "], ";
        os << "nullptr};\n";
    }
    os << "\n";
}

void emit_typed(std::ostream& os, const std::string& name, long count, const std::string& file) {
    auto recs = read_records(file, 3);
    os << "const typed_rule " << name << "[] = {\n";
    long expected = -1;
    for (auto& [line, f] : recs) {
        long number = to_long(f[0], 0, 100000, file, line, "rule number");
        if (expected < 0) {
            if (number > 1) fail(file, line, "the first rule must be numbered 0 or 1");
            expected = number;
        }
        check_number(file, line, number, expected++);
        auto model = unescape(f[1], file, line);
        if (!model || model->empty()) fail(file, line, "rule without a model");
        long type = to_long(f[2], -32768, 32767, file, line, "type");
        os << "    {" << literal(model) << ", " << type << "},\n";
    }
    os << "    {nullptr, 0},\n};\n\n";
    check_count(file, "typed rules", static_cast<long>(recs.size()), count);
}

unsigned long to_hex(const std::string& f, unsigned long hi, const std::string& file, int line,
                     const char* what) {
    if (f.size() < 3 || f.compare(0, 2, "0x") != 0) fail(file, line, std::string("bad ") + what);
    unsigned long v = 0;
    for (std::size_t i = 2; i < f.size(); ++i) {
        int d = hex_digit(f[i]);
        if (d < 0 || v > 0x0FFFFFFFUL) fail(file, line, std::string("bad ") + what);
        v = v * 16 + static_cast<unsigned long>(d);
    }
    if (v == 0 || v > hi) fail(file, line, std::string(what) + " out of range: " + f);
    return v;
}

void emit_prep(std::ostream& os, const std::string& name, long count, const std::string& file) {
    constexpr std::size_t kTexts = 7;
    auto recs = read_records(file, 3 + kTexts);
    os << "const preposition_row " << name << "[] = {\n";
    unsigned long last_mark = 0;
    for (auto& [line, f] : recs) {
        unsigned long mark = to_hex(f[0], 0xFFFFFFFFUL, file, line, "case mark");
        if (mark <= last_mark) fail(file, line, "case marks must rise");
        last_mark = mark;
        unsigned long letter = to_hex(f[1], 0xFF, file, line, "mark letter");
        long cases = to_long(f[2], 1, 63, file, line, "case set");
        char buf[48];
        std::snprintf(buf, sizeof buf, "    {0x%lXu, 0x%lX, %ld, {", mark, letter, cases);
        os << buf;
        for (std::size_t i = 0; i < kTexts; ++i) {
            if (i) os << ", ";
            os << literal(unescape(f[3 + i], file, line));
        }
        os << "}},\n";
    }
    os << "    {0, 0, 0, {}},\n};\n\n";
    check_count(file, "preposition rows", static_cast<long>(recs.size()), count);
}

void emit_rows(std::ostream& os, const std::string& kind, const std::string& name, long count,
               const std::string& file) {
    const std::size_t colon = kind.find(':', 5);
    if (colon == std::string::npos || colon == 5 || colon + 1 == kind.size())
        fail(name, 0, "bad kind '" + kind + "' (rows:STRUCT:FIELDS)");
    const std::string type = kind.substr(5, colon - 5), fields = kind.substr(colon + 1);
    if (fields.find_first_not_of("sSnc") != std::string::npos)
        fail(name, 0, "bad field letters '" + fields + "'");
    auto recs = read_records(file, fields.size());
    os << "const " << type << " " << name << "[] = {\n";
    for (auto& [line, f] : recs) {
        os << "    {";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) os << ", ";
            switch (fields[i]) {
                case 'n':
                    os << to_long(f[i], 0, 255, file, line, "number");
                    break;
                case 'c':
                    if (f[i].size() != 1 || f[i][0] < 0x21 || f[i][0] > 0x7E || f[i][0] == '\\' ||
                        f[i][0] == '\'')
                        fail(file, line, "bad character '" + f[i] + "'");
                    os << "'" << f[i] << "'";
                    break;
                default: {
                    auto text = unescape(f[i], file, line);
                    if (!text && fields[i] == 's') fail(file, line, "\\N in a field that needs a text");
                    os << literal(text);
                }
            }
        }
        os << "},\n";
    }
    os << "    {},\n};\n\n";
    check_count(file, "rows", static_cast<long>(recs.size()), count);
}

// The "when" field of the finder's tables: "any", "code N", or the table's
// own condition, for completion lists "no_infinitive", for class-match rows
// "not_code N". Returns the enumerator's name; the code goes to *code.
std::string when_field(const std::string& f, bool completion, long* code, const std::string& file, int line) {
    *code = 0;
    if (f == "any") return "any";
    if (completion && f == "no_infinitive") return "no_infinitive";
    for (const char* kind : {"code", "not_code"}) {
        const std::string k = kind;
        if (completion && k == "not_code") continue;
        if (f.size() > k.size() + 1 && f.compare(0, k.size() + 1, k + " ") == 0) {
            *code = to_long(f.substr(k.size() + 1), 1, 999, file, line, "ending code");
            return k;
        }
    }
    fail(file, line, "bad condition '" + f + "'");
}

// A field that must hold text.
std::string text_field(const std::string& f, const std::string& file, int line, const char* what) {
    auto s = unescape(f, file, line);
    if (!s || s->empty()) fail(file, line, std::string("empty ") + what);
    return *s;
}

void emit_ending(std::ostream& os, const std::string& name, long count, const std::string& file) {
    auto recs = read_records(file, 3);
    os << "constexpr DeEndingRow " << name << "[] = {\n";
    for (auto& [line, f] : recs) {
        const std::string endings = text_field(f[0], file, line, "endings");
        const std::string cls = text_field(f[1], file, line, "class");
        for (std::size_t i = 1; i < cls.size(); ++i)
            if (cls[i] < '0' || cls[i] > '9') fail(file, line, "the class tail holds a non-digit");
        const long code = to_long(f[2], 1, 999, file, line, "ending code");
        os << "    {" << literal(endings) << ", " << literal(cls) << ", nullptr, " << code << "},\n";
    }
    os << "    {nullptr, nullptr, nullptr, 0},\n};\n\n";
    check_count(file, "ending rows", static_cast<long>(recs.size()), count);
}

void emit_completion(std::ostream& os, const std::string& name, long count, const std::string& most,
                     const std::string& file) {
    const long limit = to_long(most, 1, 100, file, 0, "completion limit");
    auto recs = read_records(file, 3);
    os << "constexpr DeCompletionList " << name << "[] = {\n";
    for (auto& [line, f] : recs) {
        const std::string classes = text_field(f[0], file, line, "classes");
        long code = 0;
        const std::string when = when_field(f[1], true, &code, file, line);
        os << "    {" << literal(classes) << ", DeCompletionWhen::" << when << ", " << code << ", {";
        long n = 0;
        std::size_t start = 0;
        while (start <= f[2].size()) {
            std::size_t blank = f[2].find(' ', start);
            if (blank == std::string::npos) blank = f[2].size();
            const std::string token = f[2].substr(start, blank - start);
            start = blank + 1;
            if (token.empty()) fail(file, line, "two blanks or a blank at an end of the completions");
            // "" is the completion that is empty: the headword is the stem.
            const std::string c =
                token == "\"\"" ? std::string() : text_field(token, file, line, "completion");
            os << literal(c) << ", ";
            ++n;
        }
        if (n > limit) fail(file, line, std::to_string(n) + " completions, at most " + std::to_string(limit));
        os << "nullptr}},\n";
    }
    os << "};\n\n";
    check_count(file, "completion lists", static_cast<long>(recs.size()), count);
}

void emit_classmatch(std::ostream& os, const std::string& name, long count, const std::string& file) {
    auto recs = read_records(file, 3);
    os << "constexpr DeClassMatchRow " << name << "[] = {\n";
    for (auto& [line, f] : recs) {
        const std::string classes = text_field(f[0], file, line, "classes");
        long code = 0;
        const std::string when = when_field(f[1], false, &code, file, line);
        const std::optional<std::string> accepted =
            f[2] == "any" ? std::nullopt
                          : std::optional<std::string>(text_field(f[2], file, line, "classes"));
        os << "    {" << literal(classes) << ", DeCodeIs::" << when << ", " << code << ", "
           << literal(accepted) << "},\n";
    }
    os << "};\n\n";
    check_count(file, "class-match rows", static_cast<long>(recs.size()), count);
}

// Named word lists: "name<TAB>words", the words separated by single
// blanks; lines of one name in a row make one list, and "@name" among the
// words takes in a list named before. Every name once, every word once in
// its list.
struct NamedList {
    std::string name;
    int line;
    std::vector<std::string> words;
};

std::vector<NamedList> read_lists(const std::string& file) {
    auto recs = read_records(file, 2);
    std::vector<NamedList> lists;
    for (auto& [line, f] : recs) {
        check_name(f[0], file, line, "list name");
        if (lists.empty() || lists.back().name != f[0]) {
            for (const NamedList& l : lists)
                if (l.name == f[0]) fail(file, line, "list " + f[0] + " named twice (its lines go together)");
            lists.push_back({f[0], line, {}});
        }
        std::size_t start = 0;
        while (start <= f[1].size()) {
            std::size_t blank = f[1].find(' ', start);
            if (blank == std::string::npos) blank = f[1].size();
            const std::string token = f[1].substr(start, blank - start);
            start = blank + 1;
            if (token.empty()) fail(file, line, "two blanks or a blank at an end of the words");
            // "@name" takes in the words of a list named before.
            std::vector<std::string> words;
            if (token[0] == '@') {
                const NamedList* included = nullptr;
                for (const NamedList& l : lists)
                    if (l.name == token.substr(1) && &l != &lists.back()) included = &l;
                if (!included) fail(file, line, "no list " + token.substr(1) + " before this line");
                words = included->words;
            } else {
                words.push_back(text_with_letters(token, file, line));
            }
            for (const std::string& word : words) {
                for (const std::string& w : lists.back().words)
                    if (w == word) fail(file, line, "'" + word + "' twice in list " + f[0]);
                lists.back().words.push_back(word);
            }
        }
    }
    return lists;
}

void emit_lists(std::ostream& os, std::ostream& header, const std::string& name, long count,
                const std::string& file) {
    const std::vector<NamedList> lists = read_lists(file);
    os << "namespace {\n";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        os << "const char* const " << name << "_" << i << "[] = {";
        for (const std::string& w : lists[i].words) os << literal(w) << ", ";
        os << "nullptr};\n";
    }
    os << "}  // namespace\n\nconst named_word_list " << name << "[] = {\n";
    for (std::size_t i = 0; i < lists.size(); ++i)
        os << "    {" << literal(lists[i].name) << ", " << name << "_" << i << ", " << lists[i].words.size()
           << "},\n";
    os << "    {nullptr, nullptr, 0},\n};\n\n";
    header << "// The lists of " << name << ", by name.\nenum class Lists : std::uint16_t {\n";
    for (const NamedList& l : lists) header << "    " << identifier(l.name) << ",\n";
    header << "};\ninline constexpr int kListCount = " << lists.size() << ";\n\n";
    check_count(file, "lists", static_cast<long>(lists.size()), count);
}

// The paradigms of the determiners, read before their forms: the form
// rows name their paradigm, and the contractions append forms of theirs.
struct Paradigms {
    std::vector<std::string> names;
    struct Contraction {
        std::string word, preposition, article;
    };
    std::vector<Contraction> contractions;
};
Paradigms paradigms;

// determiner_paradigms: name, how an adjective after its forms declines,
// what it is.
void emit_paradigms(std::ostream& os, std::ostream& header, const std::string& name, long count,
                    const std::string& file) {
    auto recs = read_records(file, 3);
    os << "const determiner_paradigm " << name << "[] = {\n";
    header << "// The paradigms of the determiners, by name.\nenum class Paradigm : std::uint8_t {\n";
    for (auto& [line, f] : recs) {
        check_name(f[0], file, line, "paradigm name");
        for (const std::string& n : paradigms.names)
            if (n == f[0]) fail(file, line, "paradigm " + f[0] + " named twice");
        if (f[1] != "weak" && f[1] != "mixed" && f[1] != "strong")
            fail(file, line, "adjectives '" + f[1] + "' (weak, mixed or strong)");
        paradigms.names.push_back(f[0]);
        os << "    {" << literal(f[0]) << ", Declension::" << f[1] << ", "
           << literal(text_field(f[2], file, line, "what")) << "},\n";
        header << "    " << identifier(f[0]) << ",\n";
    }
    os << "    {nullptr, Declension::weak, nullptr},\n};\n\n";
    header << "    none = 0xFF,  // a contraction's form\n};\n\n";
    check_count(file, "paradigms", static_cast<long>(recs.size()), count);
}

// contractions: the contraction, its preposition and its article.
void emit_contractions(std::ostream& os, const std::string& name, long count, const std::string& file) {
    auto recs = read_records(file, 3);
    os << "const contraction_row " << name << "[] = {\n";
    for (auto& [line, f] : recs) {
        Paradigms::Contraction c{text_with_letters(f[0], file, line), text_with_letters(f[1], file, line),
                                 text_with_letters(f[2], file, line)};
        if (c.word.empty() || c.preposition.empty()) fail(file, line, "empty contraction or preposition");
        if (c.article != "dem" && c.article != "der" && c.article != "das")
            fail(file, line, "article '" + f[2] + "' (dem, der or das)");
        for (const auto& o : paradigms.contractions)
            if (o.word == c.word) fail(file, line, "contraction " + f[0] + " twice");
        os << "    {" << literal(c.word) << ", " << literal(c.preposition) << ", " << literal(c.article)
           << "},\n";
        paradigms.contractions.push_back(c);
    }
    os << "    {nullptr, nullptr, nullptr},\n};\n\n";
    check_count(file, "contractions", static_cast<long>(recs.size()), count);
}

// The readings field of a determiner's form: gender M, F, N or P (the
// plural), then case n, g, d or a, blank separated; bit 4 * gender + case.
unsigned readings_mask(const std::string& field, const std::string& file, int line) {
    unsigned mask = 0;
    std::istringstream readings(field);
    std::string r;
    while (readings >> r) {
        static const char genders[] = "MFNP";
        static const char cases[] = "ngda";
        const char* g = r.size() == 2 ? std::strchr(genders, r[0]) : nullptr;
        const char* c = r.size() == 2 ? std::strchr(cases, r[1]) : nullptr;
        if (!g || !c || !*g || !*c) fail(file, line, "bad reading '" + r + "'");
        const unsigned bit = 1u << ((g - genders) * 4 + (c - cases));
        if (mask & bit) fail(file, line, "reading '" + r + "' twice");
        mask |= bit;
    }
    if (mask == 0) fail(file, line, "form without readings");
    return mask;
}

// determiners: form, paradigm, readings, use ("-" or "variant"); the forms
// of the contractions follow (the readings of their article in the case
// they hold it in: the accusative for "das", else the dative), so that
// COUNT counts the determiners' rows only.
void emit_determiners(std::ostream& os, const std::string& name, long count, const std::string& file) {
    auto recs = read_records(file, 4);
    os << "const determiner_form " << name << "[] = {\n";
    std::vector<std::pair<std::string, unsigned>> articles;
    std::vector<std::string> seen;
    for (auto& [line, f] : recs) {
        const std::string word = text_with_letters(f[0], file, line);
        if (word.empty()) fail(file, line, "form without a word");
        for (const std::string& w : seen)
            if (w == word) fail(file, line, "form " + f[0] + " twice");
        seen.push_back(word);
        std::size_t p = 0;
        while (p < paradigms.names.size() && paradigms.names[p] != f[1]) ++p;
        if (p == paradigms.names.size())
            fail(file, line, "no paradigm " + f[1] + " (determiner_paradigms.txt)");
        const unsigned mask = readings_mask(f[2], file, line);
        if (f[3] != "-" && f[3] != "variant") fail(file, line, "use '" + f[3] + "' (- or variant)");
        if (f[1] == "der") articles.emplace_back(word, mask);
        os << "    {" << literal(word) << ", 0x" << std::hex << mask << std::dec
           << ", Paradigm::" << identifier(f[1]) << ", " << (f[3] == "variant" ? "true" : "false") << "},\n";
    }
    for (const auto& c : paradigms.contractions) {
        unsigned mask = 0;
        for (const auto& [w, m] : articles)
            if (w == c.article) mask = m;
        // The case bits: the accusative (3) for "das", the dative (2) else.
        const unsigned cases = c.article == "das" ? 0x8888u : 0x4444u;
        if (!(mask & cases)) fail(file, 0, "no form of the article " + c.article + " for " + c.word);
        os << "    {" << literal(c.word) << ", 0x" << std::hex << (mask & cases) << std::dec
           << ", Paradigm::none, false},\n";
    }
    os << "    {nullptr, 0, Paradigm::none, false},\n};\n\n";
    check_count(file, "forms", static_cast<long>(recs.size()), count);
}

// Writes the text to a side file and renames it into place, so that a
// failed run leaves no half-written file behind for the next build to
// compile.
void write_file(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) fail(tmp, 0, "cannot create");
        out << text;
        out.close();
        if (!out) fail(tmp, 0, "cannot write");
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        fail(path, 0, "cannot rename the generated file into place");
    }
}

int run(int argc, char** argv) {
    int first = 2;
    std::string operations_header, declarations_header;
    for (;;) {
        if (argc >= first + 2 && std::strcmp(argv[first], "--operations") == 0) {
            operations_header = argv[first + 1];
            first += 2;
        } else if (argc >= first + 2 && std::strcmp(argv[first], "--header") == 0) {
            declarations_header = argv[first + 1];
            first += 2;
        } else {
            break;
        }
    }
    if (argc < 2 || (argc - first) % 5 != 0) {
        std::fputs(
            "usage: gorvan-ruletab OUTPUT [--operations HEADER] [--header HEADER] {KIND NAME COUNT OPS "
            "FILE}...\n",
            stderr);
        return 2;
    }
    std::string output = argv[1];
    std::ostringstream os;
    os << "// Generated by gorvan-ruletab from data files; edit the data files, not this.\n\n"
          "namespace gorvan {\n\n";
    std::ostringstream operations, declarations;
    for (int i = first; i < argc; i += 5) {
        std::string kind = argv[i], name = argv[i + 1], ops = argv[i + 3], file = argv[i + 4];
        long count = to_long(argv[i + 2], 0, 100000, name, 0, "expected count");
        if (kind == "corrections") {
            read_corrections(name, count, file);
            continue;
        }
        write_corrections(os);
        if (kind == "parse")
            emit_parse(os, operations, name, count, ops, file);
        else if (kind == "typed")
            emit_typed(os, name, count, file);
        else if (kind == "ending")
            emit_ending(os, name, count, file);
        else if (kind == "completion")
            emit_completion(os, name, count, ops, file);
        else if (kind == "classmatch")
            emit_classmatch(os, name, count, file);
        else if (kind == "prep")
            emit_prep(os, name, count, file);
        else if (kind == "lists")
            emit_lists(os, declarations, name, count, file);
        else if (kind == "paradigms")
            emit_paradigms(os, declarations, name, count, file);
        else if (kind == "contractions")
            emit_contractions(os, name, count, file);
        else if (kind == "determiners")
            emit_determiners(os, name, count, file);
        else if (kind.compare(0, 5, "rows:") == 0)
            emit_rows(os, kind, name, count, file);
        else
            fail(name, 0, "unknown kind '" + kind + "'");
    }
    write_corrections(os);
    os << "}  // namespace gorvan\n";
    write_file(output, os.str());
    if (!operations_header.empty())
        write_file(operations_header,
                   "// Generated by gorvan-ruletab from data files; edit the data files, not this.\n"
                   "// The operation numbers that the rules of each parse table name, each once\n"
                   "// and rising.\n"
                   "#pragma once\n\n#include <array>\n#include <cstdint>\n\n"
                   "namespace gorvan::row_operations {\n\n" +
                       operations.str() + "\n}  // namespace gorvan::row_operations\n");
    if (!declarations_header.empty())
        write_file(declarations_header,
                   "// Generated by gorvan-ruletab from data files; edit the data files, not this.\n"
                   "#pragma once\n\n#include <cstdint>\n\nnamespace gorvan {\n\n" +
                       declarations.str() + "}  // namespace gorvan\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const Failure& f) {
        std::fprintf(stderr, "gorvan-ruletab: %s\n", f.text.c_str());
        return 1;
    }
}
