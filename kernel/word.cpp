#include "kernel/word.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kernel/gram.h"
#include "kernel/labels.h"
#include "kernel/lang.h"
#include "kernel/util.h"

namespace gorvan {

namespace {

std::int16_t max_words = 512;

// Under the address checker nothing freed is kept, so that a record used
// after it was freed is still reported instead of landing in reused memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFreed = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFreed = false;
#else
constexpr bool kKeepFreed = true;
#endif
#else
constexpr bool kKeepFreed = true;
#endif

// Freed blocks of one size kept for reuse, chained through their first
// bytes, up to a limit: a text makes and frees records and their tables
// by the ten thousand.
struct FixedPool {
    std::size_t size;
    int limit;
    void* spare = nullptr;
    int count = 0;

    // A block as it was left, or a new one, not cleared.
    void* take_uncleared() {
        void* b = spare;
        if (!b) return std::malloc(size);
        std::memcpy(&spare, b, sizeof spare);
        --count;
        return b;
    }
    // A block cleared, as calloc gives it.
    void* take() {
        if (!spare) return std::calloc(1, size);
        void* b = take_uncleared();
        std::memset(b, 0, size);
        return b;
    }
    void give(void* b) {
        if (!b) return;
        if (!kKeepFreed || count >= limit) {
            std::free(b);
            return;
        }
        std::memcpy(b, &spare, sizeof spare);
        spare = b;
        ++count;
    }
};

FixedPool record_pool{sizeof(in_word), 1024};
// A table of variants with room for their texts after it: most words'
// variants fit, and then cost no allocation each.
constexpr std::size_t kVariantTextRoom = 232;
struct VariantTable {
    TranslationVariant slots[kVariantSlots];
    std::size_t used;  // bytes of room taken
    char room[kVariantTextRoom];
};
static_assert(offsetof(VariantTable, slots) == 0);

VariantTable* table_of(TranslationVariant* slots) { return reinterpret_cast<VariantTable*>(slots); }

bool in_room(const VariantTable* t, const char* text) {
    const auto p = reinterpret_cast<std::uintptr_t>(text);
    const auto room = reinterpret_cast<std::uintptr_t>(t->room);
    return p >= room && p < room + kVariantTextRoom;
}

FixedPool variant_pool{sizeof(VariantTable), 1024};

in_word* new_word() { return static_cast<in_word*>(record_pool.take()); }

// Frees a record whose parts are freed already, keeping it for reuse.
void drop_record(in_word* w) { record_pool.give(w); }

std::int16_t clamp16(std::size_t n) { return static_cast<std::int16_t>(n > 32767 ? 32767 : n); }

bool keeps_source(char cls) { return cls == wc::kKept || cls == wc::kUnknown || cls == wc::kNumber; }

// Frees a record's candidates: the whole chain goes, each block given back
// as it is passed, without unlinking it first.
void free_candidates(in_word* w) {
    for (QUE* c = w->cands.first; c;) {
        QUE* next = c->next;
        free_candidate(c);
        c = next;
    }
    initque(&w->cands);
}

// Frees the parts a record owns, except its chain of alternatives.
void free_own_parts(in_word* w) {
    clrwque(w);
    if (w->info) std::free(w->info);
    w->info = nullptr;
    if (w->variants) {
        clear_variants(w->variants);
        variant_pool.give(w->variants);
        w->variants = nullptr;
    }
}

using SkipFn = char* (*)(EngineContext*, in_word*, std::uint32_t*, int);

in_word* make_alternative(EngineContext* e, in_word* src, const char* text, int variant, SkipFn skip) {
    in_word* w = new_word();
    if (!w) return nullptr;
    std::memcpy(w, src, sizeof(in_word));
    w->meanings = 0;
    w->variant_idx = static_cast<std::uint8_t>(variant);
    w->next_alt = nullptr;
    w->model_count = 0;
    w->models = nullptr;
    w->headword = nullptr;
    w->variants = nullptr;
    w->q.next = nullptr;
    w->q.next2 = nullptr;
    // What the source owns stays with the source: the copy gets empty queues
    // of its own and no information text, so freeing either record can
    // neither free twice nor leave the other pointing at freed memory.
    w->info = nullptr;
    initque(&w->cands);
    initque(&w->sub);
    w->group_noun = nullptr;
    w->cur = w->tran;
    if (text) copy_text(w->tran, sizeof w->tran, text);
    skip(e, w, &w->label_mask, 0);
    return w;
}

// Candidates are cut from chunks one after another, so that the many
// candidates of a word lie together and cost no allocation each. A chunk is
// cut again from its start once every candidate cut from it is freed; it is
// found from a candidate's address, chunks being aligned to their size.
// Larger candidates, and all under the address checker, are allocated each.
constexpr std::size_t kChunkSize = std::size_t{1} << 16;
constexpr std::size_t kLargestCut = kChunkSize / 8;
constexpr int kSpareChunks = 16;

struct CandidateChunk {
    std::uint32_t live;  // candidates cut from it and not freed
    std::uint32_t used;  // bytes cut from it, this head included
    CandidateChunk* next_spare;
};

constexpr std::size_t round_up(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
constexpr std::size_t kChunkHead = round_up(sizeof(CandidateChunk), alignof(WcCandidate));
constexpr std::size_t kCandidateHead = offsetof(WcCandidate, text);

struct CandidateArena {
    CandidateChunk* current = nullptr;
    CandidateChunk* spare = nullptr;
    int spare_count = 0;

    // need bytes cut from the current chunk, or from a fresh one when it
    // has no room left; null when memory is exhausted.
    void* cut(std::size_t need) {
        if (!current || current->used + need > kChunkSize) {
            CandidateChunk* next = spare;
            if (next) {
                spare = next->next_spare;
                --spare_count;
            } else {
                next = static_cast<CandidateChunk*>(std::aligned_alloc(kChunkSize, kChunkSize));
                if (!next) return nullptr;
            }
            next->live = 0;
            next->used = kChunkHead;
            next->next_spare = nullptr;
            // A chunk left with candidates in it is kept by them: the last
            // one freed passes it on.
            if (current && current->live == 0) give(current);
            current = next;
        }
        void* b = reinterpret_cast<char*>(current) + current->used;
        current->used += static_cast<std::uint32_t>(need);
        ++current->live;
        return b;
    }
    void give(CandidateChunk* c) {
        if (spare_count >= kSpareChunks) {
            std::free(c);
            return;
        }
        c->next_spare = spare;
        spare = c;
        ++spare_count;
    }
    void release(void* b) {
        auto* c = reinterpret_cast<CandidateChunk*>(reinterpret_cast<std::uintptr_t>(b) & ~(kChunkSize - 1));
        if (--c->live != 0) return;
        if (c == current)
            c->used = kChunkHead;
        else
            give(c);
    }
};

CandidateArena candidate_arena;

}  // namespace

WcCandidate* new_candidate(std::size_t len) {
    const std::size_t need = round_up(kCandidateHead + len + 1, alignof(WcCandidate));
    if (!kKeepFreed || need > kLargestCut) return static_cast<WcCandidate*>(std::calloc(1, need));
    auto* c = static_cast<WcCandidate*>(candidate_arena.cut(need));
    if (!c) return nullptr;
    // The caller writes the whole text: only the head is cleared.
    std::memset(c, 0, kCandidateHead);
    c->room = static_cast<std::uint16_t>(need - kCandidateHead);
    c->text[0] = '\0';
    return c;
}

void free_candidate(QUE* q) {
    if (!q) return;
    auto* c = reinterpret_cast<WcCandidate*>(q);
    // A block made elsewhere, or allocated alone (room 0), is freed.
    if (c->room == 0) {
        std::free(c);
        return;
    }
    candidate_arena.release(c);
}

TranslationVariant* new_variants() {
    // The room needs no clearing: only what is copied into it is read.
    auto* t = static_cast<VariantTable*>(variant_pool.take_uncleared());
    if (!t) return nullptr;
    std::memset(t->slots, 0, sizeof t->slots);
    t->used = 0;
    return t->slots;
}

char* variant_text_copy(TranslationVariant* table, const char* text) {
    if (!table || !text) return nullptr;
    VariantTable* t = table_of(table);
    const std::size_t need = std::strlen(text) + 1;
    if (need > kVariantTextRoom - t->used) return vq_misc_strdup(text);
    char* copy = t->room + t->used;
    std::memcpy(copy, text, need);
    t->used += need;
    return copy;
}

void variant_text_free(TranslationVariant* table, char* text) {
    if (text && !(table && in_room(table_of(table), text))) std::free(text);
}

void clear_variants(TranslationVariant* table) {
    if (!table) return;
    for (int i = 0; i < kVariantSlots; ++i) {
        variant_text_free(table, table[i].text);
        table[i] = TranslationVariant{};
    }
    table_of(table)->used = 0;
}

in_word* enque_dlm(QUE_PAIR* q, char ch, char spacing) {
    in_word* w = new_word();
    if (!w) return nullptr;
    w->kind = word_kind::kDelimiter;
    w->cls = static_cast<std::uint8_t>(ch);
    w->cls0 = static_cast<std::uint8_t>(ch);
    w->src[0] = ch;
    w->src_len = 1;
    w->spacing = static_cast<std::uint8_t>(spacing);
    w->cur = w->tran;
    initque(&w->sub);
    initque(&w->cands);
    if (q) enque(q, &w->q);
    return w;
}

in_word* enque_word(QUE_PAIR* q, char cls, const char* text) {
    in_word* w = new_word();
    if (!w) return nullptr;
    w->kind = word_kind::kWord;
    w->cls = static_cast<std::uint8_t>(cls);
    w->cls0 = static_cast<std::uint8_t>(cls);
    w->gram_no = -1;
    w->cur = w->tran;
    initque(&w->sub);
    initque(&w->cands);
    if (!text) return w;
    std::size_t len = std::strlen(text);
    w->src_len = clamp16(len);
    if (keeps_source(cls)) {
        copy_text(w->src, sizeof w->src, text, len);
        if (len >= kMaxSourceLen) {
            w->cls = wc::kKept;
            w->src_len = kMaxSourceLen;
            w->src[kMaxSourceLen] = '\0';
        }
    }
    if (q) enque(q, &w->q);
    if (!keeps_source(cls)) copy_text(w->tran, sizeof w->tran, text, len);
    return w;
}

in_word* enque_word2(EngineContext* e, in_word* src, const char* text, int variant) {
    return make_alternative(e, src, text, variant, skipsem);
}

in_word* enque_word2r(EngineContext* e, in_word* src, const char* text, int variant) {
    return make_alternative(e, src, text, variant, skipsemr);
}

short in_wordlex() { return 0; }

void free_mm(in_word* w) {
    in_word* a = w->next_alt;
    while (a) {
        in_word* next = a->next_alt;
        // An alternative starts without owned parts; free whatever a stage
        // gave it since.
        free_own_parts(a);
        drop_record(a);
        a = next;
    }
    w->next_alt = nullptr;
}

void clrwque(in_word* w) {
    // Most records own none of these: no call for them.
    if (w->models) std::free(w->models);
    w->models = nullptr;
    w->model_count = 0;
    free_candidates(w);
    if (w->headword) std::free(w->headword);
    w->headword = nullptr;
}

void drop_candidates(QUE_PAIR* q) {
    for (QUE* r = q->first; r; r = r->next) free_candidates(as_word(r));
}

void free_wrd(in_word* w) {
    free_mm(w);
    free_own_parts(w);
}

void clrmque(QUE_PAIR* q) {
    for (QUE* r = q->first; r; r = r->next) {
        in_word* w = as_word(r);
        std::free(w->models);
        w->models = nullptr;
        w->model_count = 0;
    }
}

void clrque(QUE_PAIR* q) {
    QUE* r = q->first;
    while (r) {
        QUE* next = r->next;
        std::free(r);
        r = next;
    }
    initque(q);
}

void clrtrans(QUE_PAIR* q) {
    QUE* r = q->first;
    while (r) {
        QUE* next = r->next;
        free_wrd(as_word(r));
        drop_record(as_word(r));
        r = next;
    }
    initque(q);
}

void drop_blank_word(QUE_PAIR* q, QUE* pred, in_word* w) {
    // Unlinked first, keeping the queue's own first and last valid; then
    // freed with the records grouped under it.
    QUE* next = w->q.next;
    if (pred)
        pred->next = next;
    else
        q->first = next;
    if (q->last == &w->q) q->last = pred ? pred : que_self(q);
    free_wrd(w);
    QUE* s = w->sub.first;
    while (s) {
        QUE* sn = s->next;
        free_wrd(as_word(s));
        drop_record(as_word(s));
        s = sn;
    }
    drop_record(w);
}

std::int16_t copysynw(QUE_PAIR* q, in_word** words, char* classes) {
    int n = 0;
    QUE* pred = nullptr;
    QUE* r = q->first;
    while (r && n < kMaxArrayWords) {
        QUE* next = r->next;
        in_word* w = as_word(r);
        if (w->cls != wc::kDeleted) {
            words[n] = w;
            classes[n] = static_cast<char>(w->cls);
            ++n;
            pred = r;
            r = next;
            continue;
        }
        drop_blank_word(q, pred, w);
        r = next;
    }
    words[n] = nullptr;
    classes[n] = '\0';
    return static_cast<std::int16_t>(n);
}

void swab1(in_word* p1, in_word* w1, in_word* p2, in_word* w2) {
    if (w1 == w2) return;
    if (p2 == w1) {  // w2 follows w1 directly
        p1->q.next = &w2->q;
        w1->q.next = w2->q.next;
        w2->q.next = &w1->q;
        return;
    }
    if (p1 == w2) {  // w1 follows w2 directly
        p2->q.next = &w1->q;
        w2->q.next = w1->q.next;
        w1->q.next = &w2->q;
        return;
    }
    p1->q.next = &w2->q;
    p2->q.next = &w1->q;
    QUE* t = w1->q.next;
    w1->q.next = w2->q.next;
    w2->q.next = t;
}

std::int16_t vq_wrds_set_max_words(std::int16_t n) {
    max_words = n;
    return max_words;
}

std::int16_t vq_wrds_get_max_words() { return max_words; }

bool typed_as_infinitive(const in_word* w) {
    if ((w->cls0 != 'V' && w->cls0 != 'Z' && w->cls0 != 'X') || !w->headword) return false;
    // A full-form entry ("gingen*V[P<]", "bin*X[1S]") names its verb form
    // or person; the infinitive's entry names neither.
    if (gram_has(w->ga, gl::kVerbForm1 | gl::kVerbForm2) || gram_person(w->ga)) return false;
    const std::size_t n = std::strlen(w->headword);
    return n > 1 && w->headword[n - 1] == 'n' && stroemaicmp(w->src, w->headword, "DE") == 0;
}

}  // namespace gorvan
