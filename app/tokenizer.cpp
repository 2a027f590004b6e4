// The tokenizer: turns the text of a sentence (or of one line, for the
// line-start test) into word and delimiter records, with the class that
// the text alone decides: "?" to be looked up, "#" kept untranslated, "H"
// a number. It also handles untranslated regions inside a sentence, German
// transcriptions, the replacements of the changes list, words broken by a
// hyphen at a line end, and format marks.
#include <cstring>
#include <string>
#include <string_view>

#include "app/engine.h"
#include "app/pipeline.h"
#include "kernel/chars.h"
#include "kernel/dicsys.h"
#include "kernel/findbuf.h"
#include "kernel/lang.h"
#include "kernel/strlex.h"
#include "kernel/translit.h"
#include "kernel/word.h"

namespace gorvan {

namespace {

// Tokens longer than this are neither rewritten nor changed.
constexpr std::size_t kMaxRewrite = 79;

// What a part of a token is made of.
struct PartCounts {
    int latin = 0;
    int upper = 0;
    int digits = 0;
    int cyrillic = 0;
    int other = 0;
};

// Moves the pending format marks into a record's leading marks.
void take_marks(char* pending, in_word* w) {
    if (!w) return;
    // Nearly always nothing waits and the record has none (the holder's
    // bytes past its end are always clear).
    if (pending[0] == '\0' && w->lead_marks[0] == '\0') return;
    copy_text(w->lead_marks, sizeof w->lead_marks, pending);
    std::memset(pending, 0, kMaxMarks + 1);
}

// Appends a mark to a mark holder of at most three; false when it is full.
bool add_mark(char* holder) {
    const std::size_t n = std::strlen(holder);
    if (n >= kMaxMarks) return false;
    holder[n] = kFormatMark;
    holder[n + 1] = '\0';
    return true;
}

// The class of a delimiter record: double quotation marks have one class,
// single ones and apostrophes another, whatever byte stands for them.
void set_delimiter_class(in_word* d, char c, bool russian) {
    const Quote q = quote_of(c, russian);
    if (q == Quote::kDouble)
        d->cls = '"';
    else if (q == Quote::kSingle)
        d->cls = '\'';
}

// Lower case with the special letters on their base letters: the form in
// which dictionaries hold their headwords.
std::string dictionary_key(const std::string& word, const char* language) {
    std::string key = word;
    for (char& c : key) c = vq_codr_base_member(tooemlower(c), language);
    return key;
}

}  // namespace

short CEngine::IsLeadingPunct(const char* text) {
    const char c = text[0];
    if (c == '\0' || c == '.' || c == '_' || c == '?') return 0;
    // A quotation mark is split off whatever letter its byte is elsewhere.
    if (is_quote(*this, c)) return 1;
    if (!IsSourcePunct(c)) return 0;
    if ((c == '#' || c == '/') && IsSrcAlpha(text[1])) return 0;
    return 1;
}

short CEngine::IsTrailingPunct(const char* position) {
    const char c = position[1];
    if (c == '\0' || c == '_') return 0;
    if (is_quote(*this, c)) return 1;
    if (!IsSourcePunct(c)) return 0;
    if (c == '.' && IsSrcAlpha(position[0])) return 0;
    return 1;
}

short CEngine::Tokenize(char* text, QUE_PAIR* queue, char end_char, short record_limit, bool* cut_short) {
    if (cut_short) *cut_short = false;
    if (!text || !queue) return 0;
    const bool line_start = end_char == '=';
    const char* open = settings.MarkOpen;
    const char* close = settings.MarkClose;
    const std::size_t open_len = std::strlen(open);
    const std::size_t close_len = std::strlen(close);
    const bool ansi_marks = settings.InputCode == 1;

    short counter = 0;
    std::string carry;  // a word broken at a line end, with its dash
    short carry_column = 0;
    std::string token;
    std::string word;  // the token without its punctuation

    // A format mark joins the pending marks, else the trailing marks of the
    // last record; false when both are full and it is a delimiter after all.
    auto place_mark = [&]() {
        if (add_mark(pending_marks)) return true;
        if (queue->first && add_mark(as_word(queue->last)->trail_marks)) return true;
        return false;
    };
    auto delimiter = [&](char c, char spacing, short column) -> in_word* {
        in_word* d = enque_dlm(queue, c, spacing);
        if (!d) return nullptr;
        d->column = column;
        take_marks(pending_marks, d);
        set_delimiter_class(d, c, source_is_ru(*this));
        return d;
    };
    // Joins a carried word part with the next one: with its dash when the
    // dictionaries hold that spelling, else without it.
    auto join_carry = [&](const std::string& part) {
        std::string with_dash = carry + part;
        if (dics) {
            dic_cursor(dics, &dics->que1)->current = nullptr;
            if (dic_find(dics, &dics->que1, dictionary_key(with_dash, settings.LanguagePair).c_str(), 0)) {
                return with_dash;
            }
        }
        return carry.substr(0, carry.size() - 1) + part;
    };

    CStrLex lex;
    for (const char* t = lex.First(text); t; t = lex.Next()) {
        const char* after = lex.LastEnd();
        token.assign(t, after ? static_cast<std::size_t>(after - t) : std::strlen(t));
        const short column = static_cast<short>(t - text);
        const bool last_of_line = after && is_line_end(*after);

        if (!line_start) {
            // Untranslated regions inside the sentence.
            if (starts_with_mark(token, open)) {
                region_flags[kInRegion] = 1;
                region_flags[kRegionInline] = 1;
                token.erase(0, open_len);
                const bool equals = !token.empty() && token[0] == '=';
                if (equals) token.erase(0, 1);
                region_flags[kRegionTranslit] = (equals || settings.RegionTranslit) ? 1 : 0;
            }
            const bool closes = ends_with_mark(token, close);
            if (!region_flags[kInRegion] && !closes) {
                if (starts_with_mark(token, close)) {
                    region_flags[kInRegion] = 0;
                    region_flags[kRegionInline] = 0;
                    region_flags[kRegionTranslit] = 0;
                    token.erase(0, close_len);
                }
            } else {
                if (closes) {
                    token.erase(token.size() - close_len);
                    region_flags[kInRegion] = 0;
                    region_flags[kRegionInline] = 0;
                    if (region_flags[kRegionTranslit] == 1) region_flags[kRegionTranslit] = 2;
                }
                if (!token.empty()) {
                    in_word* w = enque_word(queue, wc::kKept, token.c_str());
                    if (!w) return counter;
                    w->person = 3;
                    w->gender = 1;
                    w->column = column;
                    take_marks(pending_marks, w);
                    if (region_flags[kRegionTranslit]) {
                        xliterate(w->tran, token.c_str(), 1, sizeof w->tran);
                        w->cur = w->tran;
                        w->state = word_state::kTranslated;
                        w->link = link_mark::kTranslit;
                    }
                }
                if (region_flags[kRegionTranslit] == 2) region_flags[kRegionTranslit] = 0;
                continue;
            }
        } else {
            // The line-start test only notes that a marker was met.
            if (starts_with_mark(token, open)) {
                region_flags[kRegionMarker] = 1;
                token.erase(0, open_len);
            }
            if (starts_with_mark(token, close)) {
                region_flags[kRegionMarker] = 1;
                token.erase(0, close_len);
            }
            if (ends_with_mark(token, close)) {
                region_flags[kRegionMarker] = 1;
                token.erase(token.size() - close_len);
            }
        }
        if (token.empty()) continue;

        // Transcriptions and the changes list.
        if (token.size() <= kMaxRewrite) {
            if (settings.GermanTranscription) {
                std::string spelled(token.size() + 1, '\0');
                if (vq_codr_create_spec_chars(spelled.data(), token.c_str(), settings.LanguagePair)) {
                    token = spelled.c_str();
                }
            }
            // Its values are written whole, whatever their length.
            if (changes_buffer && changes_buffer->HasLines()) token = ChangeWord(changes_buffer, token);
        }
        const char first_char = token.empty() ? '\0' : token[0];

        // Leading punctuation: each character a delimiter record.
        std::size_t i = 0;
        in_word* last_lead = nullptr;
        while (i < token.size() &&
               (i == 0 ? IsLeadingPunct(token.c_str()) != 0
                       : ((IsSourcePunct(token[i]) || is_quote(*this, token[i])) && token[i] != '_'))) {
            const char c = token[i];
            if (!(ansi_marks && c == kFormatMark && place_mark())) {
                in_word* d = delimiter(c, last_lead ? out_spacing::kTight : out_spacing::kBlank,
                                       static_cast<short>(column + i));
                if (!d) return counter;
                if (last_lead && c == '.') d->cls = wc::kKept;
                last_lead = d;
            }
            ++i;
        }
        const std::string_view rest = std::string_view(token).substr(i);
        // Nothing but punctuation: no word follows it here.
        if (rest.empty()) continue;
        if (last_lead && carry.empty()) last_lead->link = link_mark::kBeforeWord;

        // Trailing punctuation, counted from the end; an apostrophe that
        // closes a token opened by one is held back from the count.
        std::size_t end = rest.size();
        const bool held = end > 0 && IsSourceApostrophe(rest[end - 1]) && IsSourceApostrophe(first_char);
        if (held) --end;
        std::size_t word_end = end;
        while (word_end > 0) {
            const std::size_t k = word_end - 1;  // the character tested
            const char c = rest[k];
            const bool trailing = k > 0 ? IsTrailingPunct(rest.data() + k - 1) != 0
                                        : ((IsSourcePunct(c) || is_quote(*this, c)) && c != '_');
            if (!trailing) break;
            --word_end;
        }
        word.assign(rest.data(), word_end);
        std::string_view trail = rest.substr(word_end);
        // The word takes the token's column, leading punctuation included.
        const short word_column = column;

        // Only a dash that ends the token breaks a word across the line
        // end: marks after it ("Strg-]", "linux-doc-*") belong to the word
        // and stay after it.
        if (!word.empty() && trail.size() == 1 && IsSourceDash(trail[0]) && last_of_line) {
            // A word broken across the line end: carried to the next token.
            if (carry.empty()) {
                carry = word + '-';
                carry_column = word_column;
            } else {
                carry = join_carry(word) + '-';
            }
            trail.remove_prefix(1);
        } else if (!carry.empty()) {
            const std::string joined = join_carry(word);
            carry.clear();
            if (!EnqueueToken(queue, joined.c_str(), &counter, carry_column)) return counter;
        } else {
            if (!EnqueueToken(queue, word.c_str(), &counter, word_column)) return counter;
        }

        // Each trailing character a delimiter record (or a format mark).
        for (std::size_t k = 0; k < trail.size(); ++k) {
            const char c = trail[k];
            if (ansi_marks && c == kFormatMark && place_mark()) continue;
            in_word* d = delimiter(c, out_spacing::kTight, static_cast<short>(column + i + word.size() + k));
            if (!d) return counter;
            if (c == '.') d->cls = wc::kKept;
        }
        if (line_start && record_limit > 0 && counter > 0 && carry.empty() && queue->first &&
            queue->last->seq >= record_limit) {
            if (cut_short) *cut_short = true;
            return counter;
        }
    }
    // A broken word that nothing continued keeps its dash.
    if (!carry.empty()) EnqueueToken(queue, carry.c_str(), &counter, carry_column);
    return counter;
}

in_word* CEngine::EnqueueToken(QUE_PAIR* queue, const char* token, short* counter, short column) {
    // A word record at the running column. A text too long for a record
    // becomes several untranslated records written without blanks between
    // them, so that nothing of it is lost. The text is a C string: a NUL
    // follows it.
    auto make_word = [&](char cls, std::string_view text) -> in_word* {
        in_word* w = nullptr;
        std::size_t at = 0;
        do {
            const bool whole = text.size() < static_cast<std::size_t>(kMaxSourceLen);
            const std::string piece = whole ? std::string() : std::string(text.substr(at, kMaxSourceLen));
            const std::string_view taken = whole ? text : std::string_view(piece);
            w = enque_word(queue, whole ? cls : static_cast<char>(wc::kKept),
                           whole ? text.data() : piece.c_str());
            if (!w) return nullptr;
            w->column = static_cast<short>(column + at);
            if (at == 0)
                take_marks(pending_marks, w);
            else
                w->spacing = out_spacing::kJoined;
            if (w->cls == wc::kKept) {
                w->person = 3;
                w->gender = 1;
            }
            at += taken.size();
        } while (at < text.size());
        column = static_cast<short>(column + text.size());
        return w;
    };

    // A number: digits, full stops and commas after a digit.
    if (_isdigit(token[0]) && std::strspn(token, "0123456789.,") == std::strlen(token))
        return make_word(wc::kNumber, token);
    // Kept untranslated: signs at the start, or a word of the words list.
    if (token[0] == '.' || token[0] == '#' || token[0] == '_' || token[0] == '?')
        return make_word(token[0] == '_' ? wc::kUnknown : wc::kKept, token);
    if (IsInWordsNotList(token)) return make_word(wc::kKept, token);

    const bool src_ru = source_is_ru(*this);
    auto classify = [&](const PartCounts& n) -> char {
        if ((n.latin && n.digits) || n.cyrillic || n.other || (settings.TokenClass && n.upper > 1))
            return wc::kKept;
        if (n.digits && !n.latin) return wc::kNumber;
        return wc::kUnknown;
    };
    auto frame_count = [&](char cls, const PartCounts& n) {
        if (*counter == 1 && cls == wc::kUnknown && queue->first)
            queue->first->did = static_cast<std::int16_t>(n.upper);
    };
    auto part_word = [&](std::string_view text, char cls, const PartCounts& n) {
        in_word* w = make_word(cls, text);
        if (w) w->q.did = static_cast<std::int16_t>(n.upper);
        return w;
    };

    PartCounts n;
    const char* part = token;
    const char* p = token;
    if (*p == '/') ++p;
    for (; *p; ++p) {
        const char c = *p;
        // Most characters are plain letters: no split character, Latin.
        if (_isalpha(c)) {
            ++n.latin;
            if (src_ru ? _isupper(c) : isoemcapital(c)) ++n.upper;
            continue;
        }
        const bool dash = IsSourceDash(c) != 0;
        const bool split = dash || c == '(' || c == '[' || c == '/' || (IsSourceComma(c) && !_isdigit(p[1]));
        if (split) {
            const char cls = classify(n);
            const bool only_latin = n.latin > 0 && !n.digits && !n.cyrillic && !n.other;
            // Hyphenated and slashed words stay one word.
            if (cls == wc::kUnknown && only_latin && (dash || c == '/')) continue;
            // An empty part (two split characters in a row) makes no word.
            const std::string text(part, p);
            if (!text.empty() && !part_word(text, cls, n)) return nullptr;
            in_word* d = enque_dlm(queue, c, out_spacing::kTight);
            if (!d) return nullptr;
            d->link = link_mark::kBeforeWord;
            d->column = column;
            column = static_cast<short>(column + 1);
            if (dash) d->cls = '-';
            if (!text.empty()) {
                ++*counter;
                frame_count(cls, n);
            }
            part = p + 1;
            n = PartCounts{};
            continue;
        }
        const bool latin = _isalpha(c) || (!src_ru && isoemalpha(c));
        if (latin) {
            ++n.latin;
            if (src_ru ? _isupper(c) : isoemcapital(c)) ++n.upper;
        } else if (_isdigit(c)) {
            ++n.digits;
        } else if (isruoemalpha(c)) {
            ++n.cyrillic;
        } else if (!IsSourceApostrophe(c) && c != '.' && c != kFormatMark && c != '\x02') {
            ++n.other;
        }
    }
    const char cls = classify(n);
    in_word* w = part_word(part, cls, n);
    if (!w) return nullptr;
    if (w->cls == wc::kUnknown) {
        ++*counter;
        frame_count(wc::kUnknown, n);
    }
    return w;
}

}  // namespace gorvan
