/*
 * Checks the attribute container that a signal carries to its handlers: its creation by type name,
 * its use as a query that handlers fill in, and its way through an archive. Module registration is
 * global, so a test that needs the type registers the base module and unregisters it at the end.
 */
#include "game/signals/GenericSignalData.h"
#include "game/core/Modules.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <gtest/gtest.h>

#include <memory>

using namespace QL;

namespace {

TEST(GenericSignalDataTest, IsCreatedByNameOnlyWhileTheBaseModuleIsRegistered) {
    // Holds only while no earlier test in the process has left the module registered.
    EXPECT_EQ(Vision::GetTypeManager().GetType("GenericSignalData"), nullptr);
    ASSERT_TRUE(Vision::RegisterModule(&g_qlBaseModule));
    const VType* type = Vision::GetTypeManager().GetType("GenericSignalData");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, GenericSignalData::GetClassTypeId());
    EXPECT_EQ(type->GetModule(), &g_qlBaseModule);
    EXPECT_STREQ(type->GetBaseClass()->GetClassName(), "VisTypedEngineObject_cl");
    std::unique_ptr<VTypedObject> object(Vision::GetTypeManager().CreateInstance("GenericSignalData"));
    auto* data = dynamic_cast<GenericSignalData*>(object.get());
    ASSERT_NE(data, nullptr);
    std::vector<AttributeRecord> records;
    data->GetAll(records);
    EXPECT_TRUE(records.empty());
    Vision::UnregisterModule(&g_qlBaseModule);
}

// Two ports on one signal write to the same object through the pointer, each adding its own
// attribute; one that no handler set is reported as absent.
TEST(GenericSignalDataTest, TheAskerReadsBackWhatEachHandlerSetAndNothingElse) {
    SignalRegistry entitySignals;
    entitySignals.AddSignal<GenericSignalData*>(Signals::GetFuturePos);
    auto position =
        std::make_shared<SignalPortT<GenericSignalData*>>(Signals::GetFuturePos, [](GenericSignalData* data) {
            data->SetVector(AttributeId(kAttributeVector, "Position"), VisVector_cl(1.0f, 2.0f, 3.0f));
        });
    auto time = std::make_shared<SignalPortT<GenericSignalData*>>(Signals::GetFuturePos, [](GenericSignalData* data) {
        data->SetFloat(AttributeId(kAttributeFloat, "Time"), 0.5f);
    });
    entitySignals.RegisterPort(position);
    entitySignals.RegisterPort(time);

    GenericSignalData query;
    // The handlers have run by the time this returns, so a query on the stack is enough and can be
    // read straight away.
    entitySignals.Fire<GenericSignalData*>(Signals::GetFuturePos, &query);

    EXPECT_TRUE(query.Contains(AttributeId(kAttributeVector, "Position")));
    EXPECT_FLOAT_EQ(query.GetVector(AttributeId(kAttributeVector, "Position")).z, 3.0f);
    EXPECT_FLOAT_EQ(query.GetFloat(AttributeId(kAttributeFloat, "Time")), 0.5f);
    EXPECT_FALSE(query.Contains(AttributeId(kAttributeBool, "Reachable")));
}

TEST(GenericSignalDataTest, AnArchivedReferenceReadsBackAsAQueryObject) {
    ASSERT_TRUE(Vision::RegisterModule(&g_qlBaseModule));
    std::vector<uint8_t> bytes;
    {
        GenericSignalData written;
        VArchive archive("query", bytes);
        archive << &written;
        archive.Close();
    }
    VArchive archive("query", bytes.data(), bytes.size());
    // Starts as null, so the check below shows that reading created an object. The caller owns it
    // and deletes it before the module goes.
    GenericSignalData* read = nullptr;
    archive >> read;
    EXPECT_NE(read, nullptr);
    archive.Close();
    delete read;
    Vision::UnregisterModule(&g_qlBaseModule);
}

} // namespace
