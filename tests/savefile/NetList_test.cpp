/*
 * Pins down how NetList grows, counts its modifications and clears unused slots, including for a
 * list restored with FromStorage. Storage covers the whole capacity, while begin and end cover
 * only the entries in use.
 */
#include "savefile/NetList.h"

#include <gtest/gtest.h>

#include <vector>

using QEN::NetList;

TEST(NetList, CapacityDoublesFromFourWhenAddFindsItFull) {
    NetList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 33; ++i) {
        list.Add(i);
        capacities.push_back(list.Capacity());
    }
    // Capacity changes only when an Add finds no free slot: the fourth entry still fits in 4, and
    // the fifth doubles it to 8.
    EXPECT_EQ(capacities[0], 4);
    EXPECT_EQ(capacities[3], 4);
    EXPECT_EQ(capacities[4], 8);
    EXPECT_EQ(capacities[8], 16);
    EXPECT_EQ(capacities[16], 32);
    EXPECT_EQ(capacities[31], 32);
    EXPECT_EQ(capacities[32], 64);
    EXPECT_EQ(list.Count(), 33);
    EXPECT_EQ(list.Version(), 33);
}

TEST(NetList, EveryModificationCountsEvenWithoutAChange) {
    NetList<int> list;
    for (int i = 0; i < 5; ++i)
        list.Add(0);
    ASSERT_EQ(list.Version(), 5);
    list.Set(2, 0);  // same value
    EXPECT_EQ(list.Version(), 6);
    // An index equal to Count is valid for Insert and appends.
    list.Insert(5, 9);  // at the end
    EXPECT_EQ(list.Version(), 7);
    list.RemoveAt(0);
    EXPECT_EQ(list.Version(), 8);
    list.Clear();
    EXPECT_EQ(list.Version(), 9);
    list.Clear();  // an empty list still counts
    EXPECT_EQ(list.Version(), 10);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 8);  // Clear keeps the storage
}

TEST(NetList, FreedSlotsHoldZeroSoFilesCarryNoStaleEntries) {
    NetList<int> list;
    for (int i = 1; i <= 6; ++i)
        list.Add(i);
    // The entries after index 1 move down, and the slot the last one leaves must be zeroed, or a
    // second 6 would remain in Storage.
    list.RemoveAt(1);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(std::vector<int>(list.Storage().begin(), list.Storage().end()),
              (std::vector<int>{1, 3, 4, 5, 6, 0, 0, 0}));
    list.Insert(0, 7);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{7, 1, 3, 4, 5, 6}));
    list.Clear();
    EXPECT_EQ(std::vector<int>(list.Storage().begin(), list.Storage().end()), std::vector<int>(8, 0));
}

TEST(NetList, ListFromFileKeepsCapacityAndCountsOnFromItsVersion) {
    // Capacity comes from the four stored entries, not from the size of 3, so the next Add fills
    // the free slot and only the one after it grows the list.
    NetList<int> list = NetList<int>::FromStorage({5, 6, 7, 99}, 3, 41);
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Version(), 41);
    EXPECT_EQ(list.Storage()[3], 0);  // entries past the size are not kept
    list.Add(8);
    EXPECT_EQ(list.Capacity(), 4);
    list.Add(9);
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(list.Version(), 43);
}

TEST(NetList, VersionWrapsLikeA32BitCounter) {
    NetList<int> list = NetList<int>::FromStorage({}, 0, INT32_MAX);
    list.Add(1);
    // Signed overflow is undefined in C++, so the counter must not reach this value through a
    // plain signed increment.
    EXPECT_EQ(list.Version(), INT32_MIN);
}
