/*
 * Exercises the queue's order, its limit and its selective removal through push, pop and indexing.
 * Time decides the order and arrival breaks ties; the pad number serves as a label that shows
 * which entry came out.
 */
#include "processor/engine/TriggerQueue.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
zv::Trigger at(std::int64_t time, int pad)
{
    zv::Trigger t;
    t.time = time;
    t.pad = pad;
    return t;
}
} // namespace

TEST(TriggerQueue, KeepsTimeOrderAndArrivalOrderForEqualTimes)
{
    zv::TriggerQueue q;
    q.push(at(50, 0));
    q.push(at(10, 1));
    q.push(at(50, 2));
    q.push(at(30, 3));
    q.push(at(10, 4));

    // Times 10, 10, 30, 50, 50 belong to pads 1, 4, 3, 0, 2, so the two ties must come out as
    // pushed.
    const int expected[] = {1, 4, 3, 0, 2};
    for (int pad : expected)
    {
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q.pop().pad, pad);
    }
    EXPECT_TRUE(q.empty());
}

TEST(TriggerQueue, FullQueueDropsTheNewcomer)
{
    zv::TriggerQueue q;
    for (int i = 0; i < zv::TriggerQueue::capacity; ++i)
        ASSERT_TRUE(q.push(at(1000 + i, 0)));
    // Time 0 would sort ahead of everything queued, yet a full queue refuses it and the front
    // stays at 1000.
    EXPECT_FALSE(q.push(at(0, 9)));
    EXPECT_EQ(q.size(), zv::TriggerQueue::capacity);
    EXPECT_EQ(q.front().time, 1000);
}

TEST(TriggerQueue, StaysSortedWhileConsumedAndRefilled)
{
    // Pop and push alternately for many rounds so the live window wraps.
    zv::TriggerQueue q;
    std::int64_t next = 0;
    for (int i = 0; i < 400; ++i)
        q.push(at(next++, 0));
    for (int round = 0; round < 2000; ++round)
    {
        // Two pops and two pushes leave the size at 400 after each round. In the first round 0
        // leaves, 400 joins the back, and the new 1 ties with the 1 already waiting.
        const auto first = q.pop().time;
        q.push(at(next++, 0));
        q.push(at(first + 1, 1)); // lands near the front
        q.pop();
        EXPECT_LE(q.front().time, q[q.size() - 1].time);
    }
    for (int i = 1; i < q.size(); ++i)
        ASSERT_LE(q[i - 1].time, q[i].time);
}

// A silence removes what was scheduled and keeps what players asked for and
// every release, in their order, wherever the live window sits in the array.
TEST(TriggerQueue, DroppingScheduledStartsKeepsLiveStartsAndReleasesInOrder)
{
    for (int consumed : {0, 300, zv::TriggerQueue::capacity - 8})
    {
        SCOPED_TRACE(consumed);
        zv::TriggerQueue q;
        for (int i = 0; i < consumed; ++i)
            q.push(at(i, 0));
        for (int i = 0; i < consumed; ++i)
            q.pop();

        std::vector<int> kept;
        // Live entries are 0, 3, 6 and 9, releases 1, 5 and 9, and the silence is 7. Seven are
        // therefore kept (0, 1, 3, 5, 6, 7, 9), and the other five are the count
        // dropScheduledStarts must return.
        for (int i = 0; i < 12; ++i)
        {
            zv::Trigger t = at(1000 + i, i);
            t.live = i % 3 == 0;
            if (i % 4 == 1)
                t.kind = zv::TriggerKind::noteRelease;
            if (i == 7)
                t.kind = zv::TriggerKind::silence;
            if (t.live || t.kind != zv::TriggerKind::start)
                kept.push_back(i);
            ASSERT_TRUE(q.push(t));
        }
        EXPECT_EQ(q.dropScheduledStarts(), 12 - static_cast<int>(kept.size()));
        ASSERT_EQ(q.size(), static_cast<int>(kept.size()));
        for (int pad : kept)
            EXPECT_EQ(q.pop().pad, pad);
        EXPECT_TRUE(q.empty());
        EXPECT_EQ(q.dropScheduledStarts(), 0);
        EXPECT_TRUE(q.push(at(5, 1))) << "an emptied queue takes new entries";
    }
}
