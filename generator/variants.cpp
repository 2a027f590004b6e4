// Translation variants and meanings: the variant of a word's translation
// that fits the class the parser gave it, the meaning that fits its marks
// and the subject labels, further meanings and variants as alternatives,
// and the target grammar of every meaning.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "generator/gener.h"
#include "kernel/chars.h"
#include "kernel/dicsys.h"
#include "kernel/edit.h"
#include "kernel/entry.h"
#include "kernel/entry_line.h"
#include "kernel/gram.h"
#include "kernel/labels.h"
#include "kernel/lang.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

// A class letter that opens a variant: "#" or an ASCII capital.
bool opens_variant(char c) { return static_cast<std::uint8_t>(c) == wc::kKept || _isupper(c); }

// The position after a brace or bracket group opened at p: after its
// closing character, or the end of the text.
char* after_group(char* p) {
    const char close = *p == '{' ? '}' : ']';
    char* end = std::strchr(p, close);
    return end ? end + 1 : p + std::strlen(p);
}

// The end of a variant's body starting at p: before the next "#",
// backslash or capital outside groups; a "W" reaches past the next "/".
char* body_end(char* p) {
    while (*p) {
        if (*p == entry_mark::kMembersWithFirst) {
            char* slash = std::strchr(p, '/');
            return slash ? slash + 1 : p + std::strlen(p);
        }
        if (*p == '{' || *p == '[') {
            p = after_group(p);
            continue;
        }
        if (*p == '\\' || opens_variant(*p)) break;
        ++p;
    }
    return p;
}

// The meaning class of a text: "." alone, or "#" or a capital and then
// an optional ".". Returns the position after it.
char* skip_meaning_class(char* p) {
    if (*p == '.') return p + 1;
    if (opens_variant(*p)) {
        ++p;
        if (*p == '.') ++p;
    }
    return p;
}

// The room left in a word's translation text from its current translation
// on, when the current translation lies inside it.
std::size_t room_from_cur(const in_word* w) {
    if (w->cur >= w->tran && w->cur < w->tran + sizeof w->tran)
        return static_cast<std::size_t>(w->tran + sizeof w->tran - w->cur);
    return 0;
}

// Cuts a text at its first digit.
void cut_at_digit(char* text) {
    if (text) text[std::strcspn(text, "0123456789")] = 0;
}

// Puts text into the word's translation text and makes it the current
// translation; text may lie inside that translation.
void set_translation(in_word* w, const char* text) {
    copy_text(w->tran, sizeof w->tran, text);
    w->cur = w->tran;
}

// Appends text to the word's current translation, never past its
// translation text.
void append_to_current(in_word* w, const char* text) {
    if (room_from_cur(w) == 0) set_translation(w, w->cur ? w->cur : "");
    append_text(w->cur, room_from_cur(w), text);
}

}  // namespace

short CEnGener::PrepareWord(in_word* w, short) {
    if (!w->cur) w->cur = w->tran;
    // The variants are read from the translation as it stands now.
    char text[kGenTextSize];
    copy_text(text, sizeof text, w->cur);

    std::uint8_t wanted = w->cls;
    if (w->cls == wc::kName) {
        wanted = w->tran_cls;
        if ((w->sem[0] & 0x400) && gram_has(w->ga, gl::kPronounZ)) w->tran_cls = wc::kNoun;
    }
    if (wanted == wc::kVerb && w->tran_cls == wc::kVerbPlural) w->number = 0;
    if (wanted == wc::kUndecided || wanted == wc::kMarkedParticiple) {
        if (char* p = std::strchr(w->cur, wanted))
            w->cur = p;
        else
            wanted = wc::kVerb;
    }
    if (wanted == wc::kParticiple || wanted == wc::kVerbFormE ||
        (wanted == wc::kAdjective && w->tran_cls == wc::kMarkedParticiple))
        wanted = wc::kVerb;
    class_key[0] = static_cast<char>(wanted);

    std::uint8_t not_found = 0;
    std::uint8_t w_mark = 0;
    if (!FillVariants(w, text)) {
        ChooseWithoutTable(w);
        return 1;
    }
    int chosen = -1;
    for (int i = 0; i < kVariantSlots - 1 && chosen < 0; ++i)
        if (w->variants[i].used && w->variants[i].cls == wanted) chosen = i;
    // A context class of adjectives and determiners (a byte above 0x7F) has
    // no variant of its own: the variant of the class it replaced serves
    // ("gleichen": "gleich" of "A", not the verb's "gleichen").
    if (chosen < 0 && wanted >= 0x80 && w->tran_cls)
        for (int i = 0; i < kVariantSlots - 1 && chosen < 0; ++i)
            if (w->variants[i].used && w->variants[i].cls == w->tran_cls) chosen = i;
    if (chosen < 0) {
        chosen = 0;
        w->variants[0].cls = wanted;
        not_found = kGenNotFound;
    }
    const TranslationVariant& v = w->variants[chosen];
    w->variant_idx = static_cast<std::uint8_t>(chosen);
    if (v.text) set_translation(w, v.text);
    w->label_mask = v.label_mask;
    if (v.wmark) w_mark = kGenWMark;
    w->gen_flags |= not_found | w_mark;

    // With subject labels on, the labels of the further meanings join the
    // word's label mask.
    if (gen_settings && gen_settings->LabelsOn) {
        char* p = std::strpbrk(w->cur, "{;");
        while (p && *p) {
            p += std::strcspn(p, ";{/");
            if (*p == '/') {
                ++p;
            } else if (*p == '{') {
                p = after_group(p);
            } else if (*p == ';') {
                w->several = 1;
                p = skipsemsr(gen_engine, p + 1, &w->label_mask, braces_or_meanings);
            }
        }
    }
    return 1;
}

bool CEnGener::FillVariants(in_word* w, char* text) {
    // A new table comes cleared; one read before is emptied.
    if (!w->variants) {
        w->variants = new_variants();
        if (!w->variants) return false;
    } else {
        clear_variants(w->variants);
    }
    char* p = text;
    for (int i = 0; i < kVariantSlots - 1 && *p; ++i) {
        TranslationVariant& v = w->variants[i];
        if (opens_variant(*p)) {
            if (*p == entry_mark::kMembersWithFirst) {
                v.wmark = 2;
                ++p;
            }
            v.cls = static_cast<std::uint8_t>(*p);
            if (*p) ++p;
        }
        if (*p == '.') ++p;
        char* const start = p;
        p = skipsemsr(gen_engine, p, &v.label_mask, i == 0 ? 0 : braces_or_meanings);
        p = body_end(p);
        const char at = *p;
        *p = 0;
        if (p > start && std::strchr(";+/", p[-1])) p[-1] = 0;
        v.text = variant_text_copy(w->variants, start);
        v.used = v.text ? 1 : 0;
        if (at == 0 || at == '\\') break;
        *p = at;
    }
    return true;
}

void CEnGener::ChooseWithoutTable(in_word* w) {
    std::uint8_t not_found = 0;
    if (const char* p = get_equ(w->cur, class_key))
        w->cur = const_cast<char*>(p);
    else
        not_found = kGenNotFound;
    // The variant ends where the next one begins; a "W" reaches past the
    // next "/" each time, every character of a variant that begins with one.
    const bool w_variant = *w->cur == entry_mark::kMembersWithFirst;
    char* p = *w->cur ? w->cur + 1 : w->cur;
    while (*p) {
        if (w_variant || *p == entry_mark::kMembersWithFirst) {
            char* slash = std::strchr(p, '/');
            p = slash ? slash + 1 : p + std::strlen(p);
        } else if (*p == '{' || *p == '[') {
            p = after_group(p);
        } else if (*p == '\\' || opens_variant(*p)) {
            break;
        } else {
            ++p;
        }
    }
    *p = 0;
    if (p > w->cur && (p[-1] == ';' || p[-1] == '+')) p[-1] = 0;

    char* const before = w->cur;
    w->cur = skipsemsr(gen_engine, w->cur, &w->label_mask, braces_or_meanings);
    const char* after_class = w->cur;
    if (opens_variant(*after_class)) ++after_class;
    if (*after_class == '.') ++after_class;
    const bool w_mark = (w->cur > before && w->cur[-1] == entry_mark::kMembersWithFirst) ||
                        *w->cur == entry_mark::kMembersWithFirst ||
                        *after_class == entry_mark::kMembersWithFirst;
    w->gen_flags |= not_found | (w_mark ? kGenWMark : 0);
}

void CEnGener::UseMeaningAt(in_word* w, char* place) {
    if (gen_settings && gen_settings->AltOnMeanings && place != w->cur) {
        // The meaning found goes in front, the text before it behind, so
        // that the other meanings stay at hand for the alternatives.
        char front[kGenTextSize];
        copy_text(front, sizeof front, place);
        *place = 0;
        const std::size_t n = std::strlen(w->cur);
        if (n && w->cur[n - 1] == ';') w->cur[n - 1] = 0;
        get_sem1r(gen_engine, front, w);
    } else {
        w->cur = place;
    }
}

short CEnGener::GenerWord(in_word* w, std::uint32_t) {
    std::uint8_t wanted = w->cls == wc::kName ? w->tran_cls : w->cls;
    if (wc::one_of(wanted, "GFEe") || (wanted == wc::kAdjective && w->tran_cls == wc::kMarkedParticiple))
        wanted = wc::kVerb;
    class_key[0] = static_cast<char>(wanted);

    const short not_found = (w->gen_flags & kGenNotFound) ? 1 : 0;
    short w_mark = (w->gen_flags & kGenWMark) ? 1 : 0;
    if (w->variants && w->variant_idx < kVariantSlots - 1 && w->variants[w->variant_idx].text)
        set_translation(w, w->variants[w->variant_idx].text);
    if (!w->cur) w->cur = w->tran;

    // A mark letter chooses the meaning it labels.
    bool found = false;
    std::uint8_t mark_used = 0;
    if (w->mark < 0x80 && _isalpha(static_cast<char>(w->mark))) {
        const char key[3] = {static_cast<char>(w->mark), ')', 0};
        if (char* p = std::strstr(w->cur, key)) {
            UseMeaningAt(w, p);
            found = true;
            mark_used = w->mark;
        } else {
            w->mark = 0;
        }
    }
    if (w->link == link_mark::kLabelA8) {
        w->mark = mark_letter::kLabelA8;
        mark_used = mark_letter::kLabelA8;
        const char key[3] = {static_cast<char>(mark_letter::kLabelA8), ')', 0};
        if (char* p = std::strstr(w->cur, key)) {
            w->cur = p;
            found = true;
        }
    }
    const bool labels_on = gen_settings && gen_settings->LabelsOn;
    if (!found && !w->amp[0] && labels_on && wc::one_of(w->cls, "VEFGNA"))
        w->cur = sem_parse(gen_engine, w->cur);
    if (!found && w->link != link_mark::kPart && !labels_on && gen_settings) {
        // The user's subject names, in list order; the first found wins.
        const char* list =
            gen_engine && gen_engine->subject_list1 ? gen_engine->subject_list1 : gen_settings->SubjectList1;
        for (int i = 0; i < 15; ++i) {
            const char* name = list + i * (kMaxLabelLen + 1);
            if (!name[0]) break;
            char key[kMaxLabelLen + 2];
            copy_text(key, sizeof key, name, strnlen(name, kMaxLabelLen));
            append_text(key, sizeof key, ")");
            if (char* p = std::strstr(w->cur, key)) {
                UseMeaningAt(w, p);
                break;
            }
        }
    }
    skipsemr(gen_engine, w, nullptr, 0);
    const char c = *w->cur;
    w->cur = skip_meaning_class(w->cur);
    if (*w->cur == entry_mark::kMembersWithFirst || c == entry_mark::kMembersWithFirst) w_mark = 1;

    // Meanings after ";" are counted (and, with -MM, become alternatives);
    // comments in braces and alternatives after "/" are cut off.
    in_word* record = w;
    char* p = std::strpbrk(w->cur, "{;/");
    if (!p) {
        GenerMeaning(w, w, not_found, c, w_mark, mark_used);
    } else {
        while (*p) {
            p += std::strcspn(p, ";{/");
            in_word* alt = nullptr;
            if (*p == '/') *p++ = 0;
            if (mark_used && *p == ';') *p++ = 0;
            if (*p == '{') {
                *p++ = 0;
                p += std::strcspn(p, "}");
                if (*p) *p++ = 0;
            }
            if (*p == ';') {
                ++w->meanings;
                *p++ = 0;
                if (gen_settings && gen_settings->AltOnMeanings && *p) alt = AddAlternative(w, record, p, 1);
            }
            GenerMeaning(w, record, not_found, c, w_mark, mark_used);
            if (alt) {
                record = alt;
                p = alt->cur;
            }
        }
    }

    if (gen_settings && (gen_settings->ShowAlternatives || gen_settings->SkipSyntax) && w->variants)
        ListOtherVariants(w, record, wanted);
    // Without the second pass no form is made: stored forms behind a digit
    // are not shown.
    if (gen_settings && gen_settings->SkipSyntax) {
        for (in_word* r = w; r; r = r->next_alt) cut_at_digit(r->cur);
    }
    return 1;
}

in_word* CEnGener::AddAlternative(in_word* owner, in_word* record, const char* text, int variant) {
    in_word* a = enque_word2r(gen_engine, owner, text, variant);
    if (!a) return nullptr;
    a->q.id = owner->meanings;
    a->next_alt = record->next_alt;
    record->next_alt = a;
    return a;
}

void CEnGener::ListOtherVariants(in_word* owner, in_word* record, std::uint8_t wanted) {
    const bool include = gen_settings->ClassFilterInclude != 0;
    const char* filter = gen_settings->ClassFilter;
    auto passes = [&](std::uint8_t cls) {
        const bool listed = cls && std::strchr(filter, cls);
        return include ? (!filter[0] || listed) : (filter[0] && !listed);
    };
    if (!passes(wanted)) return;
    if (owner->cls == wc::kPart || record->link == link_mark::kPart || record->link == link_mark::kMember)
        return;
    // Labels of Cyrillic text may begin with capitals of code page 866;
    // in Latin text the same bytes are letters such as "\x81" (u umlaut).
    const bool cyrillic = vq_codr_is_language(gen_settings->LanguagePair + 2, "RU") != 0;

    for (int i = 0; i < kVariantSlots - 1; ++i) {
        TranslationVariant& v = owner->variants[i];
        if (i == owner->variant_idx || !v.used || !v.text || !passes(v.cls)) continue;
        char* p = v.text;
        bool first = true;
        for (;;) {
            p += std::strcspn(p, ";{/");
            const char stop = *p;
            if (stop) *p = 0;
            if (first) {
                first = false;
                char* t = v.text;
                for (int k = 0; k < 2 && cyrillic && isruoemupper(*t); ++k) ++t;
                for (int k = 0; k < 3 && _isdigit(*t); ++k) ++t;
                if (*t == ',') ++t;
                if (*t == ' ') ++t;
                if (*t == '[') t = after_group(t);
                if (*t) {
                    if (in_word* a = AddAlternative(owner, record, t, 0)) record = a;
                }
            }
            if (!stop) break;
            ++p;
            if (stop == '{') {
                p += std::strcspn(p, "}");
                if (*p) *p++ = 0;
            } else if (stop == ';') {
                ++owner->meanings;
                if (*p) {
                    if (in_word* a = AddAlternative(owner, record, p, 0)) {
                        record = a;
                        p = a->cur;
                    }
                }
            }
        }
    }
}

short CEnGener::GenerMeaning(in_word* owner, in_word* r, short not_found, short class_char, short w_mark,
                             short) {
    class_key[0] = static_cast<char>(r->cls);
    skipsemr(gen_engine, r, nullptr, 0);
    if ((r == owner && *r->cur == entry_mark::kMembersWithFirst) ||
        class_char == entry_mark::kMembersWithFirst || w_mark) {
        // Only a word of the queue is split into part records: an
        // alternative has no place in the queue to link them to.
        if (r == owner) {
            const std::uint8_t cls = get_tran_wcr(nullptr, r);
            class_key[0] = static_cast<char>(cls);
            if (!cls) return 0;
        }
    }
    if (r->cls != wc::kKept) r->state = word_state::kMeaningHandled;

    const std::uint8_t key = static_cast<std::uint8_t>(class_key[0]);
    bool ruled_out = false;
    bool look_up = false;
    if (key == wc::kKept) {
        if (gen_settings && gen_settings->TransliterateEntries && !*r->cur)
            r->state = word_state::kUntranslated;
        if (r->gender == 0) r->gender = 1;
        r->person = 3;
        ruled_out = true;
    } else if (wc::one_of(key, "AEFGVZev")) {
        if (key == 'A' && (!wc::one_of(r->tran_cls, "EeVG") || !not_found)) {
            if (wc::one_of(r->tran_cls, "#?H"))
                r->state = 1;
            else if (r->tran_cls != 'I' && std::strlen(r->cur) >= 3 && !not_found)
                r->tran_cls = 'A';
        } else if (key == 'E' || (key == 'V' && r->verb_form == 1)) {
            // The participle or past form the look-up finds is no form of
            // a typed infinitive.
            look_up = !typed_as_infinitive(r);
        }
    } else if (key != wc::kNoun && key != wc::kVerbPlural) {
        ruled_out = true;
    }

    std::uint8_t target = r->gcls_a;
    if (wc::one_of(target, "GFEeZv")) target = wc::kVerb;
    class_key[0] = static_cast<char>(target);

    if (char* bracket = std::strchr(r->cur, '[')) {
        const char* rest = re_get_wgram(1, bracket + 1, r, target);
        r->state = word_state::kTargetGrammar;
        // The bracket is grammar, not output text: what stands after it
        // joins the text before it.
        char after[kGenTextSize];
        copy_text(after, sizeof after, rest);
        *bracket = 0;
        append_to_current(r, after);
        return 0;
    }
    if (ruled_out || r->gram_no == 126) return 0;

    // A phrase tail after the head word is set aside while the head word
    // is looked up, and joins it again afterwards.
    char tail[kGenTextSize] = "";
    const char* key_word = nullptr;
    if (target == wc::kNoun) {
        char* blank = std::strchr(r->cur, ' ');
        bool phrase = false;
        if (blank) {
            for (const char* w : {"of ", "in ", "for ", "with ", "at "})
                if (std::strncmp(blank + 1, w, std::strlen(w)) == 0) phrase = true;
        }
        if (phrase) {
            copy_text(tail, sizeof tail, blank);
            *blank = 0;
            key_word = tail + 1;
        } else if (char* last = std::strrchr(r->cur, ' ')) {
            key_word = last + 1;
        }
    } else if (target == wc::kVerb) {
        if (char* blank = std::strchr(r->cur, ' ')) {
            copy_text(tail, sizeof tail, blank);
            *blank = 0;
            key_word = tail + 1;
        }
    }
    if (!key_word) key_word = r->cur;

    if (look_up && *key_word && vq_dict_is_valid_en_word_begin(r->cur)) {
        char key_text[kGenTextSize];
        copy_text(key_text, sizeof key_text, key_word);
        LookUpTarget(r, key_text, target);
    }
    if ((class_key[0] == wc::kVerb || class_key[0] == wc::kNoun) && tail[0]) append_to_current(r, tail);
    return 0;
}

bool CEnGener::LookUpTarget(in_word* r, char* key_word, std::uint8_t target) {
    if (!gen_dictionaries) return false;
    char key[kGenTextSize + 2];
    copy_text(key, sizeof key, key_word);
    const char suffix[3] = {entry_mark::kHeadEnd, static_cast<char>(target), 0};
    append_text(key, sizeof key, suffix);
    const char* line = dic_find(gen_dictionaries, &gen_dictionaries->que3, key, 1);
    if (!line) return false;
    // The line's data: its class letter, then the grammar and the forms.
    const EntryLine entry = read_entry_line(line);
    if (entry.data.empty()) return false;
    const std::uint8_t cls = static_cast<std::uint8_t>(entry.data[0]);
    r->gcls_a = cls;
    class_key[0] = static_cast<char>(cls);
    // The person and number are the sentence's: the passes took them from
    // the source entry's codes and changed them only where the context
    // settled others. The target's grammar, read over the source entry's,
    // gives the form, not them.
    const std::uint8_t person = r->person, number = r->number;
    const char* rest = re_get_wgram(1, entry.data.data() + 1, r, cls);
    if (person != 0) {
        r->person = person;
        r->number = number;
    }
    r->state = word_state::kTargetGrammar;
    set_translation(r, rest);
    if (gen_settings && gen_settings->SkipSyntax) {
        // Without the second pass the stored forms are listed as meanings.
        char* out = r->tran;
        bool in_digits = false;
        for (const char* s = r->tran; *s; ++s) {
            const bool digit = _isdigit(*s) != 0;
            if (!digit)
                *out++ = *s;
            else if (!in_digits)
                *out++ = ';';
            in_digits = digit;
        }
        *out = 0;
    }
    return true;
}

}  // namespace gorvan
