#include "kernel/dicsys.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <new>

#include "kernel/dict_internal.h"
#include "kernel/chars.h"
#include "kernel/lang.h"

namespace gorvan {

namespace {

QUE* as_que(DicHandler* d) { return reinterpret_cast<QUE*>(d); }
DicHandler* as_dic(QUE* q) { return reinterpret_cast<DicHandler*>(q); }

// The dictionary after d in a queue: queue 0 chains through the second link.
DicHandler* after(DictionarySystem* sys, QUE_PAIR* queue, DicHandler* d) {
    return as_dic(queue == &sys->que0 ? d->q.next2 : d->q.next);
}

// The file-name part of a path; both separators count.
const char* base_name(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') base = p + 1;
    return base;
}

bool unchanged_on_disk(const DicHandler* d) {
    std::int64_t mtime, nsec;
    if (!dict_internal::file_times(d->name, -1, nullptr, &mtime, &nsec)) return false;
    return mtime == d->mtime && nsec == d->mtime_nsec;
}

QUE_PAIR* type_queue(DictionarySystem* sys, std::int16_t type) {
    switch (type) {
        case 0:
            return &sys->que0;
        case 1:
            return &sys->que1;
        case 2:
            return &sys->que2;
        case 3:
            return &sys->que3;
        default:
            return nullptr;
    }
}

// Removes the record itself (not the first one of its id) from a queue
// chained through the first link.
bool remove_first_link(QUE_PAIR* q, QUE* rec) {
    QUE* pred = nullptr;
    for (QUE* r = q->first; r; pred = r, r = r->next) {
        if (r != rec) continue;
        delque(q, rec, pred);
        return true;
    }
    return false;
}

void remove_second_link(QUE_PAIR* q, QUE* rec) {
    QUE* pred = nullptr;
    for (QUE* r = q->first; r; pred = r, r = r->next2) {
        if (r != rec) continue;
        if (pred)
            pred->next2 = r->next2;
        else
            q->first = r->next2;
        if (q->last == rec) q->last = q->first ? pred : que_self(q);
        return;
    }
}

// Cursors and the iterator never keep a dictionary that is closed.
void forget(DictionarySystem* sys, DicHandler* d) {
    for (DicCursor* c : {&sys->cursor1, &sys->cursor2, &sys->cursor3}) {
        if (c->current == d) {
            c->current = nullptr;
            c->next = nullptr;
        } else if (c->next == d) {
            c->next = as_dic(d->q.next);
        }
    }
    if (sys->iter == d) sys->iter = nullptr;
}

void clear_cursors(DictionarySystem* sys) {
    sys->cursor1 = sys->cursor2 = sys->cursor3 = DicCursor{nullptr, nullptr};
    sys->iter = nullptr;
}

}  // namespace

DictionarySystem* CreateDictionarySystem(std::int16_t shared, const char* language_pair) {
    auto* sys = new (std::nothrow) DictionarySystem{};
    if (!sys) return nullptr;
    sys->shared = shared != 0;
    sys->lend_buffer = shared != 0;
    if (language_pair) std::strncpy(sys->language, language_pair, sizeof sys->language - 1);
    initque(&sys->que0);
    initque(&sys->que1);
    initque(&sys->que2);
    initque(&sys->que3);
    if (shared) {
        sys->gbuf = static_cast<char*>(std::calloc(kDicWorkBufferSize, 1));
        sys->ebuf = static_cast<char*>(std::calloc(kDicWorkBufferSize, 1));
        sys->read_buffer = static_cast<char*>(std::calloc(kDicSharedBufferSize, 1));
        if (!sys->gbuf || !sys->ebuf || !sys->read_buffer) {
            DestroyDictionarySystem(sys);
            return nullptr;
        }
    }
    return sys;
}

void DestroyDictionarySystem(DictionarySystem* sys) {
    if (!sys) return;
    clr_dic_que(sys);
    std::free(sys->gbuf);
    std::free(sys->ebuf);
    std::free(sys->read_buffer);
    delete sys;
}

char* lt_dic_get_gbuf(DictionarySystem* sys) { return sys ? sys->gbuf : nullptr; }
char* lt_dic_get_ebuf(DictionarySystem* sys) { return sys ? sys->ebuf : nullptr; }

DicHandler* dic_load(DictionarySystem* sys, std::int16_t priority, const char* name, int mode) {
    if (!sys || !name) {
        dict_internal::set_error(DIC_ERR_NOMEM);
        return nullptr;
    }
    if (DicHandler* kept = dic_unload(sys, name, mode)) return kept;
    DicHandler* d = dicopensys(sys, name, mode);
    if (!d) return nullptr;
    d->q.id = static_cast<std::int16_t>(priority & 0xFF);
    d->q.prio = static_cast<std::uint8_t>(priority);
    QUE_PAIR* queue = d->type[0] == 'C' ? &sys->que1 : d->language[0] == 'R' ? &sys->que2 : &sys->que3;
    enque_prio(queue, as_que(d));
    enque_prio_back(&sys->que0, as_que(d));
    return d;
}

DicHandler* dic_unload(DictionarySystem* sys, const char* name, int mode) {
    if (!sys || !name) return nullptr;
    const char* base = base_name(name);
    for (QUE* q = sys->que0.first; q; q = q->next2) {
        DicHandler* d = as_dic(q);
        if (!ascii_iequal(base_name(d->name), base)) continue;
        if (mode != 0 && (mode == d->mode || mode == DIC_MODE_AUTO) && unchanged_on_disk(d)) return d;
        forget(sys, d);
        remove_second_link(&sys->que0, q);
        if (!remove_first_link(&sys->que1, q) && !remove_first_link(&sys->que3, q))
            remove_first_link(&sys->que2, q);
        dicclose(d);
        return nullptr;
    }
    return nullptr;
}

void clr_dic_que(DictionarySystem* sys) {
    if (!sys) return;
    QUE* q = sys->que0.first;
    while (q) {
        QUE* following = q->next2;
        dicclose(as_dic(q));
        q = following;
    }
    initque(&sys->que0);
    initque(&sys->que1);
    initque(&sys->que2);
    initque(&sys->que3);
    clear_cursors(sys);
    sys->buffer_user = nullptr;
}

std::int16_t is_dic_que1_dirty(DictionarySystem* sys, std::int16_t type) {
    if (!sys || type < 1 || type > 3) return 0;
    for (QUE* q = type_queue(sys, type)->first; q; q = q->next)
        if (!unchanged_on_disk(as_dic(q))) return 1;
    return 0;
}

std::int16_t is_dic_que_dirty(DictionarySystem* sys) {
    return is_dic_que1_dirty(sys, 1) || is_dic_que1_dirty(sys, 2) || is_dic_que1_dirty(sys, 3);
}

bool translates_into_source_language(const DictionarySystem* sys, const char* pair) {
    if (!sys || !sys->que1.first) return false;
    for (const QUE* q = sys->que1.first; q; q = q->next) {
        const char* lang = reinterpret_cast<const DicHandler*>(q)->language;
        if (!lang[0] || !lang[1]) return false;
        if (pair && !vq_codr_is_language(lang, pair)) return false;
        if (lang[2] && !vq_codr_is_language(lang + 2, lang)) return false;
    }
    return true;
}

std::int16_t vq_dict_clr_dic_que(DictionarySystem* sys, const char* language_pair) {
    if (!sys || !sys->que0.first) return 1;
    if (sys->que1.first && language_pair && !ascii_iequal(language_pair, as_dic(sys->que1.first)->language)) {
        clr_dic_que(sys);
        return 1;
    }
    if (is_dic_que_dirty(sys)) {
        clr_dic_que(sys);
        return 1;
    }
    return 0;
}

DicCursor* dic_cursor(DictionarySystem* sys, QUE_PAIR* queue) {
    if (queue == &sys->que3) return &sys->cursor3;
    if (queue == &sys->que2) return &sys->cursor2;
    return &sys->cursor1;
}

namespace {

// Searches the queue's dictionaries from d on, passing over skip; the
// cursor is put on the one that answers, or cleared when none does.
char* search_on(DictionarySystem* sys, QUE_PAIR* queue, DicCursor* cur, DicHandler* d, DicHandler* skip,
                const char* word, int mode) {
    for (; d; d = after(sys, queue, d)) {
        if (d == skip) continue;
        if (char* line = dicfind(d, word, mode)) {
            cur->current = d;
            cur->next = after(sys, queue, d);
            return line;
        }
    }
    cur->current = cur->next = nullptr;
    return nullptr;
}

}  // namespace

char* dic_find(DictionarySystem* sys, QUE_PAIR* queue, const char* word, int mode) {
    if (!sys || !queue) return nullptr;
    DicCursor* cur = dic_cursor(sys, queue);
    if (cur->current) {
        if (char* line = dicfind(cur->current, word, mode)) {
            cur->next = after(sys, queue, cur->current);
            return line;
        }
    }
    return search_on(sys, queue, cur, as_dic(queue->first), cur->current, word, mode);
}

char* dic_find_rest(DictionarySystem* sys, QUE_PAIR* queue, const char* word, int mode) {
    if (!sys || !queue) return nullptr;
    DicCursor* cur = dic_cursor(sys, queue);
    return search_on(sys, queue, cur, cur->current, nullptr, word, mode);
}

DicHandler* dic_get_next(DictionarySystem* sys, QUE_PAIR* queue) {
    if (!sys || !queue) return nullptr;
    DicCursor* cur = dic_cursor(sys, queue);
    if (!cur->current || !cur->next) return nullptr;
    cur->current = cur->next;
    cur->next = after(sys, queue, cur->current);
    return cur->current;
}

DicHandler* dic_que_first(DictionarySystem* sys, std::int16_t type) {
    if (!sys) return nullptr;
    sys->iter_type = type;
    QUE_PAIR* q = type_queue(sys, type);
    sys->iter = q ? as_dic(q->first) : nullptr;
    return sys->iter;
}

DicHandler* dic_que_next(DictionarySystem* sys) {
    if (!sys || !sys->iter) return nullptr;
    sys->iter = as_dic(sys->iter->q.next);
    return sys->iter;
}

DicHandler* dic_que_next_back(DictionarySystem* sys) {
    if (!sys || !sys->iter) return nullptr;
    sys->iter = as_dic(sys->iter->q.next2);
    return sys->iter;
}

}  // namespace gorvan
