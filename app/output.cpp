// The output: the output text of a sentence, built from its word queue once
// the translator has run over it, its re-wrapping to the line widths of the
// source lines, and every write of text for the user (the output file or
// standard output, with the echo on standard error under -SO), recoded for
// the output code mode.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/codemode.h"
#include "app/engine.h"
#include "app/pipeline.h"
#include "generator/capitals.h"
#include "kernel/chars.h"
#include "kernel/dict.h"
#include "kernel/dicsys.h"
#include "kernel/gram.h"
#include "kernel/lang.h"
#include "kernel/translit.h"
#include "kernel/word.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gorvan {

namespace {

// The parser's mark on a delimiter it read as a clause break, written into
// the spacing field.
constexpr std::uint8_t kClauseBreakMark = '=';

// A text written in capitals: after its first letter (which the word
// forms may have lowered) a capital and no small letter ("USA", "OK",
// "IM MOMENT"); "McDonald", "T-Shirt" and "Im Moment" are not, and their
// translations take the capital of the first letter only.
bool in_capitals(const char* text) {
    if (!text || !*text) return false;
    for (const char* p = text + 1; *p; ++p) {
        if (isoemsmall(*p)) return false;
    }
    return capital_count(text + 1) > 0;
}

// Whether a text holds a letter at all.
bool has_letter(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        if (isoemcapital(*p) || isoemsmall(*p)) return true;
    }
    return false;
}

// A word typed with a small first letter and a capital after it ("kB",
// "mDNS"): no rule of capitals writes it otherwise, though the noun forms
// raise its first letter.
bool small_then_capital(const in_word* w) {
    return !w->prefix[0] && !std::strchr(w->src, ' ') && capital_count(w->src + 1) > 0 &&
           !typed_first_capital(w);
}

// A combination ("am Ende", "zur Zeit") whose translation is its own words
// takes the letter case they were typed with: the entries are stored in
// small letters, and the capitals of a single word cover only its first.
// Written out in its own language, a single word does the same after its
// first letter ("CeBIT", "LaTeX", "PCs"); its first letter, which the
// finder may have changed, follows the capitals count. A word typed with a
// small first letter and a capital after it ("kB", "mDNS") is written so
// in no other way: it keeps its first letter too, whatever the entry's.
void take_typed_case(const in_word* w, char* cur, bool own_language) {
    const std::size_t n = strnlen(w->src, sizeof w->src);
    const bool combination = std::memchr(w->src, ' ', n) != nullptr;
    if ((!combination && !own_language) || n == 0 || std::strlen(cur) != n) return;
    for (std::size_t i = 0; i < n; ++i)
        if (tooemlower(cur[i]) != tooemlower(w->src[i])) return;
    const std::size_t from = combination ? 0 : 1;
    std::memcpy(cur + from, w->src + from, n - from);
    if (small_then_capital(w)) cur[0] = tooemlower(cur[0]);
}

inline bool is_part(const in_word* w) {
    return w && w->kind == word_kind::kWord && (w->link == link_mark::kPart || w->link == link_mark::kMember);
}

inline bool is_frame(const in_word* w) {
    return w && w->kind == word_kind::kDelimiter && w->cls == wc::kFrame;
}

// The text of an alternative as it is shown: one that begins with "W" has
// its capitals blanked and, from a "#" or "{" on, only the text up to the
// matching "#" or "}"; one leading blank goes.
std::string alternative_text(const char* text) {
    if (!text) return std::string();
    if (text[0] != entry_mark::kMembersWithFirst) return text;
    std::string shown;
    for (const char* p = text + 1; *p; ++p) {
        if (*p == '#' || *p == '{') {
            const char close = *p == '#' ? '#' : '}';
            const char* end = std::strchr(p + 1, close);
            shown += ' ';
            shown.append(p + 1, end ? static_cast<std::size_t>(end - (p + 1)) : std::strlen(p + 1));
            break;
        }
        shown += (*p >= 'A' && *p <= 'Z') ? ' ' : *p;
    }
    if (!shown.empty() && shown[0] == ' ') shown.erase(0, 1);
    return shown;
}

// A write to standard output failed because its reader has gone: the run
// ends quietly, as filters do; any other failure is reported.
void closed_pipe_ends_run(int err, std::FILE* f) {
    if (err == EPIPE && f == stdout) end_by_closed_pipe();
}

void report_write_error(int err, const char* name) {
    con_printf(stderr, "Error %d writing file %s", err, con_text_from_locale(name).c_str());
    if (err != 0) con_printf(stderr, ": %s", std::strerror(err));
    con_fputs("\n", stderr);
}

// Internal text to the output: transliterated first under -X, then recoded
// for the output code mode.
std::string to_output(const char* text, bool transliterate) {
    std::string out;
    if (transliterate) {
        out.assign(std::strlen(text) * kStrlatxCharMax + 1, '\0');
        strlatx(text, out.data(), out.size());
        out.resize(std::strlen(out.c_str()));
    } else {
        out = text;
    }
    return out;
}

// Writes a delimiter of the sentence and joins the word after it where it
// is written against that word.
void write_delimiter(in_word* w, const in_word* prev, std::string& text) {
    const char c = w->src[0];
    in_word* next = w->q.next ? as_word(w->q.next) : nullptr;
    // The parser marks a comma or dash it read as a clause break in the
    // spacing field; a dash typed after a blank keeps the blank ("ja -
    // aber"), as its column tells.
    const bool marked_after_blank = w->spacing == kClauseBreakMark && c == '-' && prev &&
                                    prev->kind == word_kind::kWord && prev->column < w->column &&
                                    prev->column + prev->src_len < w->column;
    if (w->spacing == out_spacing::kBlank || marked_after_blank) {
        text += ' ';
        text += c;
    } else if (w->spacing != out_spacing::kFrame && w->spacing != out_spacing::kHidden &&
               w->spacing != out_spacing::kHidden2 && c) {
        // The finder splits a word at "--" into one delimiter of both
        // ("rwx--rwx"): it is written whole.
        if (w->link == link_mark::kDoubleHyphen)
            text += w->src;
        else
            text += c;
    }
    // A delimiter written right before its word joins it; a comma that is a
    // member of a combination ("ginge, um") does not.
    if (w->link && w->link != link_mark::kMember && w->link != link_mark::kPart && next &&
        next->kind == word_kind::kWord)
        next->spacing = out_spacing::kJoined;
    // An opening bracket typed against its word (the word's column is its
    // token's) stays so, whatever link a pass gave it.
    if ((c == '(' || c == '[') && next && next->kind == word_kind::kWord && next->column == w->column &&
        next->spacing == out_spacing::kTight)
        next->spacing = out_spacing::kJoined;
}

// How a word's source was typed: with a capital at its first letter (or
// marked as a noun that takes one), and in capitals throughout.
struct typed_capitals {
    bool first = false;
    bool shouts = false;
};

typed_capitals source_capitals(const in_word* prev, const in_word* w, const char* cur, bool has_tran,
                               bool own_language) {
    // A whole translation is upper-cased only for a source written in
    // capitals: the count of capitals alone would upper-case "T-Shirt",
    // "Fu\xE1" and a combination such as "von Zeit zu Zeit".
    // The word forms lower the first letter of some sources (a verb or
    // adjective reading); the count of capitals typed still tells ("Heben
    // Sie", "Ricco Gro\xE1") where the text is written out in its own
    // language (another language need not write a capital there: "das
    // Gute", "the good"); a part of a word carries the count of the whole
    // word.
    typed_capitals t;
    t.first = isoemupper(w->src[0]) != 0 || (own_language && !is_part(w) && !hyphen_joined(prev, w) &&
                                             w->q.did > capital_count(w->prefix) + capital_count(w->src));
    // Written out in its own language, a word typed without a capital at
    // its first letter keeps its small letter: the noun forms raise the
    // first letter of every noun, and the finder that of a word after a
    // prefix or a hyphen it split off, but a small word read as one is none
    // as typed ("ein paar", "500 g", "Anton", "4-j\x84hrige"). A member of a
    // combination that stands for a typed word counts its own capitals
    // ("mit verstellter Stimme an"). A noun takes its capital where the
    // generator marked it; an infinitive made a noun ("beim Lesen") too,
    // whose source the finder did not raise.
    const bool typed_first_cap = typed_first_capital(w) || takes_noun_capital(w);
    const bool own_word = !is_part(w) || has_letter(w->src);
    if (own_language && !typed_first_cap && own_word && !std::strchr(w->src, ' '))
        t.first = false;
    else if (own_language && typed_first_cap && own_word &&
             (hyphen_joined(prev, w) || is_part(w) || (takes_noun_capital(w) && w->cls != wc::kNoun)))
        t.first = true;
    t.shouts = in_capitals(w->src);
    // A word typed with a small first letter and a capital after it ("kB",
    // "mDNS") neither starts with a capital nor is written in capitals,
    // whatever letter the noun forms gave its source.
    if (own_language && small_then_capital(w)) t = typed_capitals{};
    if ((w->link == link_mark::kTranslit || w->link == link_mark::kPercent) &&
        !(t.first && has_tran && !isoemupper(cur[0])))
        t = typed_capitals{};
    return t;
}

// The capitals a sentence carries from word to word: the frame's count of
// capitals typed, whether its first word is written, and whether the word
// before was written in capitals.
struct sentence_capitals {
    int first_caps = 0;
    bool first_done = false;
    bool kept_caps = false;
};

// Gives a word written out its capitals: those of its source, the first
// word's of the sentence, or a part's of the part before it.
void write_capitals(const CCodeDispatch& codes, sentence_capitals& s, const in_word* prev, in_word* w,
                    char* cur, bool has_tran, bool own_language) {
    auto upper_first = [&](char* text) {
        if (text && *text) *text = codes.ToDstUpper(*text);
    };
    auto upper_rest = [&](char* text) {
        for (char* p = text; p && *p; ++p) *p = codes.ToDstUpper(*p);
    };
    const typed_capitals t = source_capitals(prev, w, cur, has_tran, own_language);
    // A part carries on the capitals of the part before it only when it
    // stands for no typed word of its own: a member that does takes them
    // from its own source ("F\x84ngt er an?", "h\x94rst du zu?", not "Er An",
    // "Du Zu").
    if (is_part(w) && is_part(prev) && !has_letter(w->src)) {
        const char* prev_tran = prev->cur ? prev->cur : prev->tran;
        if (isoemupper(prev_tran[0]) || t.first) upper_first(cur);
        if (s.kept_caps) upper_rest(cur);
    } else if (!s.first_done && s.first_caps > 0) {
        s.first_done = true;
        // The first word's count stands in for a source that holds no
        // letters of its own (a word the passes put there).
        const bool first_shouts = !has_letter(w->src) && s.first_caps >= 2;
        if (w->prefix_tran[0]) {
            upper_first(w->prefix_tran);
            if (in_capitals(w->prefix) || (!has_letter(w->prefix) && first_shouts))
                upper_rest(w->prefix_tran);
        }
        const bool shouts = t.shouts || first_shouts;
        if (!shouts) {
            // After a prefix that opens the sentence the word keeps its
            // letter as typed ("Zuviel").
            char* p = cur;
            if (*p == ',') ++p;
            if (*p == ' ') ++p;
            if (!own_language || !w->prefix_tran[0] || t.first) upper_first(p);
        } else {
            upper_rest(cur);
        }
        s.kept_caps = shouts;
    } else {
        s.first_done = true;
        if (w->prefix_tran[0]) {
            if (isoemupper(w->prefix[0])) upper_first(w->prefix_tran);
            if (in_capitals(w->prefix)) upper_rest(w->prefix_tran);
        }
        if (t.first) upper_first(cur);
        // A word the finder raised to look it up and the generator wrote
        // back as typed ("zugegen").
        else if (own_language && !w->prefix_tran[0] && !is_part(w) && isoemcapital(cur[0]) &&
                 !typed_first_capital(w) && isoemcapital(w->src[0]))
            cur[0] = tooemlower(cur[0]);
        if (t.shouts) upper_rest(cur);
        s.kept_caps = t.shouts;
    }
}

// Writes a word no dictionary translated as it was typed.
void write_untranslated(const in_word* w, bool kept, bool own_language, std::string& text) {
    if (w->spacing == out_spacing::kTight) text += ' ';
    if (w->cls == wc::kKept && std::strchr(w->prefix_tran, '-'))
        text += w->prefix_tran;
    else
        text += w->prefix;
    // The finder raises the first letter of a word it looks up after a
    // prefix it split off; in its own language the word is written as it
    // was typed. A word typed in capitals ("UMGEBUNG") was not raised. So
    // is a word typed with a small first letter (and perhaps capitals after
    // it) that a stage raised to read it as a name or a noun ("mDNS",
    // "seconds").
    const bool raised = own_language && !kept && isoemcapital(w->src[0]) &&
                        ((w->prefix[0] && !typed_first_capital(w) && !in_capitals(w->src)) ||
                         (!w->prefix[0] && own_capitals(w) < capital_count(w->src)));
    // A word whose reading as a verb lowered its first letter ("Siehe" of a
    // sentence the passes left untranslated) is written with the capital it
    // was typed with.
    const bool lowered = !w->prefix[0] && isoemsmall(w->src[0]) && own_capitals(w) > capital_count(w->src);
    if (raised) text += tooemlower(w->src[0]);
    if (lowered) text += tooemupper(w->src[0]);
    text += raised || lowered ? w->src + 1 : w->src;
}

// Writes a word's translation and gives where it begins in the text; a
// leading comma of the translation goes after the frame, a bracket or a
// comma.
std::size_t write_translation(const in_word* w, const in_word* prev, const char* cur, std::string& text) {
    if (w->spacing == out_spacing::kTight && cur[0] != ',' && cur[0] != ':') text += ' ';
    const std::size_t word_at = text.size();
    text += w->prefix_tran;
    const char* t = cur;
    if (t[0] == ',' && prev && prev->kind == word_kind::kDelimiter &&
        (is_frame(prev) || prev->src[0] == '(' || prev->src[0] == ',')) {
        ++t;
        if (prev->src[0] != ',' && *t == ' ') ++t;
    }
    text += t;
    return word_at;
}

// The other translations of a word as they are shown: only those that
// differ from the word as written and from each other, in the case of the
// word they stand beside.
std::vector<std::string> shown_alternatives(const CCodeDispatch& codes, const in_word* w, const char* cur,
                                            const std::string& written) {
    std::vector<std::string> shown_alts;
    for (in_word* a = w->next_alt; a; a = a->next_alt) {
        std::string shown = alternative_text(a->cur ? a->cur : a->tran);
        if (!shown.empty() && isoemupper(cur[0])) {
            shown[0] = codes.ToDstUpper(shown[0]);
            if (cur[1] && isoemupper(cur[1])) {
                for (char& c : shown) c = codes.ToDstUpper(c);
            }
        }
        std::string alt = w->prefix_tran;
        alt += shown;
        if (alt == written || std::find(shown_alts.begin(), shown_alts.end(), alt) != shown_alts.end())
            continue;
        shown_alts.push_back(std::move(alt));
    }
    return shown_alts;
}

}  // namespace

short CEngine::BuildOutput(QUE_PAIR* queue, std::string& out, short flag) {
    sentence_flagged = 0;
    if (!queue) return 0;
    const char* language = settings.LanguagePair;
    const bool source_letters_translate = translates_into_source_language(dics, language);
    const bool alternatives = (flag == 0 || settings.AltAlways) &&
                              (settings.AltOnMeanings || settings.ShowAlternatives || settings.SkipSyntax);
    const in_word* frame = queue->first ? as_word(queue->first) : nullptr;
    sentence_capitals caps;
    caps.first_caps = is_frame(frame) ? frame->q.did : 0;

    // Written straight onto the output text, whose room serves every
    // sentence.
    std::string& text = out;
    in_word* prev = nullptr;
    in_word* last_unknown = nullptr;  // the last word counted as unknown
    std::string written;              // the word with alternatives, as written
    for (QUE* r = queue->first; r; r = r->next) {
        in_word* w = as_word(r);
        if (w->lead_marks[0]) {
            text += w->lead_marks;
            w->lead_marks[0] = '\0';
        }
        if (w->kind == word_kind::kDelimiter) {
            write_delimiter(w, prev, text);
        } else {
            char* cur = w->cur ? w->cur : w->tran;
            const bool has_tran = cur[0] != '\0';
            written.clear();
            // A word kept as typed that a parser rule gave another class
            // ("(s)" as a masked bracket's content) has no translation: it is
            // written as typed, not lost.
            const bool kept_without_text = !has_tran && (w->cls0 == wc::kKept || w->tran_cls == wc::kKept);
            const bool translated = w->state >= word_state::kFound && !kept_without_text &&
                                    (source_letters_translate || !vq_codr_is_spec_char(cur[0], language));
            if (translated && has_tran) take_typed_case(w, cur, source_letters_translate);

            // Capitals as the source had them.
            if (w->cls != wc::kUnknown && (has_tran || w->prefix[0] || w->prefix_tran[0])) {
                write_capitals(*this, caps, prev, w, cur, has_tran, source_letters_translate);
            } else if (!translated && has_letter(w->src)) {
                // A word written out as typed ("Linux") opens the sentence
                // itself: the word after it keeps its small letter.
                caps.first_done = true;
            }
            if (!translated) {
                // A word that the finder split at a hyphen or a slash was
                // counted as one word: it counts as one unknown word.
                const bool split_part =
                    prev && prev->kind == word_kind::kDelimiter &&
                    (prev->link == link_mark::kSlash || prev->link == link_mark::kDoubleHyphen) &&
                    last_unknown && last_unknown->q.next == &prev->q;
                // Numbers and words kept untranslated are no unknown words,
                // also when the parser has given them another class since
                // (the class a parser rule replaced stays in the translation
                // class).
                auto kept_class = [](std::uint8_t c) { return c == wc::kNumber || c == wc::kKept; };
                const bool kept = kept_class(w->cls) || kept_class(w->cls0) || kept_class(w->tran_cls);
                if (!kept && w->src[0] != '_') {
                    if (!split_part) ++settings.UnknownCount;
                    sentence_flagged = 1;
                    last_unknown = w;
                }
                write_untranslated(w, kept, source_letters_translate, text);
            } else if (has_tran) {
                const std::size_t word_at = write_translation(w, prev, cur, text);
                if (alternatives && w->next_alt) written.assign(text, word_at, std::string::npos);
            }
            // The other translations of the word, in brackets.
            if (translated && alternatives && w->next_alt) {
                const std::vector<std::string> shown_alts = shown_alternatives(*this, w, cur, written);
                if (!shown_alts.empty()) {
                    sentence_flagged = 1;
                    text += settings.AltOpen;
                    for (std::size_t i = 0; i < shown_alts.size(); ++i) {
                        if (i > 0) text += ';';
                        text += shown_alts[i];
                    }
                    text += settings.AltClose;
                }
            }
        }
        if (w->trail_marks[0]) {
            text += w->trail_marks;
            w->trail_marks[0] = '\0';
        }
        prev = w;
    }
    return 0;
}

short CEngine::RewrapOutput(const std::string& whole, const char* tail, short n) {
    rewrapped.clear();
    if (!lines || n < 1) return 0;
    const int width = settings.LineWidth > 0 ? settings.LineWidth : 72;
    n = static_cast<short>(std::min<int>(n, open_max_lines));
    const char* p = whole.c_str();
    int col = 0;

    // Copies text onto the line while the column stays below the bound,
    // completes the word in hand within the width, and breaks the line at
    // the last blank. A line takes at least one word, and a word is never
    // cut: one longer than the line stands on it whole.
    auto fill = [&](std::string& line, int bound) {
        const std::size_t start = line.size();
        while (*p && col < bound) {
            line += *p++;
            ++col;
        }
        if (*p && col < width) {
            while (*p && *p != ' ' && col < width) {
                line += *p++;
                ++col;
            }
        }
        if (*p && *p != ' ') {
            const std::size_t blank = line.rfind(' ');
            if (blank != std::string::npos && blank >= start) {
                const std::size_t back = line.size() - blank;
                p -= back;
                col -= static_cast<int>(back);
                line.resize(blank);
            } else {
                while (*p && *p != ' ') {
                    line += *p++;
                    ++col;
                }
            }
        }
        if (line.size() == start) {
            while (*p && *p != ' ') {
                line += *p++;
                ++col;
            }
        }
    };

    // A source line's width. Record 0 that holds the rest of a line after
    // the sentence before ends where that line ended: its text starts
    // where the output of that sentence stopped, not at column 0.
    auto source_width = [&](int k) {
        return k == 0 && cut_rest ? rewrap_column + 1 + lines[0].length : static_cast<int>(lines[k].length);
    };

    // The source lines first, each keeping its prefix and bullet.
    int i = 0;
    for (; i < n && (i == 0 || *p); ++i) {
        if (*p == ' ') ++p;
        const text_line& rec = lines[i];
        const std::size_t start = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<int>(rec.text_start, 0)), std::strlen(rec.text));
        std::string line(rec.text, start);
        col = (i == 0 && cut_rest) ? rewrap_column + 1 + static_cast<int>(start) : static_cast<int>(start);
        int bound = width;
        if (n >= 2) bound = std::min<int>(bound, source_width(i == n - 1 && i > 0 ? i - 1 : i));
        fill(line, bound);
        rewrapped.push_back(line + "\n");
    }

    // Further lines carry the last source line's indentation.
    if (*p) {
        const text_line& last = lines[n - 1];
        std::string lead;
        if (cut_rest) {
            lead = prefix_copy;
        } else {
            lead.assign(last.text,
                        std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(last.prefix_length, 0)),
                                              std::strlen(last.text)));
            if (last.text_start > last.prefix_length) {
                lead.append(static_cast<std::size_t>(last.text_start - last.prefix_length), ' ');
            }
        }
        const int bound = n >= 2 ? std::min<int>(width, source_width(n - 2)) : width;
        while (*p) {
            if (*p == ' ') ++p;
            if (!*p) break;
            std::string line = lead;
            col = static_cast<int>(lead.size());
            fill(line, bound);
            rewrapped.push_back(line + "\n");
        }
    }

    // The sentence's terminator takes the place of the last line end.
    if (tail && std::strcmp(tail, "\n") != 0) {
        std::string& line = rewrapped.back();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        line += tail;
    }
    rewrap_column = static_cast<std::int16_t>(col);
    return static_cast<short>(rewrapped.size());
}

short CEngine::OpenOutputFile(const char* name) {
    // Written afresh, the old file gives way only when the run is done.
    output_fresh = settings.OutputOpenMode == 'N';
    out_file = output_fresh ? fresh_output.Open(name) : pf_fopen(name, "a");
    if (!out_file) {
        report_open_error(errno, name);
        return -1;
    }
    return 0;
}

void CEngine::CloseOutputFile(const char* out_name) {
    if (!out_file) return;
    errno = 0;
    std::FILE* closing = out_file;
    // A run that could not write or read all leaves a file written afresh
    // as it was before.
    const int closed = output_fresh ? fresh_output.Close(!write_failed && !read_failed) : pf_fclose(out_file);
    output_fresh = false;
    if (closed != 0 && !write_failed) {
        closed_pipe_ends_run(errno, closing);
        report_write_error(errno, out_name ? out_name : settings.OutputName);
        write_failed = 1;
    }
    out_file = nullptr;
}

void CEngine::WriteOut(const char* text) {
    if (!text || !*text || write_failed) return;
    if (settings.EchoToStderr && !stdout_tty) con_fputs(text, stderr);
    if (output_to_file) {
        WriteOutFile(text);
        return;
    }
    // A code mode of its own is written as its bytes, under every locale
    // as into a file, unless a terminal shows the text: it is shown as
    // characters. So is every mode under a locale that is not converted. A
    // character the code page lacks is its byte there, or "?".
    std::string in_page;
    if (!con_converting() || (settings.OutputCode != kCodeOem && !stdout_tty)) {
        in_page = text;
        con_foreign_to_page(in_page.data(), con_codepage(kConOut));
    }
    errno = 0;
    if (in_page.empty() ? con_fputs(text, stdout) != 0 : con_write_bytes(stdout, in_page) != in_page.size()) {
        closed_pipe_ends_run(errno, stdout);
        report_write_error(errno, settings.OutputName);
        write_failed = 1;
    }
}

void CEngine::WriteOutFile(const char* text) {
    if (!text || !*text || !out_file || write_failed) return;
    // A file that is not in the locale's set gets the byte of its own code
    // page for a character the internal one lacks, or "?".
    std::string in_page;
    if (!con_converting() || settings.OutputCode != kCodeOem) {
        in_page = text;
        con_foreign_to_page(in_page.data(), con_codepage(kConOut));
        text = in_page.c_str();
    }
    errno = 0;
    if (con_fputs(text, out_file) != 0) {
        closed_pipe_ends_run(errno, out_file);
        report_write_error(errno, settings.OutputName);
        write_failed = 1;
        return;
    }
    ++settings.LinesWritten;
}

void CEngine::WriteOutUtf8(const std::string& text) {
    if (text.empty() || write_failed) return;
    if (settings.EchoToStderr && !stdout_tty) con_write_utf8(stderr, text);
    std::FILE* f = output_to_file ? out_file : stdout;
    errno = 0;
    if (!f || con_write_utf8(f, text) != text.size()) {
        closed_pipe_ends_run(errno, f);
        report_write_error(errno, settings.OutputName);
        write_failed = 1;
        return;
    }
    if (output_to_file) ++settings.LinesWritten;
}

// Internal text of the source language (code page 850 or 866), recoded for
// the output code mode; the console shows it in the page it now has.
void CEngine::PutText(const char* text) {
    if (!text) return;
    std::string out = to_output(text, settings.TransliterateOutput != 0);
    OemToOutput(out.c_str(), out.data());
    const ConsolePage page(OutputCodePage(TextKind::Source));
    WriteOut(out.c_str());
}

// Banner and statistics texts, held in the internal code page of the
// message language. The prompt and the header line are Latin text in
// either language: they are recoded as such.
void CEngine::PutConvertedText(const char* text) {
    if (!text) return;
    std::string out = to_output(text, settings.TransliterateOutput != 0);
    const std::int16_t language = settings.MessageLanguage;
    if (language == 1 &&
        vq_codr_is_buf_ru_language(out.c_str(), static_cast<short>(std::min<std::size_t>(out.size(), 0x7FFF)),
                                   settings.LanguagePair) <= 0) {
        settings.MessageLanguage = 0;
    }
    MessageToOutput(out.c_str(), out.data());
    {
        const ConsolePage page(OutputCodePage(TextKind::Message));
        WriteOut(out.c_str());
    }
    settings.MessageLanguage = language;
}

short CEngine::PutSentence(short /*unused*/, short with_terminator, const char* tail, short n) {
    PutSourceWords(with_terminator, n);
    if (settings.KeepLayout) n = RewrapOutput(output_text, tail, n);
    PutMeanings(tail, n);
    return 2;
}

void CEngine::PutSourceWords(short with_terminator, short n) {
    if (!settings.EchoSource) return;
    std::string echo = "\n";
    for (int i = 0; i < n; ++i) echo += lines[i].text;
    if (with_terminator && std::strcmp(terminator, "\n") != 0) echo += terminator;
    echo += "\n";
    OemToOutput(echo.c_str(), echo.data());
    const ConsolePage page(OutputCodePage(TextKind::Source));
    WriteOut(echo.c_str());
}

// The translation: target-language text.
void CEngine::WriteTarget(const char* text) {
    std::string out = to_output(text, settings.TransliterateOutput != 0);
    OemToTargetOutput(out.c_str(), out.data());
    const ConsolePage page(OutputCodePage(TextKind::Target));
    WriteOut(out.c_str());
}

// The same for a text the caller has no more use for: recoded where it
// stands unless it is transliterated.
void CEngine::WriteTarget(std::string& text) {
    if (settings.TransliterateOutput) {
        WriteTarget(text.c_str());
        return;
    }
    OemToTargetOutput(text.c_str(), text.data());
    const ConsolePage page(OutputCodePage(TextKind::Target));
    WriteOut(text.c_str());
}

void CEngine::PutMeanings(const char* tail, short n) {
    if (settings.KeepLayout && n) {
        output_text.clear();
        for (int i = 0; i < n && i < static_cast<int>(rewrapped.size()); ++i)
            WriteTarget(rewrapped[i].c_str());
        return;
    }
    const text_line& first = lines[0];
    const std::size_t prefix = std::min<std::size_t>(
        static_cast<std::size_t>(first.text_start > 0 ? first.text_start : 0), std::strlen(first.text));
    // Its room is kept from sentence to sentence.
    std::string& out = target_text;
    out.assign(first.text, prefix);
    const char* text = output_text.c_str();
    if (*text == ' ') ++text;
    out += text;
    out += tail ? tail : "";
    WriteTarget(out);
}

}  // namespace gorvan
