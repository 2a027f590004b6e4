// The word-form frame: the final German form of a translated word, by its
// class: the phrase tail set aside and appended again, the stored forms
// behind a digit, and the cases of the classes without rule lists of their
// own.
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "generator/form_text.h"
#include "generator/gener.h"
#include "kernel/chars.h"
#include "kernel/codes.h"
#include "kernel/dicsys.h"
#include "kernel/entry_line.h"
#include "kernel/lang.h"
#include "kernel/util.h"
#include "parser/corrections.h"
#include "parser/wordclass_ops.h"

namespace gorvan {

FormText::FormText(in_word* w) : w_(w) {
    if (!w->cur || w->cur < w->tran || w->cur >= w->tran + sizeof w->tran) {
        char copy[sizeof w->tran];
        copy_text(copy, sizeof copy, w->cur);
        std::memcpy(w->tran, copy, sizeof copy);
        w->cur = w->tran;
    }
}

std::size_t FormText::room() const { return static_cast<std::size_t>(w_->tran + sizeof w_->tran - w_->cur); }

unsigned char FormText::last(std::size_t k) const {
    const std::size_t n = length();
    return k < n ? static_cast<unsigned char>(w_->cur[n - 1 - k]) : 0;
}

bool FormText::ends(const char* ending) const {
    const std::size_t n = length(), e = std::strlen(ending);
    return e <= n && std::memcmp(w_->cur + n - e, ending, e) == 0;
}

bool FormText::ends_in_one_of(Lists list) const {
    for (const char* const* e = german::words(list); *e; ++e)
        if (ends(*e)) return true;
    return false;
}

bool FormText::ends_in(const char* letters) const {
    const unsigned char c = last();
    return c && std::strchr(letters, c);
}

void FormText::cut(std::size_t n) {
    const std::size_t len = length();
    w_->cur[n < len ? len - n : 0] = 0;
}

void FormText::append(const char* s) {
    if (!s) return;
    char* p = w_->cur + length();
    char* const end = w_->cur + room() - 1;
    while (*s && p < end) *p++ = *s++;
    *p = 0;
}

bool FormText::typed_with(const char* ending) const {
    // The source in small letters is the text and the ending, compared
    // letter by letter without a copy.
    const char* src = w_->src;
    const std::size_t typed = strnlen(src, sizeof w_->src - 1);
    const std::size_t n = length();
    const std::size_t e = std::strlen(ending);
    if (typed != n + e) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (tooemlower(src[i]) != w_->cur[i]) return false;
    for (std::size_t i = 0; i < e; ++i)
        if (tooemlower(src[n + i]) != ending[i]) return false;
    return true;
}

bool FormText::typed_without_e() const {
    const std::size_t n = length();
    if (n < 4 || !ends("en") || std::strchr(w_->cur, ' ')) return false;
    char src[sizeof w_->src];
    copy_text(src, sizeof src, w_->src);
    stroemlwr(src);
    return std::strlen(src) == n - 1 && std::strncmp(src, w_->cur, n - 2) == 0 && src[n - 2] == 'n';
}

void FormText::assign_typed() {
    assign(w_->src);
    w_->cur[0] = tooemlower(w_->cur[0]);
}

bool FormText::keep_zu_infinitive() {
    char src[sizeof w_->src];
    copy_text(src, sizeof src, w_->src);
    stroemlwr(src);
    // The text up to its first digit (the stored forms are left alone).
    const std::size_t n = std::strcspn(w_->cur, "0123456789");
    if (std::strlen(src) != n + 2) return false;
    for (std::size_t at = 1; at < n && src[at - 1] == w_->cur[at - 1]; ++at) {
        if (std::strncmp(src + at, "zu", 2) == 0 && std::strncmp(src + at + 2, w_->cur + at, n - at) == 0) {
            assign_typed();
            return true;
        }
    }
    return false;
}

bool FormText::may_keep_typed() const {
    if (may_keep_typed_ < 0) may_keep_typed_ = !alternative_ && translates_into_itself(dics_, w_) ? 1 : 0;
    return may_keep_typed_ == 1;
}

void FormText::cut_at_digit() { w_->cur[std::strcspn(w_->cur, "0123456789")] = 0; }

bool FormText::take_stored(char digit, bool skip_second) {
    char* p = std::strchr(w_->cur, digit);
    if (!p) {
        cut_at_digit();
        return false;
    }
    ++p;
    if (skip_second && _isdigit(*p)) ++p;
    w_->cur = p;
    cut_at_digit();
    return true;
}

void FormText::insert(std::size_t at, const char* s) {
    const std::size_t len = length(), add = std::strlen(s);
    if (at > len || len + add + 1 > room()) return;
    std::memmove(w_->cur + at + add, w_->cur + at, len - at + 1);
    std::memcpy(w_->cur + at, s, add);
}

bool FormText::apply_first(const ending_rule* rules) {
    for (const ending_rule* r = rules; r->ending; ++r) {
        if (!ends(r->ending)) continue;
        if (r->append) replace(r->cut, r->append);
        return true;
    }
    return false;
}

namespace {

// A past participle ends in "-t" or "-n" ("gemacht", "gegangen", "getan"):
// a word typed with another ending is none, whatever verb form a pass gave
// it ("mu\xE1 lange beim Fundament verweilen", "ich gehe gerne hin").
bool typed_as_no_participle(const in_word* w) {
    const std::size_t n = strnlen(w->src, sizeof w->src);
    const char last = n ? tooemlower(w->src[n - 1]) : '\0';
    return last != 't' && last != 'n';
}

// Verb-stem forms "E", "e", "h": the participle and the further verb forms.
void verb_stem_form(in_word* w, FormText& t) {
    if (!wc::one_of(w->tran_cls, "VGvhe") && w->cls != 'E') return;
    if (typed_as_infinitive(w) || t.keep_zu_infinitive()) return;
    // A participle the finder read and typed as its translation stays one
    // whatever verb form a pass gave it ("ist angewiesen auf").
    if (w->cls0 == wc::kParticiple && t.typed_with()) return;
    // A finite form the finder read (it gave it a person) is no participle
    // nor infinitive where a pass made it a verb-group form: "verlieren
    // hei\xE1t" keeps "hei\xE1t", "noch lange nicht" keeps "lange". A
    // participle takes its auxiliary's person, which a plural gives as the
    // number alone ("sind doppelt so hoch" as "ist doppelt so hoch").
    if (w->cls0 == wc::kVerb && (w->person != 0 || w->number != 0) &&
        (w->verb_form == 0 || typed_as_no_participle(w)) && t.may_keep_typed()) {
        t.assign_typed();
        return;
    }
    const bool stored = t.take_stored('2', true);
    char infinitive[sizeof w->tran];
    copy_text(infinitive, sizeof infinitive, t.text());
    const bool flag8 = pflag(w, parser_flag::kKeepsEn), flag9 = pflag(w, parser_flag::kKeepsEnTenLn);
    if (t.ends("rn")) t.replace(1, "t");
    if (stored) return;
    // A participle the finder read comes with verb form 1 and is its own
    // translation: "gehalten" must not become "gehaltet".
    if (!flag9 && w->verb_form != 1 && t.ends("ten")) t.replace(1, "t");
    if (!flag8 && !flag9 && w->verb_form != 1 && t.ends("en")) t.replace(2, "t");
    if (!flag9 && t.ends("ln")) t.replace(1, "t");
    // A past participle built from the infinitive takes "ge".
    if (w->cls == wc::kParticiple && std::strcmp(infinitive, t.text()) != 0) {
        const int at = ge_position(infinitive);
        if (at >= 0) t.insert(static_cast<std::size_t>(at), "ge");
    }
}

// A word the finder read as an adjective and then as a noun typed with its
// capital, with no verb among its readings.
bool noun_of_adjective_read_as_verb(const in_word* w) {
    return w->cls0 == wc::kAdjective && w->tran_cls == wc::kNoun && isoemupper(w->src[0]);
}

// A verb the finder read as a participle ("gekauft", "gesehen") stays one
// where a pass made it a finite past: after its auxiliary a past would read
// "hat das Auto kaufte". The target look-up's stored form is the participle
// ("kaufte2gekauft"); a translation that is the participle itself stays.
bool read_as_participle(const in_word* w) { return w->cls0 == 'E' && w->verb_form == 1; }

bool ends_in_t(const char* src) {
    const std::size_t n = std::strlen(src);
    return n > 1 && (src[n - 1] == 't' || src[n - 1] == 'T');
}

void participle_form(FormText& t) { t.take_stored('2', true); }

// Present participles and stems "G", "g".
void stem_form(CEnGener& g, in_word* w, FormText& t) {
    // A present participle the finder read off its infinitive ("gr\x81\xE1" "end":
    // "gr\x81\xE1" "en").
    if ((t.ends("en") || t.ends("rn") || t.ends("ln")) && t.typed_with("d")) {
        t.append("d");
        return;
    }
    if (wc::one_of(w->tran_cls, "PgG") || w->tran_cls == wc::kVerbA4) return;
    if (t.take_stored('4', false)) return;
    if (std::strcmp(t.text(), "be") == 0) return;
    if (t.ends("e") && !t.ends("ee") && !t.ends("oe")) {
        t.cut(1);
    } else if (t.ends("-")) {
        t.cut(1);
    } else if (t.ends("en") || t.ends("rn") || t.ends("ln")) {
        // A German infinitive: its present participle.
        t.append("d");
    } else {
        g.DoubleConsonant(t.text(), static_cast<short>(t.length()),
                          static_cast<std::size_t>(w->tran + sizeof w->tran - t.text()));
    }
}

// The finder's mark on the rest of a word it split a particle off.
constexpr std::uint8_t kSplitRest = 0x08;

// The particle record the finder made of the word's "zu" or "ge" right
// before its rest, untouched since; null when there is none. The rest
// carries the finder's mark, or stands in the same column as the particle
// (typed as one word): a pass that marks a group's head in the same field
// ("freizugebenden Dateien, wie ...", a list) wipes the mark out.
in_word* split_particle_of(QUE_PAIR* words, const in_word* rest) {
    if (!words) return nullptr;
    for (QUE* q = words->first; q && q->next; q = q->next) {
        if (q->next != &rest->q) continue;
        in_word* p = as_word(q);
        // A pass may have given the particle another class ("hier
        // abzulegenden" read as two adjectives); the class it replaced
        // still tells.
        const bool particle = p->kind == word_kind::kWord &&
                              (p->cls == wc::kParticle || p->tran_cls == wc::kParticle) &&
                              p->state == word_state::kPrefixSplit &&
                              ((rest->flags & kSplitRest) || p->column == rest->column) &&
                              (ascii_iequal(p->src, "zu") || ascii_iequal(p->src, "ge"));
        return particle ? p : nullptr;
    }
    return nullptr;
}

// Appends the particle cut from a word between two of its letters: in
// capitals where both are capitals ("UMGEBUNG", cut as "UM", "ge",
// "BUNG"), for the finder keeps the particle in small letters.
void append_particle(char* text, std::size_t size, const char* particle, char before, char after) {
    char p[3] = {particle[0], particle[0] ? particle[1] : '\0', '\0'};
    if (isoemcapital(before) && isoemcapital(after)) {
        p[0] = tooemupper(p[0]);
        if (p[0]) p[1] = tooemupper(p[1]);
    }
    append_text(text, size, p, 2);
}

// The word as typed: the rest's source with the particle after its
// separable prefix; false when the source begins with no such prefix.
bool typed_word(const in_word* rest, const in_word* particle, char* whole, std::size_t size) {
    char lower[sizeof rest->src];
    copy_text(lower, sizeof lower, rest->src);
    stroemlwr(lower);
    // The finder cuts the particle before a stem as short as "tun"
    // ("abzutun", "darzutun").
    const std::size_t at = split_prefix_length(lower, 2);
    const std::size_t len = std::strlen(rest->src);
    if (at == 0 || at > len || len + 3 > size) return false;
    copy_text(whole, size, rest->src, at);
    append_particle(whole, size, particle->src, rest->src[at - 1], rest->src[at]);
    append_text(whole, size, rest->src + at, len - at);
    return true;
}

// The particle is back in its word and writes nothing of its own. A
// delimiter that joins the word it is written before ("Desktop-Umgebungen"
// cut as "Desktop", "-", "ge", "Umgebungen") joins the rest: the particle
// it would join is empty.
void drop_particle(QUE_PAIR* words, in_word* particle, in_word* rest) {
    // The particle's record is the word's own, with the count of capitals
    // typed in it: the rest, written as the whole word, takes it.
    if (rest->q.did < particle->q.did) rest->q.did = particle->q.did;
    particle->tran[0] = '\0';
    particle->cur = particle->tran;
    particle->state = word_state::kFound;
    for (QUE* q = words ? words->first : nullptr; q && q->next; q = q->next) {
        if (q->next != &particle->q) continue;
        const in_word* d = as_word(q);
        if (d->kind == word_kind::kDelimiter && d->link && d->link != link_mark::kMember &&
            d->link != link_mark::kPart)
            rest->spacing = out_spacing::kJoined;
        break;
    }
}

// A correction rule changed the word: its text or its person.
bool corrected(const in_word* w) { return pflag(w, parser_flag::kCorrected); }

// An auxiliary's present translates to its infinitive, which the parser
// reads ("sein" before a nominative). Where no pass made it a verb (a verb
// takes the forms of its person) and no correction rule changed it, the
// typed form is the one the sentence needs: "ist", "sind", "habe", never
// "sein".
bool unformed_auxiliary(const in_word* w, const FormText& t) {
    if (corrected(w)) return false;
    if (w->cls0 != wc::kAuxiliary || w->cls == 'V' || w->cls == 'v' || w->verb_form != 0) return false;
    for (const char* infinitive : {"sein", "haben", "werden"})
        if (std::strcmp(t.text(), infinitive) == 0) return true;
    return false;
}

// The form of the typed auxiliary's verb and tense for the person and
// number; null when the typed word is none of those forms.
const char* auxiliary_form(const char* typed, int person, int number) {
    if (person < 1 || person > 3 || number > 1) return nullptr;
    for (const auxiliary_row* row = auxiliary_forms; row->form[0]; ++row)
        for (const char* form : row->form)
            if (ascii_iequal(typed, form)) return row->form[(number == 1 ? 3 : 0) + person - 1];
    return nullptr;
}

// Whether the word was typed with a clitic "s" at its end, with or
// without the apostrophe.
bool typed_clitic_s(const in_word* w) {
    const std::size_t n = strnlen(w->src, sizeof w->src);
    return n > 2 && (w->src[n - 1] == 's' || w->src[n - 1] == 'S');
}

// A translation class of a verb form.
bool verb_class(std::uint8_t c) { return c && std::strchr("VvEeGgZh", c); }

// A word typed in lower case that the finder could read only as the noun
// made of an adjective ("das Teure", "das Fragile"), typed with an
// adjective's ending ("teurer Freund", "mit fragiler Struktur"): it is
// that adjective, as typed. Not a form in "-n" right after a determiner and
// before a verb or a preposition typed small: there it is the noun ("aus
// den augen verlieren").
bool adjective_read_as_its_noun(const QUE_PAIR* words, const in_word* w, FormText& t) {
    const char first = w->src[0];
    if (w->tran_cls != wc::kNoun || tooemupper(first) == first || !gram_has(w->ga, gl::kNeuter)) return false;
    t.cut_at_digit();
    if (!t.ends("e")) return false;
    const in_word* before = previous_word(words, w);
    const in_word* after = w->q.next ? as_word(w->q.next) : nullptr;
    if (before && before->kind == word_kind::kWord && before->cls == wc::kDeterminer && after &&
        after->kind == word_kind::kWord &&
        (after->cls == wc::kVerb || after->cls == wc::kAuxiliary || after->cls == wc::kPreposition) &&
        !isoemupper(after->src[0]) && t.typed_with("n"))
        return false;
    for (const char* ending : {"r", "n", "s", "m"}) {
        if (!t.typed_with(ending)) continue;
        t.append(ending);
        return true;
    }
    return false;
}

// The delimiter of a compound the finder split at a hyphen or slash
// ("Sicherheits-Updates", "und/oder") right after the word, when another
// part follows it; null otherwise.
const in_word* compound_joint_after(const in_word* w) {
    const QUE* n = w->q.next;
    if (!n || !n->next) return nullptr;
    const in_word* d = as_word(const_cast<QUE*>(n));
    if (d->kind != word_kind::kDelimiter || d->link != link_mark::kSlash ||
        (d->src[0] != '-' && d->src[0] != '/'))
        return nullptr;
    // The next part right after the delimiter ("Welt- und" holds none).
    const in_word* part = as_word(n->next);
    return part->kind == word_kind::kWord && part->column == d->column + 1 ? d : nullptr;
}

// The last part of the compound the word belongs to (the word itself when
// no part follows it).
const in_word* last_compound_part(const in_word* w) {
    while (const in_word* d = compound_joint_after(w)) w = as_word(d->q.next);
    return w;
}

// A reference to a manual page: "(" and a digit right after the word
// ("sane-scsi(5)").
bool before_page_reference(const in_word* w) {
    const QUE* n = w->q.next;
    if (!n || !n->next) return false;
    const in_word* open = as_word(const_cast<QUE*>(n));
    const in_word* after = as_word(n->next);
    return open->kind == word_kind::kDelimiter && open->src[0] == '(' &&
           static_cast<unsigned char>(after->src[0]) >= '0' &&
           static_cast<unsigned char>(after->src[0]) <= '9';
}

// The number of capitals in a text.
int own_capitals(const char* text) {
    int n = 0;
    for (; *text; ++text)
        if (isoemcapital(*text)) ++n;
    return n;
}

// A capital after the first letter: a word in capitals ("SANE", "GIMPs")
// or a name with a capital inside ("CeBIT", "kB"). No form of the
// dictionaries is written so.
bool capital_inside(const in_word* w) {
    for (const char* p = w->src[0] ? w->src + 1 : w->src; *p; ++p)
        if (isoemcapital(*p)) return true;
    return false;
}

// The last part of a compound the finder split at a hyphen or slash
// ("Paketmanagement-Befehle"): a delimiter that joins it to a part before.
bool after_compound_joint(const QUE_PAIR* words, const in_word* w) {
    for (const QUE* r = words ? words->first : nullptr; r && r->next; r = r->next) {
        if (r->next->next == &w->q) {
            const in_word* part = as_word(const_cast<QUE*>(r));
            return part->kind == word_kind::kWord && compound_joint_after(part) != nullptr;
        }
    }
    return false;
}

// The word of the sentence whose alternative the record is (a further
// meaning or variant, chained from the word and not linked into the
// sentence); null for a word of the sentence.
const in_word* owner_of_alternative(const QUE_PAIR* words, const in_word* w) {
    if (w->q.next) return nullptr;
    for (const QUE* r = words ? words->first : nullptr; r; r = r->next) {
        const in_word* x = as_word(const_cast<QUE*>(r));
        for (const in_word* a = x->next_alt; a; a = a->next_alt)
            if (a == w) return x;
    }
    return nullptr;
}

// The first word of the sentence (its capital says nothing of its class).
bool first_of_sentence(const QUE_PAIR* words, const in_word* w) {
    for (const QUE* r = words ? words->first : nullptr; r; r = r->next) {
        const in_word* x = as_word(const_cast<QUE*>(r));
        if (x->kind != word_kind::kWord || x->cls == wc::kFrame || x->cls == wc::kDeleted) continue;
        return x == w;
    }
    return false;
}

// The classes of adjectives and determiners whose endings their context
// gives.
bool declined_by_context(std::uint8_t c) {
    return c == wc::kAdjective || wc::in_set(c, "\xA2\xA3\xDC\xE0\xE4\xE7\xE8\xE9\xFC");
}

// Whether a text begins with n letters of another, letter case aside.
bool same_start(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!a[i] || tooemlower(a[i]) != tooemlower(b[i])) return false;
    return true;
}

// Whether the rebuilt form of an adjective is the typed one with another
// ending or none ("neue": "neues", "neu"): only then did the context
// settle its ending. A form whose stem the rules built anew ("hohes" as
// "hoheses", "file" as "fit") is no correction of the typed word.
bool only_ending_changed(const char* typed, const char* rebuilt) {
    static const char* const kEndings[] = {"em", "en", "er", "es", "e"};
    const std::size_t n = std::strlen(typed);
    const std::size_t m = std::strlen(rebuilt);
    auto ending = [](const char* s) {
        if (!*s) return true;
        for (const char* e : kEndings)
            if (stroemicmp(s, e) == 0) return true;
        return false;
    };
    bool typed_ending = false;
    for (const char* e : kEndings) {
        const std::size_t k = std::strlen(e);
        if (n <= k || stroemicmp(typed + n - k, e) != 0) continue;
        typed_ending = true;
        if (m >= n - k && same_start(typed, rebuilt, n - k) && ending(rebuilt + n - k)) return true;
    }
    // Typed without an ending ("ein neu Auto").
    return !typed_ending && m >= n && same_start(typed, rebuilt, n) && ending(rebuilt + n);
}

// A typed participle "ge...t" whose rebuilt form is "ge...en" on the same
// stem.
bool strong_participle_for_weak(const char* typed, const char* rebuilt) {
    const std::size_t n = std::strlen(typed), m = std::strlen(rebuilt);
    if (n < 5 || m != n + 1 || std::strncmp(typed, "ge", 2) != 0) return false;
    return typed[n - 1] == 't' && same_start(typed, rebuilt, n - 1) &&
           std::strcmp(rebuilt + n - 1, "en") == 0;
}

// A class of the finder's non-noun readings of a capitalised word: verb
// forms and participles.
bool verb_reading(std::uint8_t c) { return c && std::strchr("VvEeGgUh", c); }

// The rule "kept-as-typed": a word no correction rule changed comes back
// as it was typed where the form the rules built for it is none the
// sentence asks for; a word a correction rule changed takes the form the
// rule settled. The reason the word is kept, or null where the rebuilt
// form stands.
const correction_rule& kept_as_typed_rule() {
    static const correction_rule rule = [] {
        correction_rule r{};
        r.name = "kept-as-typed";
        r.does =
            "A word no correction rule changed comes back as typed where the dictionaries do not hold it as "
            "typed, it is written with a capital inside or as a name, or its rebuilt form is no form of the "
            "typed word, or it is a determiner that fits its noun or an adjective with a plural's ending "
            "before a noun that may be a plural, without determiner; an auxiliary's present keeps its typed "
            "person.";
        r.pass = "generator";
        return r;
    }();
    return rule;
}

// The adjective or participle written against the word after a hyphen
// ("Leerraum-getrennte", "Java-basiertes"), null when none is.
const in_word* adjective_after_hyphen(const in_word* w) {
    const QUE* n = w->q.next;
    if (!n || !n->next) return nullptr;
    const in_word* d = as_word(const_cast<QUE*>(n));
    const in_word* a = as_word(n->next);
    if (d->kind != word_kind::kDelimiter || d->src[0] != '-' || d->src[1] || a->kind != word_kind::kWord)
        return nullptr;
    if (d->column != w->column + w->src_len || a->column != d->column + 1) return nullptr;
    return declined_by_context(a->cls) ? a : nullptr;
}

// A determiner as typed that fits the noun of its phrase (adjectives and
// number words between) in some case: its case and gender are the
// correction rules' to settle, and none changed it. The reading the
// passes gave it may be another phrase's ("eine der drei Optionen" read as
// one phrase with "eine").
bool determiner_fits_its_noun(const in_word* w) {
    if (w->cls != wc::kDeterminer && w->cls != wc::kPossessive && w->cls != wc::kNegation &&
        !declined_by_context(w->cls))
        return false;
    const in_word* before = w;
    for (const QUE* q = w->q.next; q; q = q->next) {
        const in_word* n = as_word(const_cast<QUE*>(q));
        // The hyphen inside an adjective whose front is a noun ("eine
        // Leerraum-getrennte Liste") goes on the run.
        if (n->kind == word_kind::kDelimiter && before != w && adjective_after_hyphen(before)) continue;
        before = n;
        if (n->kind != word_kind::kWord) return false;
        // A noun joined by a hyphen to an adjective or participle is the
        // front of that adjective, not the phrase's noun ("eine
        // Leerraum-getrennte Liste", "ein Java-basiertes Programm"): the
        // noun comes after it.
        if (n->cls == wc::kNoun && !adjective_after_hyphen(n)) return determiner_fits(w, n, kAnyCase) == 1;
        if (!declined_by_context(n->cls) && n->cls != wc::kNumeral && n->cls != wc::kNumeralWord &&
            n->cls != wc::kAdverb && n->cls != wc::kNoun)
            return false;
    }
    return false;
}

// An adjective typed with the ending of a plural without determiner
// ("geplante Skripte", "harte Links", "generischer Top-Level-Domains",
// "von gepressten CD-ROMs"): no determiner form stands before its run of
// adjectives, and the noun after it may be a plural; "-en" only where the
// noun has the dative plural's "-n" or "-s". The passes may read such a
// noun as a singular; the typed ending agrees with its plural.
bool strong_plural_adjective(const QUE_PAIR* words, const in_word* w) {
    if (!declined_by_context(w->cls) || !isoemlower(static_cast<unsigned char>(w->src[1]))) return false;
    const in_word* noun = nullptr;
    for (const QUE* q = w->q.next; q && !noun; q = q->next) {
        const in_word* n = as_word(const_cast<QUE*>(q));
        if (n->kind != word_kind::kWord) return false;
        if (n->cls == wc::kNoun)
            noun = n;
        else if (!declined_by_context(n->cls))
            return false;
    }
    if (!noun_may_be_plural(noun)) return false;
    // The word before the run of adjectives and adverbs that holds this
    // one ("der kleinsten nat\x81rlichen Freude" has its determiner).
    const in_word* before = nullptr;
    for (QUE* q = words ? words->first : nullptr; q && q != &w->q; q = q->next) {
        const in_word* b = as_word(q);
        if (!(b->kind == word_kind::kWord && (declined_by_context(b->cls) || b->cls == wc::kAdverb) &&
              determiner_fits(b, noun, kAnyCase) < 0))
            before = b;
    }
    if (before && before->kind == word_kind::kWord && determiner_fits(before, noun, kAnyCase) >= 0)
        return false;
    const std::size_t n = std::strlen(w->src);
    const std::size_t m = std::strlen(noun->src);
    // The strong plural's endings: the genitive's and the nominative's
    // stand with any plural, the dative's only with a noun that shows it.
    using german::adjective_ending;
    auto typed_with = [&](const char* ending) {
        const std::size_t e = std::strlen(ending);
        return n > e && std::strcmp(w->src + n - e, ending) == 0;
    };
    if (typed_with(adjective_ending(true, german::kPlural, german::kGenitive))) return true;
    if (typed_with(adjective_ending(true, german::kPlural, german::kDative)))
        return m > 1 && ops::ends_in_one_of(noun, Lists::plural_with_dative_endings);
    return typed_with(adjective_ending(true, german::kPlural, german::kNominative));
}

const char* kept_as_typed(const QUE_PAIR* words, const in_word* w, const char* rebuilt) {
    if (capital_inside(w)) return "capital-inside";
    // A determiner right before such a name ("des GIMPs"): the name's
    // gender and number are guesses, the typed article is not.
    if ((w->cls == wc::kDeterminer || w->cls0 == wc::kDeterminer) && w->q.next) {
        const in_word* n = as_word(w->q.next);
        if (n->kind == word_kind::kWord && capital_inside(n) && !compound_joint_after(n))
            return "determiner-before-name";
    }
    // An adjective whose stem the rules built anew is not the typed word
    // with the ending its context gives.
    if (declined_by_context(w->cls) && !only_ending_changed(w->src, rebuilt)) return "stem-rebuilt";
    // The last part of a compound that the finder read only as a noun is
    // that noun, whatever class a pass gave it ("andere
    // Paketmanagement-Befehle Suchmuster" is no adjective before a noun).
    if ((w->cls0 == wc::kNoun || w->cls0 == wc::kNounOrVerb) && w->cls != wc::kNoun &&
        w->cls != wc::kNounOrVerb && after_compound_joint(words, w))
        return "noun-after-compound-joint";
    // A word a correction rule changed is the correction.
    if (corrected(w)) return nullptr;
    if (determiner_fits_its_noun(w)) return "determiner-fits-noun";
    if (strong_plural_adjective(words, w)) return "plural-without-determiner";
    // A participle typed with the weak "-t" where its verb's own participle
    // ends in "-en" on the same stem ("gekommt" for "gekommen") is no form
    // of that verb: the rebuilt participle is the correction.
    if (w->cls == wc::kParticiple && w->cls0 == wc::kParticiple && w->found_by == found_by::kEnding &&
        strong_participle_for_weak(w->src, rebuilt))
        return nullptr;
    if (before_page_reference(last_compound_part(w))) return "page-name";
    if (compound_joint_after(w)) return "part-before-hyphen";
    if (isoemcapital(w->src[0]) && verb_reading(w->cls0) && !first_of_sentence(words, w))
        return "capitalised-verb-form";
    // An adjective or determiner declined by its context: the finder
    // reaches nearly every form of one through an ending, and its ending is
    // what the rules settle ("ein neue Auto" is "ein neues Auto").
    if (w->found_by == found_by::kEnding && declined_by_context(w->cls)) return nullptr;
    if (w->found_by & found_by::kEnding) return "found-by-ending";
    if (w->found_by & found_by::kPrefix) return "found-by-prefix";
    if (w->found_by & found_by::kCompound) return "found-as-compound";
    if (w->found_by & found_by::kUnknown) return "unknown-word";
    return nullptr;
}

// The typed word in place of the rebuilt one, its prefix with it; false
// when the two are the same word.
bool keep_typed(const QUE_PAIR* words, in_word* w, FormText& t) {
    // A manual page's name typed in small letters that the finder raised
    // to read it as a name ("less(1)", "apt(8)") is the name as typed.
    if (before_page_reference(w) && w->q.did < own_capitals(w->src)) w->src[0] = tooemlower(w->src[0]);
    const bool same_prefix = !w->prefix[0] || stroemicmp(w->prefix, w->prefix_tran) == 0;
    // A capital inside the word is typed as it must stand ("kB", not "KB"),
    // and so is the small letter of a part before a hyphen ("root-Shell")
    // or of a manual page's name ("less(1)"): the noun forms would raise it.
    const bool exact_case =
        capital_inside(w) || compound_joint_after(w) || before_page_reference(last_compound_part(w));
    const bool same = exact_case ? std::strcmp(t.text(), w->src) == 0 : stroemicmp(t.text(), w->src) == 0;
    if (same_prefix && same) return false;
    const char* reason = kept_as_typed(words, w, t.text());
    if (!reason || !t.may_keep_typed()) return false;
    if (corrections::tracing()) corrections::report({&kept_as_typed_rule(), false, w->src, "", "", reason});
    if (capital_inside(w))
        t.assign(w->src);
    else
        t.assign_typed();
    if (w->prefix[0]) copy_text(w->prefix_tran, sizeof w->prefix_tran, w->prefix);
    return true;
}

}  // namespace

namespace {

// A text as the dictionaries key it: small letters, the umlauts and
// accents on their base letters, "\xE1" as "ss" ("H\x84user" is "hauser").
std::string dictionary_key(std::string_view text) {
    std::string key;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) == 0xE1)
            key += "ss";
        else
            key += vq_codr_base_member(tooemlower(c), "DE");
    }
    return key;
}

// The words a translation text gives, one per variant (a class letter
// begins each further one), each up to its first further meaning, stored
// form, comment, grammar or clitic: "seinOsein" gives "sein" twice,
// "haus;heim" "haus".
std::vector<std::string> translated_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size() && text[at] != '\\') {
        // A variant's class letter and the "." after it.
        if (text[at] == '#' || (text[at] >= 'A' && text[at] <= 'Z')) ++at;
        if (at < text.size() && text[at] == '.') ++at;
        std::size_t end = at;
        while (end < text.size() && text[end] != '\\' && text[end] != '#' &&
               !(text[end] >= 'A' && text[end] <= 'Z'))
            ++end;
        const std::string_view body = text.substr(at, end - at);
        const std::size_t cut = body.find_first_of("0123456789;/{['");
        const std::string word = dictionary_key(body.substr(0, cut));
        if (!word.empty()) words.push_back(word);
        at = end;
    }
    return words;
}

// The words an entry line translates its headword into, both sides of it.
std::vector<std::string> entry_words(std::string_view line) {
    std::vector<std::string> words;
    const EntryLine e = read_entry_line(line);
    if (e.kind != EntryKind::data) return words;
    for (const std::string_view side : {e.plain, e.accented}) {
        const EntryData d = read_entry_data(side);
        if (!d.cls || d.combination_only) continue;
        for (std::string& w : translated_words(d.translation)) words.push_back(std::move(w));
    }
    return words;
}

// Whether the dictionary holds the word as a headword: a dictionary that
// translates into its own headwords (a form into the word it is a form
// of: "hunde" into "hund", "geahnten" into "geahnt").
bool own_headword(DicHandler* d, const std::string& word) {
    return d && dicfind(d, word.c_str(), 0) != nullptr;
}

// Whether the headword is one of the words or a form of one: the word with
// an ending of at most three letters ("hunde" of "hund", "geahnten" of
// "geahnt"), or a headword of the same dictionary ("sind" of "sein").
bool words_of_itself(DicHandler* d, const std::vector<std::string>& words, const std::string& head) {
    for (const std::string& w : words)
        if (head.size() <= w.size() + 3 && head.compare(0, w.size(), w) == 0) return true;
    for (const std::string& w : words)
        if (own_headword(d, w)) return true;
    return false;
}

}  // namespace

bool translates_into_itself(DictionarySystem* dics, const in_word* w) {
    if (!translates_into_source_language(dics)) return true;
    const std::string head = dictionary_key(w->headword ? w->headword : w->src);
    // The entry the finder read: the first dictionary it searches that
    // holds the headword. A line lives in the dictionaries' shared buffer
    // until the next search: its words are read at once.
    for (QUE* q = dics->que1.first; q; q = q->next) {
        DicHandler* d = reinterpret_cast<DicHandler*>(q);
        if (const char* line = dicfind(d, head.c_str(), 0))
            return words_of_itself(d, entry_words(line), head);
    }
    // No dictionary holds the headword itself (the finder reached the word
    // otherwise): the word's translation, in the first dictionary that
    // holds it.
    const char* text = w->cur ? w->cur : w->tran;
    if (w->variants && w->variant_idx < kVariantSlots && w->variants[w->variant_idx].used &&
        w->variants[w->variant_idx].text)
        text = w->variants[w->variant_idx].text;
    const std::vector<std::string> words = translated_words(text);
    if (words.empty()) return true;
    for (QUE* q = dics->que1.first; q; q = q->next) {
        DicHandler* d = reinterpret_cast<DicHandler*>(q);
        if (dicfind(d, words[0].c_str(), 0)) return true;
    }
    return words_of_itself(nullptr, words, head);
}

void join_split_particle(QUE_PAIR* words, in_word* rest, FormText& t) {
    in_word* const particle = split_particle_of(words, rest);
    if (!particle) return;
    const char* const zu = particle->src;
    if (rest->prefix[0]) {
        // The rest lost its prefix too ("ausgefette": "ge", "aus", "fette"):
        // the particle follows the prefix when the prefix came out as it
        // went in, and so did the rest or it is a verb form (as below).
        if (stroemicmp(rest->prefix_tran, rest->prefix) != 0 ||
            std::strlen(rest->prefix_tran) + 2 >= sizeof rest->prefix_tran)
            return;
        // A rest read as another word than a verb form ("An" "ge"
        // "w\x94hnung" as "Wohnungen") was no word of its own: it is
        // written as typed too.
        t.assign(rest->src);
        t.text()[0] = tooemlower(t.text()[0]);
        const std::size_t n = std::strlen(rest->prefix);
        append_particle(rest->prefix_tran, sizeof rest->prefix_tran, zu, n ? rest->prefix[n - 1] : '\0',
                        rest->src[0]);
    } else {
        char whole[sizeof rest->src + 2];
        if (!typed_word(rest, particle, whole, sizeof whole)) return;
        if (verb_class(rest->tran_cls)) {
            // A "zu" infinitive takes no form, and a participle the finder
            // cut its "ge" from had its form typed: the word stands as it
            // was typed ("anzutreffen", "eingescannte"; never "zu
            // angetroffen", "ge einscannet").
            t.assign(whole);
        } else if (stroemicmp(t.text(), rest->src) == 0) {
            // The rest came out as it went in: the particle goes back in.
            t.assign(whole);
        } else if (stroemicmp(t.text(), whole) != 0) {
            // A form that put the particle in itself (a participle built
            // with "ge") keeps it; a rest read as another word ("zu" "ge"
            // "gen" as "Z\x81gen", "ein" "ge" "kommenen" as "Einkommen")
            // was no word of its own: the word stands as it was typed.
            t.assign(whole);
        }
    }
    drop_particle(words, particle, rest);
}

void keep_split_word(QUE_PAIR* words, in_word* rest) {
    // Untranslated, the rest is written as typed, after its prefix: the
    // particle goes back into whichever of the two it was cut from.
    in_word* const particle = split_particle_of(words, rest);
    if (!particle) return;
    if (rest->prefix[0]) {
        const std::size_t n = std::strlen(rest->prefix);
        if (n + 2 >= sizeof rest->prefix) return;
        append_particle(rest->prefix, sizeof rest->prefix, particle->src, n ? rest->prefix[n - 1] : '\0',
                        rest->src[0]);
    } else {
        char whole[sizeof rest->src + 2];
        if (!typed_word(rest, particle, whole, sizeof whole) || std::strlen(whole) >= sizeof rest->src)
            return;
        copy_text(rest->src, sizeof rest->src, whole);
        rest->src_len = static_cast<std::int16_t>(rest->src_len + 2);
    }
    drop_particle(words, particle, rest);
}

namespace {

// The phrase tail, set aside while the word takes its form: after a verb
// everything from the first blank on, after a noun a following phrase with
// one of the prepositions.
PhraseTail set_aside_phrase_tail(FormText& t, std::uint8_t target) {
    PhraseTail tail;
    char* blank = std::strchr(t.text(), ' ');
    if (!blank) return tail;
    bool set_aside = target == wc::kVerb;
    if (target == wc::kNoun) {
        const char* word = blank + 1;
        set_aside = german::listed(Lists::phrase_tail_prepositions, word, std::strcspn(word, " "));
    }
    if (set_aside) {
        copy_text(tail.text, sizeof tail.text, blank);
        tail.pending = true;
        *blank = 0;
    }
    return tail;
}

}  // namespace

void CEnGener::GenerForm(in_word* w) {
    FormText t(w);
    // An alternative is another word of its own: it is never kept as typed.
    const in_word* const owner = owner_of_alternative(words, w);
    t.ask_dictionaries(gen_dictionaries, owner != nullptr);

    const std::uint8_t target = w->gcls_a;
    PhraseTail tail = set_aside_phrase_tail(t, target);

    if (unformed_auxiliary(w, t) && t.may_keep_typed()) {
        t.assign_typed();
        if (corrections::tracing())
            corrections::report({&kept_as_typed_rule(), false, w->src, "", "", "auxiliary-present"});
    }
    // An auxiliary or modal whose typed person its subject rules out ("du
    // kann") takes the subject's; so does "wissen", read as a verb, whose
    // old spelling the dictionaries hold as typed ("ich wi\xE1t").
    bool formed = false;
    if (w->cls == wc::kVerb && pflag(w, parser_flag::kPersonFromSubject)) {
        if (const char* form = auxiliary_form(w->src, w->person, w->number)) {
            t.assign(form);
            formed = true;
        }
    }
    if (w->cls == wc::kAuxiliary && pflag(w, parser_flag::kPersonFromSubject)) {
        if (const char* form = auxiliary_form(w->src, w->person, w->number)) {
            t.assign(form);
        } else if (w->verb_form <= 1) {
            t.cut_at_digit();
            verb_form(w, t);
        }
    }
    // A noun that the parser gave another class to choose its meaning ("F"
    // for "Frau" after a possessive) or took for part of a name ("Microsoft
    // Autos") is still a noun: it takes the noun's number and case.
    const bool noun_read_otherwise =
        w->tran_cls == wc::kNoun && (w->cls == wc::kMarkedParticiple || w->cls == wc::kName);
    switch (noun_read_otherwise ? wc::kNoun : w->cls) {
        case wc::kParticiple:
        case wc::kVerbFormE:
        case wc::kPastVerb:
            // An adjective the passes read as a participle ("der anderen",
            // "seine eigenen") keeps the form it was typed with.
            if (w->tran_cls == wc::kAdjective && keep_agreeing_form(words, w, t)) break;
            // So does a word the finder read as an adjective and typed as
            // its translation ("des andern"): it is no verb's stem.
            if (w->cls0 == wc::kAdjective && t.typed_with()) break;
            verb_stem_form(w, t);
            break;
        case wc::kUndecided:
        case wc::kPresentParticiple:
            stem_form(*this, w, t);
            break;
        case wc::kNoun:
            // An adjective standing for its noun ("die Alten", "der
            // Einzelne") is declined as the adjective it is.
            if (w->tran_cls == wc::kAdjective) {
                t.cut_at_digit();
                // So is a present participle standing for its noun ("die
                // Redenden"), which is no form of its infinitive.
                const bool participle = present_participle_base(w, t);
                if (keep_agreeing_form(words, w, t, true) || (participle && keep_source_ending(w, t))) {
                    w->src[0] = tooemupper(w->src[0]);
                    break;
                }
            }
            if (small_adjective_read_as_noun(words, w, t)) break;
            if (adjective_read_as_its_noun(words, w, t)) break;
            noun_form(w, t, tail, owner);
            break;
        case 'V':
        case 'v':
            if (formed) break;
            // An adjective the passes read as a verb keeps its typed form.
            if (w->tran_cls == wc::kAdjective && keep_agreeing_form(words, w, t)) break;
            // So does a plural noun made of an adjective ("Forscher",
            // "Verwandte": the finder read the adjective, then the noun) that
            // a pass took for a verb: it has no verb's forms.
            if (noun_of_adjective_read_as_verb(w) && t.may_keep_typed()) {
                t.assign_typed();
                break;
            }
            if (read_as_participle(w)) {
                participle_form(t);
            } else if (w->person == 0 && w->verb_form == 0 && ends_in_t(w->src) &&
                       translates_into_source_language(gen_dictionaries) && t.may_keep_typed()) {
                // A form in "-t" that no pass gave a person is a finite form
                // or a participle as typed ("Wer erledigt das?", "wird
                // alles erledigt"), no infinitive.
                t.assign_typed();
            } else {
                char infinitive[sizeof w->tran];
                copy_text(infinitive, sizeof infinitive, t.text());
                infinitive[std::strcspn(infinitive, "0123456789")] = '\0';
                verb_form(w, t);
                keep_typed_umlaut(w, t, infinitive);
            }
            break;
        case wc::kNounOrVerb:
            if (w->tran_cls == wc::kVerb) {
                t.cut_at_digit();
                if (t.ends("t")) t.cut(1);
            } else if (w->person >= 1 && w->person <= 3) {
                // Left undecided between noun and verb, with the verb's
                // meaning and the person the finder read: the verb's form,
                // which the noun shares ("macht", "wei\xE1"), not the
                // infinitive.
                t.cut_at_digit();
                if (t.ends("en") || t.ends("rn") || t.ends("ln")) verb_form(w, t);
            }
            break;
        default:
            // A participle the finder read, its translation the infinitive,
            // that a pass made an adjective or another class is the
            // participle as typed ("damit gemacht"), its ending by the rules.
            if (w->cls0 == wc::kParticiple && w->tran_cls == wc::kParticiple && t.may_keep_typed()) {
                t.cut_at_digit();
                if (t.ends("en") || t.ends("rn") || t.ends("ln")) t.assign_typed();
            }
            // A word read as an adjective and used otherwise ("Ein
            // Bekannter", "schneller", "ein Eimer voller M\x81nzen" with
            // "voller" made a preposition) keeps its source's ending.
            if (adjective_read_as_adverb(words, w, t)) break;
            if (!adjective_form(words, w, t, tail) &&
                (w->tran_cls == wc::kAdjective ||
                 (w->cls == wc::kPreposition && w->cls0 == wc::kAdjective))) {
                t.cut_at_digit();
                present_participle_base(w, t);
                keep_source_ending(w, t);
            }
            break;
    }

    t.cut_at_digit();
    // A form typed with the "e" of its ending left out is the same form.
    if (t.typed_without_e()) t.assign_typed();
    // A verb or pronoun typed with its clitic "s" written on ("gibts",
    // "machts") is that form as typed: its translation holds the clitic
    // as "'s" after the infinitive, which takes no form.
    if (t.ends("'s") && !std::strchr(t.text(), ' ') && typed_clitic_s(w)) t.assign_typed();
    if (translates_into_source_language(gen_dictionaries) && keep_typed(words, w, t)) tail.pending = false;
    if (target == wc::kVerb || target == wc::kNoun) tail.append_to(t);
    join_split_particle(words, w, t);
}

}  // namespace gorvan
