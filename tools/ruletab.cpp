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
//   KIND  parse  (number, model, replacement, operation)
//         typed  (number, model, type)
//         agree  (op, step, word, gender bits, number, condition, text)
//         prep   (case mark, mark letter, case set, texts for &-numbers 1-7)
//         lists  (name, words): named word lists, lines of one name in a
//                row making one list; the names go to the --header
//         paradigms  (name, adjectives, what): the determiners' paradigms;
//                the names go to the --header
//         contractions  (contraction, preposition, article)
//         determiners  (form, paradigm, readings, use); after paradigms and
//                contractions, whose forms it appends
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
// (line number, fields).
std::vector<std::pair<int, std::vector<std::string>>> read_records(const std::string& file,
                                                                   std::size_t fields) {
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
        if (f.size() != fields)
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

void emit_parse(std::ostream& os, std::ostream& operations, const std::string& name, long count,
                const std::string& ops, const std::string& file) {
    auto recs = read_records(file, 4);
    std::set<long> numbers;
    os << "const parse_rule " << name << "[] = {\n";
    long with_op = 0;
    long expected = 1;
    for (auto& [line, f] : recs) {
        check_number(file, line, to_long(f[0], 0, 100000, file, line, "rule number"), expected++);
        auto model = unescape(f[1], file, line);
        if (!model || model->empty()) fail(file, line, "rule without a model");
        auto repl = unescape(f[2], file, line);
        long op = to_long(f[3], 0, 255, file, line, "operation number");
        if (op != 0) {
            ++with_op;
            numbers.insert(op);
        }
        os << "    {" << literal(model) << ", " << literal(repl) << ", " << op << "},\n";
    }
    os << "    {nullptr, nullptr, 0},\n};\n\n";
    emit_operation_list(operations, name, numbers);
    check_count(file, "rules", static_cast<long>(recs.size()), count);
    if (ops != "-")
        check_count(file, "rules naming an operation", with_op,
                    to_long(ops, 0, 100000, file, 0, "operation count"));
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

void emit_agree(std::ostream& os, const std::string& name, long count, const std::string& file) {
    auto recs = read_records(file, 7);
    os << "const agreement_row " << name << "[] = {\n";
    for (auto& [line, f] : recs) {
        long op = to_long(f[0], 1, 255, file, line, "operation number");
        long step = to_long(f[1], 0, 9, file, line, "step");
        auto word = unescape(f[2], file, line);
        if (!word || word->empty()) fail(file, line, "row without a word");
        std::string gender;
        if (f[3] == "any") {
            gender = "0";
        } else {
            if (f[3].size() < 3 || f[3].compare(0, 2, "0x") != 0) fail(file, line, "bad gender bits");
            unsigned long v = 0;
            for (std::size_t i = 2; i < f[3].size(); ++i) {
                int d = hex_digit(f[3][i]);
                if (d < 0 || v > 0x0FFFFFFFUL) fail(file, line, "bad gender bits");
                v = v * 16 + static_cast<unsigned long>(d);
            }
            if (v == 0) fail(file, line, "gender bits 0 (write any)");
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%lXu", v);
            gender = buf;
        }
        std::string number;
        if (f[4] == "0" || f[4] == "1")
            number = f[4];
        else if (f[4] == "any")
            number = "-1";
        else
            fail(file, line, "bad number '" + f[4] + "'");
        static const char* const conds[] = {"none", "no_other_marks", "no_dative_no_case3",
                                            "accusative_mark"};
        bool known = false;
        for (const char* c : conds) known = known || f[5] == c;
        if (!known) fail(file, line, "unknown condition '" + f[5] + "'");
        auto text = unescape(f[6], file, line);
        os << "    {" << op << ", " << step << ", " << literal(word) << ", " << gender << ", " << number
           << ", agree_cond::" << f[5] << ", " << literal(text) << "},\n";
    }
    os << "    {0, 0, nullptr, 0, 0, agree_cond::none, nullptr},\n};\n\n";
    check_count(file, "agreement rows", static_cast<long>(recs.size()), count);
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
        if (kind == "parse")
            emit_parse(os, operations, name, count, ops, file);
        else if (kind == "typed")
            emit_typed(os, name, count, file);
        else if (kind == "agree")
            emit_agree(os, name, count, file);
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
