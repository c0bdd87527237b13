/*
 * Checks that LocatorComponent moves another entity to its own place. The Relocate signal is
 * broadcast at the locator with the target as argument; the target then takes the locator's
 * position plus an offset, its orientation and its location attribute, and hears ResetCamera and
 * Moved. The fixture adds the component by hand, while other tests load the offset from a
 * blueprint. ProbeComponents writing to one shared trace show who is told and in which order.
 */
#include "game/components/LocatorComponent.h"

#include "game/attributes/Attributes.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <gmock/gmock.h>

using namespace QL;
using gametest::ProbeComponent;
using testing::ElementsAre;

namespace {

class LocatorComponentTest : public gametest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        m_locator = CreateEntity("locator");
        m_locator->SetPosition(100.0f, 50.0f, 10.0f);
        // The quarter turn makes a difference between an offset along the locator's axes and one
        // along the world's.
        m_locator->SetOrientation(90.0f, 0.0f, 0.0f);
        m_component = new LocatorComponent();
        m_locator->AddComponent(m_component);
        m_target = CreateEntity("target");
    }

    void Relocate(GameEntity* target) { m_locator->Broadcast<VisTypedEngineObject_cl*>(Signals::Relocate, target); }

    GameEntity* m_locator = nullptr;
    GameEntity* m_target = nullptr;
    VSmartPtr<LocatorComponent> m_component;
};

TEST_F(LocatorComponentTest, TheOffsetFollowsTheLocatorsAxes) {
    // A turn of 90 degrees takes the locator's x axis to the world's y axis, so offset (1, 0, 0)
    // raises y from 50 to 51 and leaves x at 100. The up axis is not affected: 10 + 1 = 11.
    const struct {
        const char* name;
        VisVector_cl offset;
        VisVector_cl expected;
    } cases[] = {{"up", VisVector_cl(0.0f, 0.0f, 1.0f), VisVector_cl(100.0f, 50.0f, 11.0f)},
                 {"along x", VisVector_cl(1.0f, 0.0f, 0.0f), VisVector_cl(100.0f, 51.0f, 10.0f)},
                 {"none", VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(100.0f, 50.0f, 10.0f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Blueprint properties;
        VSmartPtr<LocatorComponent> component = new LocatorComponent();
        GameEntity* locator = CreateEntity("turned");
        locator->SetPosition(100.0f, 50.0f, 10.0f);
        locator->SetOrientation(90.0f, 0.0f, 0.0f);
        locator->AddComponent(component);
        // Only "offset" is read; set it the way a blueprint would.
        component->SetupFromBlueprint(properties);
        // Without the attribute the offset is zero. The second set-up of the same component below
        // then has to replace it.
        EXPECT_TRUE(component->GetOffset().IsZero());
        const std::string file = tltest::MakeTempDir("relocator") + "/Relocator.xml";
        // std::to_string writes six decimals, so the second case reads "1.000000 0.000000
        // 0.000000".
        tltest::WriteTextFile(file, "<Relocator offset=\"" + std::to_string(c.offset.x) + " " +
                                        std::to_string(c.offset.y) + " " + std::to_string(c.offset.z) + "\"/>");
        ASSERT_TRUE(properties.LoadFile(file));
        component->SetupFromBlueprint(properties);

        // The target goes back to zero each time, so the result of the case before cannot pass for
        // this one.
        m_target->SetPosition(0.0f, 0.0f, 0.0f);
        m_target->SetOrientation(0.0f, 0.0f, 0.0f);
        locator->Broadcast<VisTypedEngineObject_cl*>(Signals::Relocate, m_target);
        EXPECT_TRUE(m_target->GetPosition().IsEqual(c.expected, 1e-4f));
        EXPECT_TRUE(m_target->GetRotationMatrix().IsEqual(locator->GetRotationMatrix(), 1e-6f));
        // Each case makes its own locator under the same key, so this one goes before the next is
        // made.
        locator->Free();
    }
}

TEST_F(LocatorComponentTest, TheBlueprintGivesTheOffset) {
    VSmartPtr<LocatorComponent> component = new LocatorComponent();
    Setup(*component, "Relocator.xml", "LocatorComponent");
    EXPECT_EQ(component->GetOffset(), VisVector_cl(0.0f, 0.0f, 1.0f));

    // An entity of that blueprint gets its component from the set-up, and it relocates.
    GameEntity* relocator = NewEntity("relocator", "Relocator.xml");
    relocator->SetPosition(100.0f, 50.0f, 10.0f);
    relocator->SetOrientation(90.0f, 0.0f, 0.0f);
    // Initialising reads the blueprint and creates the component; nothing is attached by hand
    // here.
    relocator->InitFunction();
    LocatorComponent* made = relocator->GetComponentOfType<LocatorComponent>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Relocator.xml");
    EXPECT_EQ(made->GetOffset(), VisVector_cl(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(relocator->HasAttribute(Attributes::Location));
    relocator->Broadcast<VisTypedEngineObject_cl*>(Signals::Relocate, m_target);
    EXPECT_TRUE(m_target->GetPosition().IsEqual(VisVector_cl(100.0f, 50.0f, 11.0f), 1e-4f));
    EXPECT_TRUE(m_target->GetRotationMatrix().IsEqual(relocator->GetRotationMatrix(), 1e-6f));
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(LocatorComponentTest, ResetCameraReachesTheTargetAloneAndMovedItsTreeBreadthFirst) {
    GameEntity* child = CreateEntity("child");
    GameEntity* grandChild = CreateEntity("grandchild");
    GameEntity* secondChild = CreateEntity("second");
    m_target->AttachChild(child);
    child->AttachChild(grandChild);
    // Attached after the grandchild was, yet expected before it: breadth first finishes the
    // target's own children before going a level deeper. Depth first would give child, grandchild,
    // second.
    m_target->AttachChild(secondChild);
    auto trace = std::make_shared<std::vector<std::string>>();
    std::vector<VSmartPtr<ProbeComponent>> probes;
    // The locator has a probe as well, and its absence from the trace shows that neither signal
    // comes back to it.
    for (GameEntity* entity : {m_target, child, grandChild, secondChild, m_locator}) {
        probes.push_back(new ProbeComponent());
        // One trace for all probes, because separate ones would lose the order between entities.
        probes.back()->m_trace = trace;
        entity->AddComponent(probes.back());
    }
    Relocate(m_target);
    EXPECT_THAT(*trace,
                ElementsAre("target.ResetCamera", "target.Moved", "child.Moved", "second.Moved", "grandchild.Moved"));
}

TEST_F(LocatorComponentTest, TheTargetTakesTheLocatorsLocation) {
    // Attaching the component creates the attribute, empty at first.
    EXPECT_TRUE(m_locator->HasAttribute(Attributes::Location));
    EXPECT_EQ(m_locator->GetStringAttribute(Attributes::Location), "");
    m_locator->SetStringAttribute(Attributes::Location, "bench");
    Relocate(m_target);
    EXPECT_EQ(m_target->GetStringAttribute(Attributes::Location), "bench");

    // Attaching again keeps a location already there.
    VSmartPtr<LocatorComponent> second = new LocatorComponent();
    m_locator->AddComponent(second);
    // A second component on the same entity finds the attribute in place and must not reset it to
    // empty.
    EXPECT_EQ(m_locator->GetStringAttribute(Attributes::Location), "bench");
}

TEST_F(LocatorComponentTest, NoTargetChangesNothing) {
    // The signal may carry a null target, which the handler has to withstand.
    Relocate(nullptr);
    EXPECT_EQ(m_locator->GetPosition(), VisVector_cl(100.0f, 50.0f, 10.0f));
}

TEST_F(LocatorComponentTest, TheArchiveIsTheBaseAVersionByteAndTheMarker) {
    const std::vector<uint8_t> bytes = Archive([this](VArchive& ar) { m_component->Serialize(ar); });
    const std::vector<uint8_t> base = Archive([this](VArchive& ar) { m_component->IVObjectComponent::Serialize(ar); });
    ASSERT_EQ(bytes.size(), base.size() + 5);
    // The base part comes first and unchanged, so the component's own five bytes follow it.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + base.size()), base);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 5, bytes.end()), (std::vector<uint8_t>{1, 0xA1, 0xA1, 0xA1, 0}));

    VSmartPtr<LocatorComponent> loaded = new LocatorComponent();
    VArchive ar("load", bytes.data(), bytes.size());
    loaded->Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    // Nothing may be left over, as an archive goes on with other objects' data.
    EXPECT_EQ(ar.GetRemainingBytes(), 0);
}

} // namespace
