#include <gtest/gtest.h>

#include <vector>

#include "kernel/que.h"

using namespace gorvan;

namespace {

struct Rec {
    QUE q;
};

QUE* Q(Rec& r) { return &r.q; }

std::vector<int> prios(QUE_PAIR& q) {
    std::vector<int> v;
    for (QUE* r = q.first; r; r = r->next) v.push_back(r->prio);
    return v;
}

TEST(Queue, EmptyQueuePointsLastAtItself) {
    QUE_PAIR q{};
    initque(&q);
    EXPECT_EQ(q.first, nullptr);
    EXPECT_EQ(q.last, reinterpret_cast<QUE*>(&q));
    EXPECT_EQ(deque(&q), nullptr);
}

TEST(Queue, EnqueNumbersSequence) {
    QUE_PAIR q;
    initque(&q);
    Rec a{}, b{}, c{};
    enque(&q, Q(a));
    enque(&q, Q(b));
    enque(&q, Q(c));
    EXPECT_EQ(a.q.seq, 1);
    EXPECT_EQ(c.q.seq, 3);
    EXPECT_EQ(q.last, Q(c));
    EXPECT_EQ(c.q.next, nullptr);
}

TEST(Queue, DequeLastLeavesEmptyQueue) {
    QUE_PAIR q;
    initque(&q);
    Rec a{};
    enque(&q, Q(a));
    EXPECT_EQ(deque(&q), Q(a));
    EXPECT_EQ(q.first, nullptr);
    EXPECT_EQ(q.last, reinterpret_cast<QUE*>(&q));
}

TEST(Queue, PriorityKeepsArrivalOrderForEqualKeys) {
    QUE_PAIR q;
    initque(&q);
    Rec a{}, b{}, c{};
    a.q.prio = 5;
    b.q.prio = 3;
    c.q.prio = 5;
    enque_prio(&q, Q(a));
    enque_prio(&q, Q(b));
    enque_prio(&q, Q(c));
    EXPECT_EQ(q.first, Q(b));
    EXPECT_EQ(b.q.next, Q(a));
    EXPECT_EQ(a.q.next, Q(c));
    EXPECT_EQ(q.last, Q(c));
}

TEST(Queue, Priority255AppendsWithNextNumberAndWraps) {
    QUE_PAIR q;
    initque(&q);
    Rec a{}, b{}, c{}, d{}, e{};
    a.q.prio = 255;
    enque_prio(&q, Q(a));
    EXPECT_EQ(a.q.prio, 1);
    EXPECT_EQ(a.q.id, 1);
    b.q.prio = 255;
    enque_prio(&q, Q(b));
    EXPECT_EQ(b.q.prio, 2);
    EXPECT_EQ(b.q.id, 2);
    c.q.prio = 254;
    enque_prio(&q, Q(c));
    d.q.prio = 255;
    enque_prio(&q, Q(d));
    EXPECT_EQ(d.q.prio, 255);
    e.q.prio = 255;
    enque_prio(&q, Q(e));
    EXPECT_EQ(e.q.prio, 0);  // 8-bit sum wraps
    EXPECT_EQ(prios(q), (std::vector<int>{1, 2, 254, 255, 0}));
}

TEST(Queue, LookupAndDelete) {
    QUE_PAIR q;
    initque(&q);
    Rec a{}, b{}, c{};
    a.q.id = 1;
    b.q.id = 2;
    c.q.id = 3;
    b.q.did = 7;
    for (Rec* r : {&a, &b, &c}) enque(&q, Q(*r));
    QUE* pred = nullptr;
    EXPECT_EQ(id_in_que(&q, 1, &pred), Q(a));
    EXPECT_EQ(pred, Q(a));  // a match at the head is its own predecessor
    EXPECT_EQ(id_in_que(&q, 9, &pred), nullptr);
    EXPECT_EQ(pred, Q(c));
    EXPECT_EQ(del_in_que(&q, 9), nullptr);
    EXPECT_EQ(del_did_in_que(&q, 7), Q(b));
    EXPECT_EQ(a.q.next, Q(c));
    EXPECT_EQ(del_in_que(&q, 3), Q(c));
    EXPECT_EQ(q.last, Q(a));
    EXPECT_EQ(del_in_que(&q, 1), Q(a));
    EXPECT_EQ(q.first, nullptr);
}

TEST(Queue, RecordWalkedInTwoQueues) {
    QUE_PAIR q1, q2;
    initque(&q1);
    initque(&q2);
    Rec a{}, b{};
    enque(&q1, Q(a));
    enque(&q1, Q(b));
    enque_back(&q2, Q(b));
    enque_back(&q2, Q(a));
    EXPECT_EQ(q1.first->next, Q(b));
    EXPECT_EQ(q2.first->next2, Q(a));
    EXPECT_EQ(deque_back(&q2), Q(b));
    EXPECT_EQ(q1.first, Q(a));
}

TEST(Queue, PriorityThroughSecondLinkLeavesFirstLinkAlone) {
    QUE_PAIR q1, q2;
    initque(&q1);
    initque(&q2);
    Rec a{}, b{}, c{};
    for (Rec* r : {&a, &b, &c}) enque(&q1, Q(*r));
    a.q.prio = 255;
    b.q.prio = 0;
    c.q.prio = 255;
    enque_prio_back(&q2, Q(a));  // empty queue: priority 1, id 1
    enque_prio_back(&q2, Q(b));  // goes before a
    enque_prio_back(&q2, Q(c));  // appended after a: 2
    EXPECT_EQ(q2.first, Q(b));
    EXPECT_EQ(b.q.next2, Q(a));
    EXPECT_EQ(a.q.next2, Q(c));
    EXPECT_EQ(c.q.next2, nullptr);
    EXPECT_EQ(c.q.prio, 2);
    EXPECT_EQ(c.q.id, 2);
    EXPECT_EQ(q2.last, Q(c));
    // the first link is untouched
    EXPECT_EQ(a.q.next, Q(b));
    EXPECT_EQ(b.q.next, Q(c));
    for (int i = 0; i < 3; ++i) EXPECT_NE(deque_back(&q2), nullptr);
    EXPECT_EQ(q2.first, nullptr);
    EXPECT_EQ(q2.last, reinterpret_cast<QUE*>(&q2));
    // an empty queue takes a record again through the first test
    enque_back(&q2, Q(b));
    EXPECT_EQ(q2.first, Q(b));
    EXPECT_EQ(q2.last, Q(b));
}

TEST(Queue, DeleteTheOnlyRecordEmptiesTheQueue) {
    QUE_PAIR q;
    initque(&q);
    Rec a{};
    a.q.id = 4;
    enque(&q, Q(a));
    EXPECT_EQ(del_in_que(&q, 4), Q(a));
    EXPECT_EQ(q.first, nullptr);
    Rec b{};
    enque(&q, Q(b));
    EXPECT_EQ(b.q.seq, 1);
    EXPECT_EQ(q.first, Q(b));
    EXPECT_EQ(q.last, Q(b));
}

}  // namespace
