/*
 * Writes a vector and a 3x3 matrix into an archive over a byte buffer, compares the raw bytes with
 * the source floats, then reads both back from that buffer.
 */
#include <platform/base/VArchive.h>
#include <platform/core/math/VisMathArchive.h>
#include <platform/core/math/VisMath_cl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(VisMathArchiveTest, VectorsAndMatricesAreTheirFloatsInOrder) {
    const VisVector_cl v(1.5f, -2.0f, 300.0f, 0.0f);
    const VisMatrix3x3_cl m = Vision::Math.EulerToMatrix(VisVector_cl(30.0f, 10.0f, -20.0f));
    std::vector<uint8_t> bytes;
    {
        VArchive ar("math", bytes);
        ar << v << m;
        ar.Close();
    }
    // Three floats for the vector plus nine for the matrix, at four bytes each, make 48 bytes.
    ASSERT_EQ(bytes.size(), 12u * 4u);
    float floats[12];
    std::memcpy(floats, bytes.data(), sizeof(floats));
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(floats[1], -2.0f);
    EXPECT_EQ(floats[2], 300.0f);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(floats[3 + i], m.GetFloatArray()[i]);

    VArchive ar("math", bytes.data(), bytes.size());
    // Starting w at 9 shows that reading resets it to 1.
    VisVector_cl readVector(9.0f, 9.0f, 9.0f, 9.0f);
    VisMatrix3x3_cl readMatrix;
    ar >> readVector >> readMatrix;
    EXPECT_FALSE(ar.IsError());
    EXPECT_EQ(readVector, v);
    // w is not stored.
    EXPECT_EQ(readVector.w, 1.0f);
    EXPECT_TRUE(readMatrix.IsEqual(m, 0.0f));
}

} // namespace
