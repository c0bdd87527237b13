/*
 * Checks that deleting an engine object passes its address to registered handlers, and that
 * creation numbers grow.
 */
#include <platform/core/Vision.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class Probe : public VisTypedEngineObject_cl {};

class DestroyedRecorder : public IVisCallbackHandler_cl {
public:
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        seen.push_back(static_cast<VisObjectDestroyedDataObject_cl*>(data)->m_pObject);
    }
    std::vector<VisTypedEngineObject_cl*> seen;
};

} // namespace

TEST(VisTypedEngineObjectTest, AnnouncesDestructionAndCountsCreation) {
    DestroyedRecorder recorder;
    Vision::Callbacks.OnObjectDestroyed.RegisterCallback(&recorder);
    auto* first = new Probe;
    auto* second = new Probe;
    EXPECT_LT(first->GetCreationNumber(), second->GetCreationNumber());
    EXPECT_TRUE(first->IsOfType(VisTypedEngineObject_cl::GetClassTypeId()));
    // Saved before the delete, because afterwards the address is only compared, never
    // dereferenced.
    VisTypedEngineObject_cl* firstAddress = first;
    delete first;
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0], firstAddress);
    // Deregistering while second still lives lets the last check prove that its deletion adds no
    // entry: the count stays 1.
    Vision::Callbacks.OnObjectDestroyed.DeregisterCallback(&recorder);
    delete second;
    EXPECT_EQ(recorder.seen.size(), 1u);
}
