/*
 * Checks a fixed-capacity queue that overwrites its oldest value when full and gives values up
 * from either end. Filled enqueues 1, 2, 3 and so on, so a value also tells its age, and Contents
 * copies what is held, oldest first, for comparison. Misuse is expected to throw: a capacity below
 * one, a removal from an empty buffer, an index outside the held values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "game/util/RingBuffer.h"

namespace {

std::vector<int> Contents(const RingBuffer<int>& ring) { return {ring.begin(), ring.end()}; }

RingBuffer<int> Filled(int capacity, int values) {
    RingBuffer<int> ring(capacity);
    for (int v = 1; v <= values; ++v) ring.Enqueue(v);
    return ring;
}

TEST(RingBufferTest, CapacityBelowOneIsRefused) {
    for (const int capacity : {0, -1}) {
        try {
            RingBuffer<int> ring(capacity);
            ADD_FAILURE() << "capacity " << capacity << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid capacity!");
        }
    }
}

TEST(RingBufferTest, AFullBufferOverwritesTheOldest) {
    // Nine values into eight slots: 1 is lost, and index 0 is the oldest survivor, 2.
    const RingBuffer<int> ring = Filled(8, 9);
    EXPECT_EQ(ring.Count(), 8);
    EXPECT_EQ(ring[0], 2);
    EXPECT_EQ(ring[7], 9);
    EXPECT_EQ(Contents(ring), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RingBufferTest, RemovalsTakeFromEitherEndAcrossTheWrap) {
    RingBuffer<int> ring = Filled(3, 5);  // 3 4 5, wrapped
    EXPECT_EQ(ring.DequeueTail(), 5);
    ring.Enqueue(6);  // 3 4 6
    EXPECT_EQ(ring.Dequeue(), 3);
    EXPECT_EQ(Contents(ring), (std::vector<int>{4, 6}));
    // 7 takes the slot freed above; 8 finds the buffer full and pushes out 4.
    ring.Enqueue(7);
    ring.Enqueue(8);  // full again: 6 7 8
    EXPECT_EQ(Contents(ring), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(ring.Dequeue(), 6);
    EXPECT_EQ(ring.Dequeue(), 7);
    EXPECT_EQ(ring.Dequeue(), 8);
    EXPECT_EQ(ring.Count(), 0);
}

TEST(RingBufferTest, DequeueTailAndClearReturnsTheNewestAndEmpties) {
    RingBuffer<bool> commands(8);
    commands.Enqueue(true);
    commands.Enqueue(false);
    EXPECT_FALSE(commands.DequeueTailAndClear());
    EXPECT_EQ(commands.Count(), 0);
    // A cleared buffer is usable again, with index 0 at the first new value.
    commands.Enqueue(true);
    EXPECT_EQ(commands.Count(), 1);
    EXPECT_TRUE(commands[0]);
}

TEST(RingBufferTest, RemovingFromAnEmptyBufferFails) {
    struct Empty {
        const char* what;
        // A factory rather than a finished buffer, so each removal gets its own fresh one.
        std::function<RingBuffer<int>()> make;
    };
    const Empty empties[] = {
        {"never filled", [] { return RingBuffer<int>(2); }},
        {"emptied by Clear", [] {
             // Six values into four slots, so Clear is tried on a buffer that has wrapped.
             RingBuffer<int> ring = Filled(4, 6);
             ring.Clear();
             return ring;
         }},
        {"emptied by DequeueTailAndClear", [] {
             RingBuffer<int> ring = Filled(4, 3);
             ring.DequeueTailAndClear();
             return ring;
         }},
    };
    const std::function<int(RingBuffer<int>&)> removals[] = {
        [](RingBuffer<int>& r) { return r.Dequeue(); },
        [](RingBuffer<int>& r) { return r.DequeueTail(); },
        [](RingBuffer<int>& r) { return r.DequeueTailAndClear(); },
    };
    for (const Empty& empty : empties) {
        for (const auto& remove : removals) {
            RingBuffer<int> ring = empty.make();
            try {
                remove(ring);
                ADD_FAILURE() << "removed from a buffer " << empty.what;
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Buffer is empty!") << empty.what;
            }
        }
    }
}

TEST(RingBufferTest, IndexOutsideTheHeldValuesFails) {
    const RingBuffer<int> ring = Filled(4, 2);
    // 3 is below the capacity of 4, but only two values are held, so it fails too.
    for (const int index : {-1, 2, 3}) EXPECT_THROW(ring[index], std::out_of_range) << index;
}

}  // namespace
