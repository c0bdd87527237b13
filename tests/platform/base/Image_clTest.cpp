/*
 * Checks scaling and JPEG output of Image_cl against exact pixel values and file markers. Scaling
 * is tried on a 2x2 image and on an empty one. Saving goes first to a memory stream, whose byte
 * count then sets how late ShortStream refuses a write in the failure cases.
 */
#include <platform/base/Image_cl.h>

#include <platform/base/VMemoryOutStream.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Accepts a fixed number of bytes, then refuses every write.
class ShortStream : public IVFileOutStream {
public:
    explicit ShortStream(size_t limit) : m_limit(limit) {}
    size_t Write(const void*, size_t length) override {
        // A write that would pass the limit takes nothing and leaves m_written as it was. With
        // limit 0 the first non-empty write already fails.
        if (m_written + length > m_limit)
            return 0;
        m_written += length;
        return length;
    }
    void Flush() override {}
    int64_t GetPos() override { return static_cast<int64_t>(m_written); }
    bool SetPos(int64_t, int) override { return false; }
    int64_t GetSize() override { return static_cast<int64_t>(m_written); }
    const char* GetFileName() override { return "<short>"; }
    void Close() override {}

private:
    size_t m_limit;
    size_t m_written = 0;
};

TEST(Image_clTest, ScalingAveragesAndAnEmptySourceGivesBlack) {
    // Two black pixels and two of (200, 100, 50), so the averages are 400/4 = 100, 200/4 = 50 and
    // 100/4 = 25.
    const std::vector<uint8_t> pixels = {0, 0, 0, 200, 100, 50, 200, 100, 50, 0, 0, 0};
    Image_cl image(2, 2, pixels.data());
    image.Scale(1, 1);
    ASSERT_EQ(image.GetByteCount(), 3u);
    EXPECT_EQ(image.GetPixels()[0], 100);
    EXPECT_EQ(image.GetPixels()[1], 50);
    EXPECT_EQ(image.GetPixels()[2], 25);

    Image_cl empty(0, 0, nullptr);
    empty.Scale(4, 2);
    EXPECT_EQ(empty.GetWidth(), 4);
    EXPECT_EQ(empty.GetHeight(), 2);
    EXPECT_EQ(std::vector<uint8_t>(empty.GetPixels(), empty.GetPixels() + empty.GetByteCount()),
              std::vector<uint8_t>(24, 0));
}

TEST(Image_clTest, SaveJPEGWritesABaselineFileAndReportsAFailedWrite) {
    std::vector<uint8_t> pixels(64 * 48 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7);
    Image_cl image(64, 48, pixels.data());
    std::vector<uint8_t> bytes;
    IVFileOutStream* stream = new VMemoryOutStream(bytes);
    EXPECT_TRUE(image.SaveJPEG(stream, 75));
    stream->Close();
    ASSERT_GT(bytes.size(), 4u);
    // FF D8 is the JPEG start marker and FF D9 the end marker.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);

    // Failing early (in the first buffer) and late (at the end) both return to the caller.
    for (size_t limit : {size_t(0), bytes.size() - 1}) {
        // The late limit is one byte short of the full output, which holds only for the same image
        // and quality as above.
        ShortStream shortStream(limit);
        EXPECT_FALSE(image.SaveJPEG(&shortStream, 75)) << limit;
    }
    // The temporary unique_ptr lives until the end of the full expression, so the stream outlasts
    // the call.
    EXPECT_FALSE(Image_cl().SaveJPEG(&*std::make_unique<ShortStream>(100000), 75));
}

} // namespace
