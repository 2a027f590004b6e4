// Singly linked queues of records that begin with a QUE link header.
// The functions never allocate or free; the caller owns the records.
#pragma once

#include <cstdint>

namespace gorvan {

struct QUE {
    QUE* next;          // next record through the first link
    QUE* next2;         // next record through the second link (_back functions)
    std::int16_t id;    // owner's number (word number, part number, priority id)
    std::int16_t did;   // owner's second number
    std::int16_t seq;   // sequence number given by enque
    std::uint8_t prio;  // order key of enque_prio; 255 = after the last record
};

// A queue: first and last. Empty when first is null; initque then points
// last at the pair itself.
struct QUE_PAIR {
    QUE* first;
    QUE* last;
};

QUE_PAIR* initque(QUE_PAIR* q);
QUE* enque(QUE_PAIR* q, QUE* rec);
void enque_back(QUE_PAIR* q, QUE* rec);
void enque_prio(QUE_PAIR* q, QUE* rec);
void enque_prio_back(QUE_PAIR* q, QUE* rec);
QUE* deque(QUE_PAIR* q);
QUE* deque_back(QUE_PAIR* q);
QUE* id_in_que(QUE_PAIR* q, std::int16_t id, QUE** pred);
QUE* did_in_que(QUE_PAIR* q, std::int16_t did, QUE** pred);
QUE* delque(QUE_PAIR* q, QUE* rec, QUE* pred);
QUE* del_in_que(QUE_PAIR* q, std::int16_t id);
QUE* del_did_in_que(QUE_PAIR* q, std::int16_t did);

// The address of the pair seen as a record, the value of last when empty.
inline QUE* que_self(QUE_PAIR* q) { return reinterpret_cast<QUE*>(q); }

}  // namespace gorvan
