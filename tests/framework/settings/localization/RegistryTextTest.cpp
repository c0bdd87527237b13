/*
 * Checks that RegistryText reads and writes short texts through a 24-byte buffer, terminator
 * included. The fixture opens the key that Localization uses; Store writes raw values past
 * RegistryText, so Read can be tested without relying on Write.
 */
#include "settings/localization/RegistryText.h"

#include "settings/localization/Localization.h"

#include <platform/windows/Registry.h>

#include <gtest/gtest.h>

#include <string>

using namespace QL;

namespace {

class RegistryTextTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &m_key), ERROR_SUCCESS);
    }
    void TearDown() override { RegCloseKey(m_key); }

    void Store(const char* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetValueExA(m_key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }

    HKEY m_key = nullptr;
};

TEST_F(RegistryTextTest, OnlyATextThatFitsTheBufferWithItsTerminatorIsRead) {
    // 23 letters and the terminator fill the 24 bytes; one letter more is refused as a whole, not
    // cut.
    const std::string fits(23, 'a');
    const std::string tooLong(24, 'b');
    Store("fits", REG_SZ, fits.c_str(), DWORD(fits.size() + 1));
    Store("tooLong", REG_SZ, tooLong.c_str(), DWORD(tooLong.size() + 1));
    EXPECT_EQ(RegistryText::Read(m_key, "fits"), fits);
    EXPECT_EQ(RegistryText::Read(m_key, "tooLong"), "");
    EXPECT_EQ(RegistryText::Read(m_key, "missing"), "");
    // A null key reads like a missing value: empty.
    EXPECT_EQ(RegistryText::Read(nullptr, "fits"), "");
}

TEST_F(RegistryTextTest, WriteStoresAtMostTwentyThreeBytesOfTheText) {
    ASSERT_TRUE(RegistryText::Write(m_key, "Version", "1.00"));
    // Write cuts 30 letters to 23 and still reports success, so what it stores can be read back.
    ASSERT_TRUE(RegistryText::Write(m_key, "Long", std::string(30, 'x')));
    EXPECT_FALSE(RegistryText::Write(nullptr, "Version", "1.00"));

    EXPECT_EQ(RegistryText::Read(m_key, "Version"), "1.00");
    EXPECT_EQ(RegistryText::Read(m_key, "Long"), std::string(23, 'x'));
}

} // namespace
