/*
 * Checks intrusive reference counting: an object starts at zero, counts each smart pointer holding
 * it, and deletes itself when the last one goes.
 */
#include <platform/base/VRefCounter.h>

#include <gtest/gtest.h>

namespace {
struct Counted : VRefCounter {
    explicit Counted(bool& deleted) : m_deleted(deleted) {}
    ~Counted() override { m_deleted = true; }
    // Refers to a local of the test, so the destructor's write can still be read after the
    // deletion.
    bool& m_deleted;
};
} // namespace

TEST(VRefCounterTest, DeletesItselfWhenLastReferenceGoes) {
    bool deleted = false;
    auto* obj = new Counted(deleted);
    EXPECT_EQ(obj->GetRefCount(), 0);
    {
        VSmartPtr<Counted> a(obj);
        VSmartPtr<Counted> b = a;
        EXPECT_EQ(obj->GetRefCount(), 2);
        a = obj; // self-assignment keeps the object alive
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}
