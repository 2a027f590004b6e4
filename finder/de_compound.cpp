// German closed compounds in no dictionary: a capitalised word that no
// entry, ending or prefix gave a reading ("Druckerwarteschlange",
// "Handbuchseiten") is read as the noun its end is, where its front is a
// word by the compound_parts rows (finder/data): it takes that noun's
// gender, number and grammar, and keeps its own text. So is one typed in
// small letters only whose last part is a noun alone ("portnummer"): a
// noun typed small, whose capital the generator decides where it stands.
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "finder/de_morph.h"
#include "finder/finder.h"
#include "kernel/chars.h"
#include "kernel/entry_line.h"
#include "kernel/german.h"
#include "kernel/gram.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

// The least lengths of a front, of the last part, and of each word of a
// front of two (as the dictionary builder takes them,
// tools/lexicon/mklexicon.py): a shorter end is too often a word's chance
// ending ("Kad|aver", "Pro|gram"). A front of three letters takes a last
// part of five or more ("Log|datei"), one of four or more a last part of
// three or more ("Datei|typ", "Heim|weg").
constexpr std::size_t kLeastFront = 3;
constexpr std::size_t kLeastLast = 5;
constexpr std::size_t kLeastPart = 4;
constexpr std::size_t kShortLast = 3;

// Whether a last part from i on, in a word of n letters, is long enough
// after a front of one word.
bool last_part_fits(std::size_t i, std::size_t n) {
    return i + kLeastLast <= n || (i >= kLeastPart && i + kShortLast <= n);
}

// The classes of the entries a front may be a word of as typed: nouns,
// adjectives, participles, adverbs, numerals, prepositions; no name, no
// pronoun, and no verb form ("Kille|roma"), since a verb stands in a
// compound as its stem, which the rows find ("Such-", "Warte-").
constexpr char kFrontClasses[] = "NAZDIPEgG";
constexpr char kVerbClasses[] = "VZ";
constexpr char kNounClasses[] = "NZ";

// A capitalised word of letters with no capital after its first letter
// ("PaketVersion", "SANE" are names or terms, no compounds).
bool capitalised_word(const char* s, std::size_t n) {
    if (n < 2 || !isoemcapital(s[0]) || !isoemsmall(s[1])) return false;
    for (std::size_t i = 1; i < n; ++i)
        if (!isoemalpha(s[i]) || isoemcapital(s[i])) return false;
    return true;
}

// Whether the text (n bytes) ends in one of the list's endings, with a
// letter before it.
bool ends_in_list(const char* s, std::size_t n, Lists list) {
    for (const char* const* e = german::words(list); *e; ++e) {
        const std::size_t k = std::strlen(*e);
        if (n > k && !std::memcmp(s + n - k, *e, k)) return true;
    }
    return false;
}

// A word of small letters only ("portnummer", "umgebungsblock"): a
// compound typed small, where its capitalised form is one; not a word
// that ends, before an adjective's ending of its own, in an ending that
// makes adjectives and adverbs ("treiberspezifisch", "normalweise",
// "genugsames", "textuellen"), whose end may be a noun all the same
// ("Fisch", "Weise", "Ellen"), nor a superlative made stronger
// ("allerleichtesten").
bool small_word(const char* s, std::size_t n) {
    if (n < 2) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!isoemalpha(s[i]) || !isoemsmall(s[i])) return false;
    if (ends_in_list(s, n, Lists::adjective_making_endings)) return false;
    for (const char* const* p = german::words(Lists::superlative_prefixes); *p; ++p)
        if (!std::strncmp(s, *p, std::strlen(*p))) return false;
    for (const char* const* e = german::words(Lists::adjective_endings); *e; ++e) {
        const std::size_t k = std::strlen(*e);
        if (n > k && !std::memcmp(s + n - k, *e, k) &&
            (ends_in_list(s, n - k, Lists::adjective_making_endings) ||
             ends_in_list(s, n - k, Lists::inflected_adjective_making_endings)))
            return false;
    }
    return true;
}

bool class_in(std::string_view side, const char* classes) {
    return !side.empty() && side[0] != '\0' && std::strchr(classes, side[0]) != nullptr;
}

bool row_is(const DeCompoundRow& r, const char* kind) { return std::strcmp(r.kind, kind) == 0; }

// The noun text of a last part's translation: its first part for a noun,
// the noun variant ("N" and the text) of a word whose entry begins with
// another class ("stellenNstelle", "wertNwert"), else its first part.
// Parts begin at an ASCII capital (a class letter), a digit or "#".
std::string_view noun_text(const in_word* part) {
    const char* t = part->cur ? part->cur : part->tran;
    auto part_end = [](const char* p) {
        std::size_t n = 0;
        while (p[n] && !_isupper(p[n]) && !_isdigit(p[n]) && p[n] != '#') ++n;
        return n;
    };
    const std::size_t first = part_end(t);
    if (part->cls != wc::kNoun) {
        for (const char* p = t + first; *p;) {
            const char letter = *p++;
            const std::size_t n = part_end(p);
            if (letter == 'N' && n > 0) return {p, n};
            p += n;
        }
    }
    return {t, first};
}

void free_part(in_word* part) {
    // A record split off the part (a "ge" particle's rest) is linked after it.
    while (part) {
        in_word* next = reinterpret_cast<in_word*>(part->q.next);
        free_wrd(part);
        std::free(part);
        part = next;
    }
}

}  // namespace

void CDeFinder::CompoundKey(const char* text, std::size_t len, const char* append, char* key,
                            bool* accented) {
    char word[kMaxSourceLen + 1];
    const std::size_t n = std::min(len, static_cast<std::size_t>(kMaxSourceLen));
    std::memcpy(word, text, n);
    copy_text(word + n, sizeof word - n, append);
    StrLwr(word);
    ConvertAccent(word, key);
    if (accented) *accented = std::strcmp(word, key) != 0;
}

bool CDeFinder::HoldsWord(const char* text, std::size_t len, const char* append, const char* classes,
                          bool own_letters) {
    if (len + std::strlen(append) > kMaxSourceLen) return false;
    char key[kFinderKeySize];
    bool accented = false;
    CompoundKey(text, len, append, key, &accented);
    const char* line = dic_find(dics_, dic_que_, key, 0);
    if (!line) return false;
    const EntryLine e = read_entry_line(line);
    if (e.kind == EntryKind::none) return false;
    if (e.kind == EntryKind::redirect) return true;
    // A word of umlauts its key holds as base letters is the entry's own
    // only where the entry has data for them ("R\x81ck" is no "Ruck").
    if (own_letters && accented && !e.has_accented) return false;
    // The data the word as typed takes, as the look-up chooses it.
    return class_in(accented && e.has_accented ? e.accented : e.plain, classes);
}

CDeFinder::CompoundFront CDeFinder::FrontKind(const char* text, std::size_t len, std::size_t least) {
    if (len < least) return CompoundFront::none;
    if (HoldsWord(text, len, "", kFrontClasses)) return CompoundFront::word;
    CompoundFront kind = CompoundFront::none;
    for (const DeCompoundRow* r = de_compound_rows; r->kind && kind != CompoundFront::link; ++r) {
        const std::size_t n = std::strlen(r->text);
        if (row_is(*r, "link") && len >= n + kLeastFront) {
            // A linking element after a word: its letters are as typed,
            // so they are compared case-blind.
            char end[kMaxSourceLen + 1];
            copy_text(end, sizeof end, text + len - n, n);
            StrLwr(end);
            if (!std::strcmp(end, r->text) && HoldsWord(text, len - n, "", kFrontClasses))
                kind = CompoundFront::link;
        } else if (kind == CompoundFront::none && row_is(*r, "verb")) {
            if (HoldsWord(text, len, r->text, kVerbClasses)) kind = CompoundFront::stem;
        } else if (kind == CompoundFront::none && row_is(*r, "noun")) {
            if (len >= kLeastPart && HoldsWord(text, len, r->text, kNounClasses)) kind = CompoundFront::stem;
        }
    }
    return kind;
}

bool CDeFinder::FrontOfTwo(const char* text, std::size_t len) {
    // Each a word as typed or with a linking element: a stem is too often
    // a word's chance beginning ("Arbeits|verzeich-|nisse").
    auto part = [this](const char* t, std::size_t n) {
        const CompoundFront k = FrontKind(t, n, kLeastPart);
        return k == CompoundFront::word || k == CompoundFront::link;
    };
    for (std::size_t j = kLeastPart; j + kLeastPart <= len; ++j)
        if (part(text, j) && part(text + j, len - j)) return true;
    return false;
}

in_word* CDeFinder::CompoundLastPart(const char* text, bool* exact) {
    char word[kMaxSourceLen + 1];
    copy_text(word, sizeof word, text);
    char lower[kMaxSourceLen + 1];
    copy_text(lower, sizeof lower, text);
    StrLwr(lower);
    for (const DeCompoundRow* r = de_compound_rows; r->kind; ++r)
        if (row_is(*r, "suffix") && !std::strcmp(lower, r->text)) return nullptr;
    word[0] = tooemupper(word[0]);
    in_word* part = enque_word(nullptr, wc::kUnknown, word);
    if (!part) return nullptr;
    FindWord(find_mode_, part, nullptr);
    // Taken as it was found: by its own entry or a stem and an ending, as
    // a noun, or (found by its own entry) as a word whose entry carries
    // the gender of the noun it is too ("Wert", "Stelle").
    *exact = part->found_by == 0;
    bool ok = !part->q.next && (part->found_by & ~found_by::kEnding) == 0 &&
              part->state != word_state::kUntranslated &&
              (part->cls == wc::kNoun ||
               (*exact && part->cls == wc::kNounOrVerb && gram_has(part->ga, gl::kGenders)) ||
               (*exact && wc::one_of(part->cls, "ADV") && gram_has(part->ga, gl::kNounOfWordGenders)));
    if (ok && !*exact) {
        // Reached through an ending: the part is its noun's text and one
        // of the endings of the rows, umlauts read as their base letters.
        const std::string_view noun = noun_text(part);
        char typed_key[kFinderKeySize], noun_key[kFinderKeySize];
        CompoundKey(text, std::strlen(text), "", typed_key, nullptr);
        CompoundKey(noun.data(), noun.size(), "", noun_key, nullptr);
        const std::size_t k = std::strlen(noun_key);
        ok = k >= kShortLast && std::strncmp(typed_key, noun_key, k) == 0;
        if (ok && typed_key[k]) {
            ok = false;
            for (const DeCompoundRow* r = de_compound_rows; r->kind && !ok; ++r)
                ok = row_is(*r, "ending") && !std::strcmp(typed_key + k, r->text);
        }
    }
    if (ok) return part;
    free_part(part);
    return nullptr;
}

void CDeFinder::TakeLastPart(in_word* word, const in_word* part, const char* typed, std::size_t front) {
    // A prefix split off the word before is undone: the whole word is the
    // compound.
    copy_text(word->src, sizeof word->src, typed);
    word->src_len = static_cast<std::int16_t>(std::strlen(word->src));
    word->prefix[0] = '\0';
    word->prefix_tran[0] = '\0';
    const bool noun_entry = part->cls == wc::kNoun;
    word->cls = word->cls0 = word->gcls_a = wc::kNoun;
    word->tran_cls = noun_entry && part->tran_cls == wc::kNounPlural ? part->tran_cls : wc::kNoun;
    word->gcls_b = part->gcls_b;
    if (noun_entry) {
        word->ga = part->ga;
        word->gb = part->gb;
    } else {
        // Of a word whose entry begins with another class, only the noun's
        // gender: the rest of its grammar is the verb's or adjective's
        // ("Stelle": "stellen" in the first person).
        in_gram g = part->ga;
        take_noun_gender(g);
        word->ga = in_gram{};
        word->gb = in_gram{};
        word->ga.w[gl::kGenders.word] = g.w[gl::kGenders.word] & gl::kGenders.mask;
    }
    word->gender = noun_entry ? part->gender : static_cast<std::uint8_t>(gram_gender(word->ga));
    word->sem[0] = part->sem[0];
    word->sem[1] = part->sem[1];
    word->cases = part->cases;
    word->person = 3;
    word->verb_form = 0;
    word->mark = part->mark;
    word->gram_no = part->gram_no;
    word->state = part->state;
    if (noun_entry) {
        word->number = part->number;
    } else {
        // The noun its own entry gives is a singular; a neuter in "-en"
        // ("das Schreiben") is its own plural too.
        const std::size_t n = std::strlen(typed);
        word->number = gram_has(part->ga, gl::kNeuter) && n > 2 && !std::strcmp(typed + n - 2, "en") ? 2 : 0;
    }
    // The translation: the front as typed, in small letters, and the last
    // part's noun, from which the forms are made ("handbuch" "seite").
    char tran[sizeof word->tran];
    copy_text(tran, sizeof tran, typed, front);
    StrLwr(tran);
    const std::string_view noun = noun_text(part);
    append_text(tran, sizeof tran, noun.data(), noun.size());
    copy_text(word->tran, sizeof word->tran, tran);
    word->cur = word->tran;
    std::free(word->headword);
    word->headword = strdup(tran);
    word->found_by = found_by::kCompound;
}

short CDeFinder::CompoundAnalys(in_word* word, const char* typed) {
    if (in_compound_ || !word || !typed || !dics_ || !dic_que_) return 0;
    const std::size_t n = strnlen(typed, kMaxSourceLen + 1);
    const bool typed_small = small_word(typed, n);
    if (!last_part_fits(kLeastPart, n) || n > kMaxSourceLen || !(capitalised_word(typed, n) || typed_small))
        return 0;
    // The last part is looked up as a word of its own; it is not split in
    // turn.
    in_compound_ = true;
    // The best reading: a last part found by its own entry before one
    // reached through an ending ("Elementar|sinn", not "Element|arsinn"
    // as "Arsin"), then a front that is a word as typed before one by a
    // row ("Killer|oma", not "Kille|roma"), then the longest last part.
    in_word* best = nullptr;
    std::size_t best_at = 0;
    int best_rank = 4;
    for (std::size_t i = kLeastFront; last_part_fits(i, n) && best_rank > 0; ++i) {
        const CompoundFront f = FrontKind(typed, i, kLeastFront);
        if (f == CompoundFront::none) continue;
        const int front_rank = f == CompoundFront::word ? 0 : 1;
        if (front_rank >= best_rank) continue;
        bool exact = false;
        in_word* part = CompoundLastPart(typed + i, &exact);
        if (!part) continue;
        if (typed_small && part->cls != wc::kNoun) {
            // Typed small, a last part that is a verb or an adjective too
            // ("hochzu|bringen") leaves the word a verb's or unknown.
            free_part(part);
            continue;
        }
        const int rank = (exact ? 0 : 2) + front_rank;
        if (rank < best_rank) {
            free_part(best);
            best = part;
            best_at = i;
            best_rank = rank;
        } else {
            free_part(part);
        }
    }
    // Then a front of two words ("Netzwerk|konfiguration|s|zustand")
    // before a last part of four letters or more: it takes more look-ups,
    // so the last part is looked up first.
    for (std::size_t i = 2 * kLeastPart; !best && i + kLeastPart <= n; ++i) {
        bool exact = false;
        in_word* part = CompoundLastPart(typed + i, &exact);
        if (!part) continue;
        if (!(typed_small && part->cls != wc::kNoun) &&
            FrontKind(typed, i, kLeastFront) == CompoundFront::none && FrontOfTwo(typed, i)) {
            best = part;
            best_at = i;
        } else {
            free_part(part);
        }
    }
    in_compound_ = false;
    if (!best) return 0;
    TakeLastPart(word, best, typed, best_at);
    free_part(best);
    return 1;
}

void CDeFinder::SettleCompoundGender(in_word* word) {
    // A closed compound has the gender of its last part ("die Systemzeit"
    // as "die Zeit", "der Dateiname" as "der Name"); an entry that gives it
    // one its last part has not ("das Systemzeit") is a slip of the word
    // list. Only a plain split speaks against an entry: a noun of four
    // letters or more before the last part ("Gel|\x8Echter" is none), as
    // typed or with a linking element, and the shortest last
    // part of four letters or more found by its own noun entry
    // ("Rettungs|ring", not "Rettung|sring"). A derived noun's ending gives
    // its gender itself ("Kleidung" is no "Klei|dung"), and a last part of
    // two genders says nothing ("die Feuerwehr", "das Gegenteil").
    if (in_compound_ || !word || !dics_ || !dic_que_) return;
    const auto genders = [](const in_word* w) { return w->ga.w[gl::kGenders.word] & gl::kGenders.mask; };
    const auto own = genders(word);
    const char* typed = word->src;
    const std::size_t n = strnlen(typed, kMaxSourceLen + 1);
    if (!own || n > kMaxSourceLen || n < 2 * kLeastPart || !capitalised_word(typed, n)) return;
    if (settled_dics_ != dics_) {
        settled_.clear();
        settled_dics_ = dics_;
    }
    const std::string key(typed, n);
    auto known = settled_.find(key);
    if (known == settled_.end()) {
        bool other = false;
        bool derived = false;
        for (const char* const* e = german::words(Lists::derived_noun_endings); *e && !derived; ++e) {
            const std::size_t k = std::strlen(*e);
            derived = k < n && std::memcmp(typed + n - k, *e, k) == 0;
        }
        in_compound_ = true;
        bool searched = derived;
        for (std::size_t i = n - kLeastPart; !searched && i >= kLeastPart; --i) {
            if (!NounFront(typed, i)) continue;
            bool exact = false;
            in_word* part = CompoundLastPart(typed + i, &exact);
            if (!part) continue;
            if (exact && part->cls == wc::kNoun) {
                searched = true;
                other = genders(part) && !(genders(part) & own) && part->number == word->number &&
                        !german::listed(Lists::nouns_of_two_genders, typed + i);
            }
            free_part(part);
        }
        in_compound_ = false;
        known = settled_.emplace(key, other).first;
    }
    if (known->second) CompoundAnalys(word, typed);
}

bool CDeFinder::NounFront(const char* text, std::size_t len) {
    if (HoldsWord(text, len, "", kNounClasses, true)) return true;
    for (const DeCompoundRow* r = de_compound_rows; r->kind; ++r) {
        const std::size_t k = std::strlen(r->text);
        if (!row_is(*r, "link") || len < k + kLeastFront) continue;
        char end[kMaxSourceLen + 1];
        copy_text(end, sizeof end, text + len - k, k);
        StrLwr(end);
        if (!std::strcmp(end, r->text) && HoldsWord(text, len - k, "", kNounClasses, true)) return true;
    }
    return false;
}

}  // namespace gorvan
