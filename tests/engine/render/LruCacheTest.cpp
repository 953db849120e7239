#include <gtest/gtest.h>

#include <string>

#include "engine/render/LruCache.h"

namespace eng {
namespace {

TEST(LruCache, DropsTheLeastRecentlyUsedEntry) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent, so "b" goes first
    cache.Insert("c", 3);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    ASSERT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
}

TEST(LruCache, InsertingAnExistingKeyReplacesItsValue) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    cache.Insert("a", 10);
    cache.Insert("c", 3);  // "b" is the oldest now
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 10);
}

}  // namespace
}  // namespace eng
