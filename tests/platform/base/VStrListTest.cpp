#include <platform/base/VStrList.h>

#include <gtest/gtest.h>

TEST(VStrListTest, AddUniqueStringGivesTheExistingIndexByByteComparison) {
    VStrList list;
    EXPECT_EQ(0, list.AddUniqueString("foot"));
    EXPECT_EQ(1, list.AddUniqueString("Foot"));
    EXPECT_EQ(0, list.AddUniqueString("foot"));
    EXPECT_EQ(2, list.AddUniqueString("foot "));
    EXPECT_EQ(3, list.GetLength());
    EXPECT_STREQ("Foot", list.GetString(1));
    EXPECT_EQ(2, list.Find("foot "));
    EXPECT_EQ(-1, list.Find("hand"));
}

TEST(VStrListTest, AddStringAppendsDuplicatesAndResetEmpties) {
    VStrList list;
    EXPECT_EQ(0, list.AddString("a"));
    EXPECT_EQ(1, list.AddString("a"));
    EXPECT_EQ(2, list.AddString(nullptr));
    EXPECT_STREQ("", list.GetString(2));
    EXPECT_EQ(nullptr, list.GetString(3));
    EXPECT_EQ(nullptr, list.GetString(-1));
    list.Reset();
    EXPECT_EQ(0, list.GetLength());
    EXPECT_EQ(0, list.AddUniqueString("a"));
}
