// The handle table itself: generations in the handle, retirement of a record
// whose generations are used up.
#include <gtest/gtest.h>

#include "platform/handle_table.h"

namespace {

using Table = platform::HandleTable<int>;

TEST(HandleTable, AReusedRecordNeverAnswersAnOldHandle) {
  Table table;
  const int first = table.Add(10);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(table.Release(first));
  EXPECT_FALSE(table.Release(first));
  const int second = table.Add(20);
  // The record index is the handle modulo kIndexes, so the second handle reuses the first record
  // under a newer generation.
  EXPECT_EQ(second % Table::kIndexes, first);
  EXPECT_EQ(table.Find(first), nullptr);
  ASSERT_NE(table.Find(second), nullptr);
  EXPECT_EQ(*table.Find(second), 20);
  // second + 1 names an index never added and second + kIndexes a later generation of the same
  // record; neither has been issued.
  for (int handle : {0, -1, second + 1, second + Table::kIndexes}) EXPECT_EQ(table.Find(handle), nullptr) << handle;
}

TEST(HandleTable, ARecordWithItsGenerationsUsedUpIsRetired) {
  Table table;
  int handle = table.Add(0);
  const int oldest = handle;
  // Releases and re-adds kGenerations - 1 times, each time on record 1 with a positive handle, so
  // the last add uses that record's final generation.
  for (int g = 1; g < Table::kGenerations; ++g) {
    table.Release(handle);
    handle = table.Add(g);
    ASSERT_EQ(handle % Table::kIndexes, 1);
    ASSERT_GT(handle, 0);
  }
  table.Release(handle);
  const int fresh = table.Add(-1);
  EXPECT_EQ(fresh, 2) << "the worn-out record is not handed out again";
  EXPECT_EQ(table.Find(oldest), nullptr);
  EXPECT_EQ(table.Size(), 3);
}

}  // namespace
