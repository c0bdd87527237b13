/*
 * Starts the test program: GoogleTest removes its own flags from the arguments, the temporary
 * folders are set up before the first test, and a listener gives each test fresh ones.
 */
#include <gtest/gtest.h>

namespace tltest {
void InitTestEnvironment();
void CleanupTestEnvironment();
void StartTest();
} // namespace tltest

namespace {

class FreshFoldersPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { tltest::StartTest(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tltest::InitTestEnvironment();
    // The listener list takes ownership and deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFoldersPerTest);
    int result = RUN_ALL_TESTS();
    tltest::CleanupTestEnvironment();
    return result;
}
