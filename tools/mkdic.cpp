#include "tools/mkdic.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/entry_line.h"
#include "kernel/dict.h"
#include "platform/codepage.h"

namespace gorvan {

namespace {

using uchar = unsigned char;

std::string at_line(std::string_view source, int line, const std::string& what) {
    return std::string(source) + ":" + std::to_string(line) + ": " + what;
}

bool valid_utf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();)
        if (utf8_decode(s, pos) < 0) return false;
    return true;
}

// The internal byte of a character: Cyrillic letters in code page 866,
// everything else in 850, 866 only for what 850 lacks; -1 when neither
// has it. The oe ligature is carried as in the rest of the system.
int internal_byte(long c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c == 0x0153) return kOemSmallOe;
    if (c == 0x0152) return kOemCapitalOe;
    if (c >= 0x0400 && c <= 0x04FF) return codepage_encode(CodePage::Cp866, static_cast<char32_t>(c));
    const int b = codepage_encode(CodePage::Cp850, static_cast<char32_t>(c));
    return b >= 0 ? b : codepage_encode(CodePage::Cp866, static_cast<char32_t>(c));
}

bool convert_utf8(std::string_view line, std::string& out, std::string& what) {
    out.clear();
    for (std::size_t pos = 0; pos < line.size();) {
        const long c = utf8_decode(line, pos);
        if (c < 0) {
            what = "not valid UTF-8";
            return false;
        }
        const int b = internal_byte(c);
        if (b < 0) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "character U+%04lX has no byte in code page 850 or 866", c);
            what = buf;
            return false;
        }
        out.push_back(static_cast<char>(b));
    }
    return true;
}

// Position of the cell [a][b][c] in group order: at every level "no
// letter" (n) comes before the letters.
long group_rank(std::int16_t n, std::int16_t a, std::int16_t b, std::int16_t c) {
    auto ord = [n](std::int16_t x) { return x == n ? 0L : x + 1L; };
    return (a * (n + 1L) + ord(b)) * (n + 1L) + ord(c);
}

struct Placed {
    const MkdicLine* line;
    std::int16_t a, b, c;
    bool digit;
};

// The meanings of a translation, cut at ";" outside "{...}" and "[...]".
std::vector<std::string_view> meanings_of(std::string_view t) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    char close = 0;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        const char c = i < t.size() ? t[i] : ';';
        if (close) {
            if (c == close) close = 0;
            if (i < t.size()) continue;
        }
        if (c == '{') close = '}';
        if (c == '[') close = ']';
        if (c == ';' && !close) {
            out.push_back(t.substr(from, i - from));
            from = i + 1;
        }
    }
    return out;
}

// Blank once its comments ("{...}", skipped by the readers) are left out.
bool blank(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '{') {
            const std::size_t close = t.find('}', i);
            if (close == std::string_view::npos) return true;
            i = close;
        } else if (t[i] != ' ' && t[i] != '\t') {
            return false;
        }
    }
    return true;
}

// What is wrong with one side of an entry's data (the data for a word
// typed without or with accented letters).
std::string data_fault(std::string_view headword, std::string_view side) {
    if (side.empty()) return "";
    const EntryData d = read_entry_data(side);
    if (d.combination_only) return "";
    // A combination's member parts follow their own grammar.
    if (headword.find(' ') != std::string_view::npos &&
        (d.cls == entry_mark::kMembers || d.cls == entry_mark::kMembersWithFirst))
        return "";
    if (!d.grammar.empty() && d.grammar.back() != ']') return "grammar list without its \"]\"";
    const std::string_view t = d.translation;
    // "=": the word is transliterated (a text after it is its rendering).
    if (!t.empty() && t[0] == '=') return "";
    if (blank(t)) {
        // Letters right after the class letter are read as an extension
        // code, not as the translation.
        if (!d.ext.empty())
            return "no translation (\"" + std::string(d.ext) +
                   "\" is read as an extension code: put a blank before it)";
        return "no translation";
    }
    // The first meaning is the word's; one between others would be listed
    // as an empty alternative. (A last ";" is harmless.)
    const std::vector<std::string_view> meanings = meanings_of(t);
    bool any = false;
    for (const std::string_view m : meanings) any = any || !blank(m);
    if (!any) return "no translation";
    for (std::size_t i = 0; i < meanings.size(); ++i)
        if (blank(meanings[i]) && (i == 0 || i + 1 < meanings.size()))
            return "empty meaning in the translation";
    return "";
}

}  // namespace

std::string mkdic_entry_fault(std::string_view line) {
    const EntryLine e = read_entry_line(line);
    if (e.kind != EntryKind::data) return "";
    std::string fault = data_fault(e.headword, e.plain);
    if (fault.empty() && e.has_accented) fault = data_fault(e.headword, e.accented);
    return fault;
}

bool mkdic_check_options(const MkdicOptions& opt, std::string& error) {
    if (opt.abc != 26 && opt.abc != 32 && opt.abc != 43) {
        error = "alphabet must be 26, 32 or 43";
        return false;
    }
    if (opt.depth != 2 && opt.depth != 3) {
        error = "depth must be 2 or 3";
        return false;
    }
    if (opt.version != kDicVersion210 && opt.version != kDicVersion211) {
        error = "version must be 2.10 or 2.11";
        return false;
    }
    if (opt.language.empty() || opt.language.size() > 4) {
        error = "language must have 1 to 4 letters";
        return false;
    }
    if (opt.type == '\0') {
        error = "type must be one letter";
        return false;
    }
    if (opt.description.size() > 40) {
        error = "description longer than 40 characters";
        return false;
    }
    if (opt.code.size() > 8) {
        error = "code longer than 8 characters";
        return false;
    }
    return true;
}

bool mkdic_read_entries(std::string_view text, std::string_view source, const MkdicOptions& opt,
                        std::vector<MkdicLine>& lines, std::vector<std::string>& errors) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0 &&
        opt.input != MkdicInput::Cp850)
        text.remove_prefix(3);
    const bool utf8 = opt.input == MkdicInput::Utf8 || (opt.input == MkdicInput::Auto && valid_utf8(text));
    const char language = opt.language.empty() ? '\0' : opt.language[0];

    int number = 0;
    std::string converted;
    std::string what;
    auto bad = [&](const std::string& fault) { errors.push_back(at_line(source, number, fault)); };
    while (!text.empty()) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.empty() || raw[0] == '#') continue;

        if (utf8) {
            if (!convert_utf8(raw, converted, what)) {
                bad(what);
                continue;
            }
        } else {
            converted.assign(raw);
        }
        if (converted.size() >= static_cast<std::size_t>(kDicBlockSize)) {
            bad("line of 2048 bytes or more");
            continue;
        }
        if (converted.find('\0') != std::string::npos) {
            bad("NUL byte in the line");
            continue;
        }
        const std::size_t star = converted.find('*');
        if (star == std::string::npos) {
            bad("no \"*\" after the headword");
            continue;
        }
        const char first[2] = {converted[0], '\0'};
        char letters[3];
        const bool in_alphabet =
            Index0(first[0], nullptr, opt.abc) < opt.abc || vq_dict_is_valid_char1(first[0]);
        if (!in_alphabet || !dic_key_letters(first, language, opt.depth, letters)) {
            bad("headword does not begin with a lower-case letter or digit of the alphabet");
            continue;
        }
        if (!dic_key_letters(converted.c_str(), language, opt.depth, letters)) {
            bad("headword cannot be searched: a character after its first is neither a lower-case letter nor "
                "a "
                "separator");
            continue;
        }
        const std::string fault = opt.check_entries ? mkdic_entry_fault(converted) : std::string();
        if (!fault.empty()) {
            bad(fault);
            continue;
        }
        lines.push_back(MkdicLine{converted, star, number});
    }
    return errors.empty();
}

bool mkdic_read_entries(std::string_view text, std::string_view source, const MkdicOptions& opt,
                        std::vector<MkdicLine>& lines, std::string& error) {
    std::vector<std::string> errors;
    if (mkdic_read_entries(text, source, opt, lines, errors)) return true;
    error = errors.front();
    return false;
}

bool mkdic_build(std::vector<MkdicLine> lines, const MkdicOptions& opt, std::string& image,
                 std::string& error) {
    if (!mkdic_check_options(opt, error)) return false;
    const std::int16_t n = opt.abc;
    const char language = opt.language[0];

    // Index cells of every line. Headwords that begin with a digit are
    // searched under the first letter that has entries, so they are placed
    // there (at its start: digits sort before letters).
    std::vector<Placed> placed;
    placed.reserve(lines.size());
    std::int16_t first_letter = n;
    for (const MkdicLine& l : lines) {
        char letters[3];
        if (!dic_key_letters(l.text.c_str(), language, opt.depth, letters)) {
            error = "line " + std::to_string(l.source_line) + ": headword cannot be searched";
            return false;
        }
        Placed p{&l, 0, 0, 0, letters[0] == '\0'};
        dic_key_cell(letters, n, opt.depth, &p.a, &p.b, &p.c);
        if (!p.digit) first_letter = std::min(first_letter, p.a);
        placed.push_back(p);
    }
    if (first_letter == n) first_letter = 0;
    for (Placed& p : placed)
        if (p.digit) p.a = first_letter;

    std::stable_sort(placed.begin(), placed.end(), [n](const Placed& x, const Placed& y) {
        const long rx = group_rank(n, x.a, x.b, x.c);
        const long ry = group_rank(n, y.a, y.b, y.c);
        if (rx != ry) return rx < ry;
        // Byte order of the headwords: a headword stands before every
        // longer one that begins with it ("zum" before "zum beispiel").
        const std::string_view hx(x.line->text.data(), x.line->headword_length);
        const std::string_view hy(y.line->text.data(), y.line->headword_length);
        const std::size_t common = std::min(hx.size(), hy.size());
        const int cmp = std::memcmp(hx.data(), hy.data(), common);
        if (cmp != 0) return cmp < 0;
        return hx.size() < hy.size();
    });

    // Entry text: a line break, then each line with its own line break.
    std::string text = "\n";
    std::vector<std::int64_t> offsets;  // offset of the line break before each line
    offsets.reserve(placed.size());
    for (const Placed& p : placed) {
        offsets.push_back(kDicHeaderSize + static_cast<std::int64_t>(text.size()) - 1);
        text += p.line->text;
        text += '\n';
    }
    const std::int32_t index_bytes = dic_index_size(n, opt.depth);
    const std::int64_t letters_bytes = opt.version > kDicVersion210 ? n * 8 : 0;
    const std::int64_t total =
        kDicHeaderSize + static_cast<std::int64_t>(text.size()) + index_bytes + letters_bytes;
    if (total > INT32_MAX) {
        error = "dictionary larger than 2 GiB";
        return false;
    }

    const std::int32_t width = n + 1;
    const bool deep = opt.depth == 3;
    std::vector<std::int32_t> cells(static_cast<std::size_t>(index_bytes / 4), -1);
    auto cell = [&](std::int16_t a, std::int16_t b, std::int16_t c) -> std::int32_t& {
        const std::int32_t k = deep ? (a * width + b) * width + c : a * width + b;
        return cells[static_cast<std::size_t>(k)];
    };
    std::vector<std::int32_t> letter_start(n, -1), letter_count(n, 0);
    std::vector<std::int32_t> pair_start(static_cast<std::size_t>(n) * width, -1);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const auto off = static_cast<std::int32_t>(offsets[i]);
        std::int32_t& c = cell(p.a, p.b, deep ? p.c : 0);
        if (c == -1) c = off;
        if (letter_start[p.a] == -1) letter_start[p.a] = off;
        ++letter_count[p.a];
        std::int32_t& ps = pair_start[static_cast<std::size_t>(p.a) * width + p.b];
        if (ps == -1) ps = off;
    }
    // A "no letter" cell is read as the start of everything that begins with
    // the letters before it, so it is filled even when no headword ends there.
    for (std::int16_t a = 0; a < n; ++a) {
        if (letter_start[a] == -1) continue;
        std::int32_t& head = cell(a, n, n);
        if (head == -1) head = letter_start[a];
        if (!deep) continue;
        for (std::int16_t b = 0; b < n; ++b) {
            const std::int32_t ps = pair_start[static_cast<std::size_t>(a) * width + b];
            std::int32_t& pc = cell(a, b, n);
            if (ps != -1 && pc == -1) pc = ps;
        }
    }

    DicHeader h{};
    std::memcpy(h.magic, dic_magic, kDicMagicSize);
    std::memcpy(h.code, opt.code.data(), opt.code.size());
    std::memcpy(h.language, opt.language.data(), opt.language.size());
    h.type[0] = opt.type;
    std::memcpy(h.description, opt.description.data(), opt.description.size());
    h.version = opt.version;
    h.depth = opt.depth;
    h.abc = n;
    h.text_offset = kDicHeaderSize;
    h.index_offset = static_cast<std::int32_t>(kDicHeaderSize + text.size());
    h.file_size = static_cast<std::uint32_t>(total);
    h.time = opt.time;
    h.entries = static_cast<std::int32_t>(placed.size());

    image.assign(kDicHeaderSize, '\0');
    dic_header_encode(h, reinterpret_cast<uchar*>(image.data()));
    h.checksum = vq_dict_set_csd(reinterpret_cast<const uchar*>(image.data()));
    dic_header_encode(h, reinterpret_cast<uchar*>(image.data()));
    image += text;
    auto put32 = [&image](std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) image.push_back(static_cast<char>(u >> (8 * i)));
    };
    for (std::int32_t v : cells) put32(v);
    if (letters_bytes) {
        for (std::int16_t a = 0; a < n; ++a) {
            put32(letter_start[a]);
            put32(letter_count[a]);
        }
    }
    return true;
}

}  // namespace gorvan
