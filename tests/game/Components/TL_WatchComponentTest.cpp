/*
 * Checks that a new watch component holds six named counters at zero and accepts further names,
 * and that the engine's type manager can create one by name once the serialize module is
 * registered.
 */
#include "Game/Components/TL_WatchComponent.h"

#include "game/core/Modules.h"

#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <gmock/gmock.h>

#include <memory>

using QL::TL_WatchComponent;
using testing::ElementsAre;
using testing::Pair;

namespace {

TEST(TL_WatchComponentTest, StartsWithTheSixRuleCountersAtZero) {
    TL_WatchComponent watch;
    const float zero = 0.f;
    EXPECT_THAT(watch.GetCounters(), ElementsAre(Pair("inside zone", zero), Pair("keeped balls", zero),
                                                 Pair("out of bounds", zero), Pair("player goals", zero),
                                                 Pair("player goalshots", zero), Pair("throw off target", zero)));
    watch.SetCounter("player goals", 2.f);
    // A name that is not there yet adds an entry, so the map grows from six to seven; setting a
    // present name only replaces its value.
    watch.SetCounter("extra", 1.f);
    EXPECT_EQ(watch.GetCounters().at("player goals"), 2.f);
    EXPECT_EQ(watch.GetCounters().size(), 7u);
}

TEST(TL_WatchComponentTest, IsCreatableByItsRegisteredNameInTheSerializeModule) {
    ASSERT_TRUE(Vision::RegisterModule(&QL::g_tlSerializeModule));
    const VType* type = Vision::GetTypeManager().GetType("TL_WatchComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, TL_WatchComponent::GetClassTypeId());
    EXPECT_FALSE(type->IsBad());
    // CreateInstance hands back a plain pointer through the base type, so the test owns the object
    // and casts it down before use.
    std::unique_ptr<VTypedObject> object(type->CreateInstance());
    auto* watch = dynamic_cast<TL_WatchComponent*>(object.get());
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(dynamic_cast<QL::IEntityComponent*>(watch));
    EXPECT_EQ(watch->GetCounters().size(), 6u);
    Vision::UnregisterModule(&QL::g_tlSerializeModule);
}

} // namespace
