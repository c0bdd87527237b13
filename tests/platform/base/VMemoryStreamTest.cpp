/*
 * Checks the two streams that work on memory instead of files: one reads from a given buffer, the
 * other writes into a vector owned by the caller. Both are used through the general stream
 * interfaces and ended with Close().
 */
#include <platform/base/VMemoryInStream.h>
#include <platform/base/VMemoryOutStream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VMemoryStreamTest, InStreamReadsAndSeeks) {
    const char text[] = "0123456789";
    IVFileInStream* in = new VMemoryInStream(text, 10, "digits");
    EXPECT_STREQ(in->GetFileName(), "digits");
    EXPECT_EQ(in->GetSize(), 10);
    char buffer[8] = {};
    EXPECT_EQ(in->Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(in->GetPos(), 4);

    // The cases run in order on one stream, starting at position 4, so each depends on the one
    // before: 4 plus 2 gives 6. Position 10, the size, is allowed, while 11 is refused without
    // moving.
    struct Case {
        int64_t pos;
        int mode;
        bool ok;
        int64_t after;
    } cases[] = {
        {2, VFS_SETPOS_CURRENT, true, 6}, {-1, VFS_SETPOS_END, true, 9},   {0, VFS_SETPOS_SET, true, 0},
        {10, VFS_SETPOS_SET, true, 10},   {11, VFS_SETPOS_SET, false, 10}, {-1, VFS_SETPOS_SET, false, 10},
        {1, VFS_SETPOS_END, false, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in->SetPos(c.pos, c.mode), c.ok) << c.pos << "/" << c.mode;
        EXPECT_EQ(in->GetPos(), c.after) << c.pos << "/" << c.mode;
    }
    EXPECT_TRUE(in->IsEOF());
    EXPECT_EQ(in->Read(buffer, 8), 0u);
    in->SetPos(7);
    EXPECT_EQ(in->Read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    in->Close();
}

TEST(VMemoryStreamTest, OutStreamWritesOverwritesAndExtends) {
    // The old bytes must vanish, as the size of 0 shows.
    std::vector<uint8_t> target = {9, 9, 9};
    IVFileOutStream* out = new VMemoryOutStream(target, "out");
    EXPECT_EQ(out->GetSize(), 0);
    EXPECT_EQ(out->Write("abcdef", 6), 6u);
    EXPECT_TRUE(out->SetPos(2));
    EXPECT_EQ(out->Write("XYZW", 4), 4u);
    // Seeking past the end is refused, so no gap can arise and the "!" lands at 6.
    EXPECT_FALSE(out->SetPos(8));
    EXPECT_EQ(out->GetPos(), 6);
    EXPECT_EQ(out->Write("!", 1), 1u);
    out->Flush();
    EXPECT_EQ(out->GetSize(), 7);
    out->Close();
    EXPECT_EQ(std::string(target.begin(), target.end()), "abXYZW!");
}

} // namespace
