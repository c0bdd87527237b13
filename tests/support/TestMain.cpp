#include <gtest/gtest.h>

namespace tltest {
void InitTestEnvironment();
void CleanupTestEnvironment();
} // namespace tltest

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tltest::InitTestEnvironment();
    int result = RUN_ALL_TESTS();
    tltest::CleanupTestEnvironment();
    return result;
}
