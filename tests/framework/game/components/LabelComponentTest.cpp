/*
 * Checks the marker that LabelComponent keeps as a separate scene entity above its owner. The
 * fixture makes the owner but does not initialise it, so a test can act before the label exists
 * and then call Enter. From there the tests fire signals at the owner, or globally for the end of
 * the scene update, and look at the label entity and the scene's entity count. The last test only
 * checks the names that four components report.
 */
#include "game/components/LabelComponent.h"
#include "game/components/LinkComponent.h"
#include "game/components/LocatorComponent.h"
#include "game/components/RespawnComponent.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <algorithm>

using namespace QL;

namespace {

class LabelComponentTest : public gametest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        m_owner = NewEntity("walker", "Labelled.xml");
        m_owner->SetPosition(10.0f, 20.0f, 0.0f);
        m_owner->SetOrientation(90.0f, 0.0f, 0.0f);
    }

    // The owner enters the game; its set-up gives it the label component.
    void Enter() {
        // An ASSERT in a helper leaves only the helper, so callers wrap Enter in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        m_owner->InitFunction();
        m_label = m_owner->GetComponentOfType<LabelComponent>();
        ASSERT_NE(m_label.GetPtr(), nullptr);
    }

    // Compares addresses without following the pointer, so it can be asked about a label that has
    // already been removed.
    static bool InScene(VisBaseEntity_cl* entity) {
        const std::vector<VisBaseEntity_cl*> entities = Vision::Game.GetEntities();
        return std::find(entities.begin(), entities.end(), entity) != entities.end();
    }

    GameEntity* m_owner = nullptr;
    VSmartPtr<LabelComponent> m_label;
};

TEST_F(LabelComponentTest, TheLabelIsCreatedHiddenWhenTheOwnerEntersTheGame) {
    // The owner alone; the label makes it two.
    EXPECT_EQ(Vision::Game.GetEntityCount(), 1);
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(m_label->GetName(), "Labelled.xml");
    EXPECT_EQ(Vision::Game.GetEntityCount(), 2);
    VisBaseEntity_cl* label = m_label->GetLabelEntity();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetTypeId()->GetClassName(), "VisBaseEntity_cl");
    EXPECT_STREQ(label->GetModelFileName(), "Models\\Helper\\Marker3D.model");
    EXPECT_NE(label->GetMesh(), nullptr);
    // At creation the label sits exactly at the owner's position; the height above it comes with
    // the scene update.
    EXPECT_EQ(label->GetPosition(), VisVector_cl(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(label->GetScaling(), VisVector_cl(2.0f, 2.0f, 2.0f));
    // An empty visibility mask means hidden; showing sets all 32 bits.
    EXPECT_EQ(label->GetVisibleBitmask(), 0u);
    EXPECT_FLOAT_EQ(label->GetFarClipDistance(), 3000.0f);
}

TEST_F(LabelComponentTest, ShowAndHideSwitchTheLabel) {
    // A show before the owner is in the game neither makes a label nor leaves the coming one visible.
    m_owner->Fire<void>(Signals::ShowSelector);
    // Counted after the early show, so the one entity more expected below is the label that Enter
    // makes.
    const int entities = Vision::Game.GetEntityCount();

    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(Vision::Game.GetEntityCount(), entities + 1);
    VisBaseEntity_cl* label = m_label->GetLabelEntity();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetVisibleBitmask(), 0u);
    m_owner->Fire<void>(Signals::ShowSelector);
    EXPECT_EQ(label->GetVisibleBitmask(), 0xFFFFFFFFu);
    m_owner->Fire<void>(Signals::HideSelector);
    EXPECT_EQ(label->GetVisibleBitmask(), 0u);
}

TEST_F(LabelComponentTest, TheLabelFollowsTheOwnerInWorldAxesAfterTheSceneUpdate) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    VisBaseEntity_cl* label = m_label->GetLabelEntity();
    ASSERT_NE(label, nullptr);
    m_owner->SetPosition(-50.0f, 5.0f, 10.0f);
    // Moving the owner does not touch the label, which keeps its old place until the scene update
    // has finished.
    EXPECT_EQ(label->GetPosition(), VisVector_cl(10.0f, 20.0f, 0.0f));
    FireGlobal(Signals::UpdateSceneFinished);
    // The label stands 220 above the owner: 10 + 220 = 230, with x and y unchanged.
    EXPECT_EQ(label->GetPosition(), VisVector_cl(-50.0f, 5.0f, 230.0f));
}

TEST_F(LabelComponentTest, TheLabelGoesWhenTheOwnerLeavesTheGame) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    VisBaseEntity_cl* label = m_label->GetLabelEntity();
    ASSERT_NE(label, nullptr);
    m_owner->Fire<void>(Signals::LeaveGame);
    EXPECT_EQ(m_label->GetLabelEntity(), nullptr);
    EXPECT_FALSE(InScene(label));
    // Both signals now arrive with no label to act on, and must be harmless.
    m_owner->Fire<void>(Signals::ShowSelector);
    FireGlobal(Signals::UpdateSceneFinished);

    // Entering again makes one new label; freeing the owner removes it.
    m_owner->Fire<void>(Signals::EnterGame);
    // A label made by this repeated signal in addition to the first would stay behind and spoil
    // the final count of 0.
    m_owner->Fire<void>(Signals::EnterGame);
    VisBaseEntity_cl* second = m_label->GetLabelEntity();
    ASSERT_NE(second, nullptr);
    m_owner->Free();
    // The label has to leave the scene as soon as the owner is freed, before the removed entities
    // are cleared out.
    EXPECT_FALSE(InScene(second));
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
}

TEST_F(LabelComponentTest, AZeroScaleKeepsTheModelsScale) {
    // CreateEntity also initialises, so the component and its label exist without a call of
    // InitFunction here.
    GameEntity* plain = CreateEntity("plain", "BareLabel.xml");
    LabelComponent* label = plain->GetComponentOfType<LabelComponent>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetLabelEntity(), nullptr);
    EXPECT_EQ(label->GetLabelEntity()->GetScaling(), VisVector_cl(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(label->GetLabelEntity()->GetMesh(), nullptr);
    EXPECT_FLOAT_EQ(label->GetLabelEntity()->GetFarClipDistance(), 0.0f);
}

TEST_F(LabelComponentTest, TheArchiveHoldsNothing) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    // Not even base class data is written, unlike the link and locator components, which write the
    // base, a version byte and a marker.
    EXPECT_TRUE(Archive([this](VArchive& ar) { m_label->Serialize(ar); }).empty());
    const std::vector<uint8_t> bytes = {1, 2, 3, 4};
    VArchive ar("load", bytes.data(), bytes.size());
    m_label->Serialize(ar);
    // Loading must take nothing either: all four bytes are left for whoever reads next.
    EXPECT_EQ(ar.GetRemainingBytes(), 4);
}

TEST(ComponentNameTest, EachComponentNamesItsClass) {
    // The temporary smart pointer keeps the component alive until the comparison is done, then
    // releases it.
    EXPECT_STREQ(VSmartPtr<LabelComponent>(new LabelComponent())->GetComponentName(), "LabelComponent");
    EXPECT_STREQ(VSmartPtr<LinkComponent>(new LinkComponent())->GetComponentName(), "LinkComponent");
    EXPECT_STREQ(VSmartPtr<LocatorComponent>(new LocatorComponent())->GetComponentName(), "LocatorComponent");
    EXPECT_STREQ(VSmartPtr<RespawnComponent>(new RespawnComponent())->GetComponentName(), "RespawnComponent");
}

} // namespace
