#include "kernel/que.h"

namespace gorvan {

namespace {

// Which link a queue walks: the first (next) or the second (next2).
QUE*& link(QUE* r, bool second) { return second ? r->next2 : r->next; }

void append(QUE_PAIR* q, QUE* rec, bool second) {
    link(rec, second) = nullptr;
    if (q->first == nullptr)
        q->first = rec;
    else
        link(q->last, second) = rec;
    q->last = rec;
}

void insert_prio(QUE_PAIR* q, QUE* rec, bool second) {
    if (q->first == nullptr) {
        if (rec->prio == 255) {
            rec->prio = 1;
            rec->id = 1;
        }
        link(rec, second) = nullptr;
        q->first = rec;
        q->last = rec;
        return;
    }
    QUE* pred = nullptr;
    for (QUE* r = q->first; r != nullptr; pred = r, r = link(r, second)) {
        if (r->prio > rec->prio) {
            link(rec, second) = r;
            if (pred == nullptr)
                q->first = rec;
            else
                link(pred, second) = rec;
            return;
        }
    }
    if (rec->prio == 255) {
        rec->prio = static_cast<std::uint8_t>(q->last->prio + 1);
        rec->id = rec->prio;
    }
    append(q, rec, second);
}

QUE* take_first(QUE_PAIR* q, bool second) {
    QUE* r = q->first;
    if (r == nullptr) return nullptr;
    q->first = link(r, second);
    if (q->first == nullptr) q->last = que_self(q);
    return r;
}

template <typename Key>
QUE* find_in_que(QUE_PAIR* q, Key key, QUE** pred) {
    *pred = q->first;
    for (QUE* r = q->first; r != nullptr; r = r->next) {
        if (key(r)) return r;
        *pred = r;
    }
    return nullptr;
}

}  // namespace

QUE_PAIR* initque(QUE_PAIR* q) {
    q->first = nullptr;
    q->last = que_self(q);
    return q;
}

QUE* enque(QUE_PAIR* q, QUE* rec) {
    rec->seq = q->first == nullptr ? 1 : static_cast<std::int16_t>(q->last->seq + 1);
    append(q, rec, false);
    return rec;
}

void enque_back(QUE_PAIR* q, QUE* rec) { append(q, rec, true); }
void enque_prio(QUE_PAIR* q, QUE* rec) { insert_prio(q, rec, false); }
void enque_prio_back(QUE_PAIR* q, QUE* rec) { insert_prio(q, rec, true); }
QUE* deque(QUE_PAIR* q) { return take_first(q, false); }
QUE* deque_back(QUE_PAIR* q) { return take_first(q, true); }

QUE* id_in_que(QUE_PAIR* q, std::int16_t id, QUE** pred) {
    return find_in_que(
        q, [id](QUE* r) { return r->id == id; }, pred);
}

QUE* did_in_que(QUE_PAIR* q, std::int16_t did, QUE** pred) {
    return find_in_que(
        q, [did](QUE* r) { return r->did == did; }, pred);
}

QUE* delque(QUE_PAIR* q, QUE* rec, QUE* pred) {
    if (rec == q->first)
        q->first = rec->next;
    else
        pred->next = rec->next;
    if (rec == q->last) q->last = q->first == nullptr ? que_self(q) : pred;
    return rec;
}

QUE* del_in_que(QUE_PAIR* q, std::int16_t id) {
    QUE* pred;
    QUE* r = id_in_que(q, id, &pred);
    return r ? delque(q, r, pred) : nullptr;
}

QUE* del_did_in_que(QUE_PAIR* q, std::int16_t did) {
    QUE* pred;
    QUE* r = did_in_que(q, did, &pred);
    return r ? delque(q, r, pred) : nullptr;
}

}  // namespace gorvan
