/*
 * Tests the component that sends an entity home after it has stayed too far away for too long. The
 * fixture places an owner at its home, lets the blueprint attach the component, then adds a probe
 * that records the respawn, teleport and align signals. Tests move the owner, step pre-think
 * frames of 0.1 s and read the countdown, the HasMoved attribute and the probe. A derived fixture
 * builds archive records by hand to pin the saved layout and the reading of older versions.
 */
#include "game/components/RespawnComponent.h"

#include "game/attributes/Attributes.h"
#include "game/components/LabelComponent.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <platform/core/math/VisMathArchive.h>
#include <platform/core/math/VisMath_cl.h>

using namespace QL;
using gametest::ProbeComponent;

namespace {

// Gives each test an owner at (100, 0, 0) with heading 30, which is the home that respawns are
// measured from and return to.
class RespawnComponentTest : public gametest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        m_owner = NewEntity("walker", "Respawner.xml");
        // Position and orientation must be set before InitFunction: the component takes its home
        // when it is attached, and later moves do not change it.
        m_owner->SetPosition(100.0f, 0.0f, 0.0f);
        m_owner->SetOrientation(30.0f, 0.0f, 0.0f);
        m_owner->InitFunction();
        m_respawn = m_owner->GetComponentOfType<RespawnComponent>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // m_respawn without checking it.
        ASSERT_NE(m_respawn.GetPtr(), nullptr);
        // The probe is no part of the blueprint: it joins once the set-up is done.
        m_probe = new ProbeComponent();
        m_owner->AddComponent(m_probe);
    }

    // Frames until the first respawn, at most `limit`; 0 for none.
    int FramesUntilRespawn(int limit) {
        // The probe's count is not reset here. A respawn left over from earlier would end the loop
        // after one frame, so callers that have already seen one must clear m_respawns first.
        for (int frame = 1; frame <= limit; ++frame) {
            PreThinkFrame();
            if (m_probe->m_respawns > 0)
                return frame;
        }
        return 0;
    }

    GameEntity* m_owner = nullptr;
    VSmartPtr<ProbeComponent> m_probe;
    VSmartPtr<RespawnComponent> m_respawn;
};

TEST_F(RespawnComponentTest, AttachingAddsTheAttributesAndTakesHome) {
    EXPECT_FLOAT_EQ(m_owner->GetFloatAttribute(Attributes::RespawnTime), 10.0f);
    EXPECT_FLOAT_EQ(m_owner->GetFloatAttribute(Attributes::RespawnDist), 10.0f);
    EXPECT_TRUE(m_owner->HasAttribute(Attributes::HasMoved));
    EXPECT_FALSE(m_owner->GetBoolAttribute(Attributes::HasMoved));
    // Exact comparisons are fine here because home is a copy of the owner's transformation, not a
    // computed value.
    EXPECT_EQ(m_respawn->GetHomePosition(), VisVector_cl(100.0f, 0.0f, 0.0f));
    EXPECT_TRUE(m_respawn->GetHomeRotation().IsEqual(m_owner->GetRotationMatrix(), 0.0f));

    // An entity's own values stay; entering the game again does not move home, and the set-up keeps the
    // component it finds attached.
    GameEntity* other = NewEntity("other", "QuickRespawner.xml");
    // The entity has its own time but no distance, so attaching keeps 3 and adds the blueprint's
    // 40. Once the attributes are cleared, the second InitFunction has nothing to keep and fills
    // in the component's 2.5.
    other->AddFloatAttribute(Attributes::RespawnTime, 3.0f);
    VSmartPtr<RespawnComponent> respawn = new RespawnComponent();
    Setup(*respawn, "QuickRespawner.xml", "RespawnComponent");
    EXPECT_FLOAT_EQ(respawn->GetRespawnTime(), 2.5f);
    EXPECT_FLOAT_EQ(respawn->GetRespawnDistance(), 40.0f);
    other->AddComponent(respawn);
    EXPECT_FLOAT_EQ(other->GetFloatAttribute(Attributes::RespawnTime), 3.0f);
    EXPECT_FLOAT_EQ(other->GetFloatAttribute(Attributes::RespawnDist), 40.0f);
    other->ClearAttributes();
    other->SetPosition(5.0f, 5.0f, 5.0f);
    other->InitFunction();
    EXPECT_EQ(other->GetComponentOfType<RespawnComponent>(), respawn.GetPtr());
    EXPECT_EQ(other->Components().Count(), 1);
    EXPECT_FLOAT_EQ(other->GetFloatAttribute(Attributes::RespawnTime), 2.5f);
    EXPECT_TRUE(other->HasAttribute(Attributes::HasMoved));
    // The component was attached while the entity stood at the origin, so home stays there
    // although the entity is now at (5, 5, 5).
    EXPECT_TRUE(respawn->GetHomePosition().IsZero());
}

TEST_F(RespawnComponentTest, OnlyTheHorizontalDistanceBeyondTheRadiusCounts) {
    const struct {
        const char* name;
        VisVector_cl position;
        // Diagonally, 7.7782 on both axes gives sqrt(60.5 + 60.5) = 11, beyond the default radius
        // of 10, and the 30 units of height add nothing. The case at exactly 10 shows that the
        // comparison is strict.
        bool respawns;
    } cases[] = {{"11 units away", VisVector_cl(111.0f, 0.0f, 0.0f), true},
                 {"11 units away diagonally and up", VisVector_cl(100.0f + 7.7782f, 7.7782f, 30.0f), true},
                 {"exactly 10 units away", VisVector_cl(100.0f, -10.0f, 0.0f), false},
                 {"50 units straight up", VisVector_cl(100.0f, 0.0f, 50.0f), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_probe->m_respawns = 0;
        m_probe->m_teleports.clear();
        m_owner->SetPosition(c.position);
        // The limit of 150 frames leaves half as much time again as the 100 frames a countdown
        // takes, so a result of 0 means that no countdown ran out.
        const int frames = FramesUntilRespawn(150);
        if (!c.respawns) {
            EXPECT_EQ(frames, 0);
            EXPECT_FLOAT_EQ(m_respawn->GetCountdown(), 10.0f);
            EXPECT_FALSE(m_owner->GetBoolAttribute(Attributes::HasMoved));
            continue;
        }
        // 10 s of 0.1 s frames.
        EXPECT_GE(frames, 100);
        // Subtracting 0.1 a hundred times may leave a tiny positive rest, which costs one more
        // frame.
        EXPECT_LE(frames, 101);
        EXPECT_EQ(m_probe->m_respawns, 1);
        ASSERT_EQ(m_probe->m_teleports.size(), 1u);
        EXPECT_EQ(m_probe->m_teleports[0], VisVector_cl(100.0f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(m_probe->m_teleports[0].w, 1.0f);
        ASSERT_FALSE(m_probe->m_aligns.empty());
        // The aligns are not cleared between cases, so the newest one is checked. It carries the
        // heading of 30 that the owner had when home was taken.
        EXPECT_TRUE(m_probe->m_aligns.back().IsEqual(VisVector_cl(30.0f, 0.0f, 0.0f), 1e-4f));
        EXPECT_FLOAT_EQ(m_probe->m_aligns.back().w, 1.0f);
        // A respawn also refills the countdown and clears HasMoved, so the next absence starts
        // from the full time.
        EXPECT_FLOAT_EQ(m_respawn->GetCountdown(), 10.0f);
        EXPECT_FALSE(m_owner->GetBoolAttribute(Attributes::HasMoved));
        // Back within the radius before the next round.
        m_owner->SetPosition(100.0f, 0.0f, 0.0f);
        PreThinkFrame();
    }
}

TEST_F(RespawnComponentTest, ComingBackRestartsTheCountdown) {
    m_owner->SetPosition(120.0f, 0.0f, 0.0f);
    for (int i = 0; i < 50; ++i)
        PreThinkFrame();
    // 50 frames of 0.1 s take 5 s off the 10. The tolerance covers the rounding that builds up
    // over the subtractions.
    EXPECT_NEAR(m_respawn->GetCountdown(), 5.0f, 1e-3f);
    EXPECT_TRUE(m_owner->GetBoolAttribute(Attributes::HasMoved));
    // At 105 the owner is 5 units from home, within the radius, so a single frame there drops the
    // progress made so far.
    m_owner->SetPosition(105.0f, 0.0f, 0.0f);
    PreThinkFrame();
    EXPECT_FLOAT_EQ(m_respawn->GetCountdown(), 10.0f);
    EXPECT_FALSE(m_owner->GetBoolAttribute(Attributes::HasMoved));
    m_owner->SetPosition(120.0f, 0.0f, 0.0f);
    // Had the countdown merely paused, the remaining 5 s would run out after about 50 frames.
    EXPECT_GE(FramesUntilRespawn(150), 100);
}

TEST_F(RespawnComponentTest, NothingCountsDownInLimboDisabledOrWithoutATime) {
    m_owner->SetPosition(200.0f, 0.0f, 0.0f);
    // Steps the component and tells whether its countdown is below the full time. A false result
    // therefore also requires that an earlier, partly run countdown has been refilled.
    const auto countsDown = [this] {
        PreThinkFrame();
        // Limbo switches the entity's own pre-think off; the handler is asked directly too.
        m_owner->Fire<void>(Signals::PreThink);
        return m_respawn->GetCountdown() < m_owner->GetFloatAttribute(Attributes::RespawnTime);
    };
    FireGlobal(Signals::EnterLimbo);
    EXPECT_TRUE(m_respawn->IsInLimbo());
    EXPECT_FALSE(countsDown());
    FireGlobal(Signals::LeaveLimbo);
    EXPECT_FALSE(m_respawn->IsInLimbo());
    EXPECT_TRUE(countsDown());

    m_owner->Fire<void>(Signals::DisableRespawn);
    // The check before this one left the countdown below 10, so this passes just because a
    // disabled component puts it back to the full time at the next pre-think.
    EXPECT_FALSE(countsDown());
    m_owner->Fire<void>(Signals::EnableRespawn);
    EXPECT_TRUE(countsDown());

    // A time of zero or less turns respawning off instead of causing a respawn in each frame. The
    // countdown then simply holds the attribute's value.
    for (float time : {0.0f, -1.0f}) {
        m_owner->SetFloatAttribute(Attributes::RespawnTime, time);
        EXPECT_EQ(FramesUntilRespawn(150), 0);
        EXPECT_FLOAT_EQ(m_respawn->GetCountdown(), time);
    }
}

TEST_F(RespawnComponentTest, ARespawnReachesEveryRespawnAndTeleportHandlerOnce) {
    VSmartPtr<ProbeComponent> second = new ProbeComponent();
    m_owner->AddComponent(second);
    // Fired by hand while the owner is at home: the signal alone triggers the teleport and align,
    // with no countdown or distance involved. The counts of one show that a second listener does
    // not multiply them.
    m_owner->Fire<void>(Signals::Respawn);
    EXPECT_EQ(m_probe->m_respawns, 1);
    EXPECT_EQ(second->m_respawns, 1);
    EXPECT_EQ(m_probe->m_teleports.size(), 1u);
    EXPECT_EQ(second->m_teleports.size(), 1u);
    EXPECT_EQ(m_probe->m_aligns.size(), 1u);
}

TEST_F(RespawnComponentTest, AWalkersBlueprintGivesItsRespawnAndLabel) {
    GameEntity* walker = NewEntity("runner", "Walker.xml");
    walker->SetPosition(-20.0f, 0.0f, 0.0f);
    walker->InitFunction();
    RespawnComponent* respawn = walker->GetComponentOfType<RespawnComponent>();
    LabelComponent* label = walker->GetComponentOfType<LabelComponent>();
    ASSERT_NE(respawn, nullptr);
    ASSERT_NE(label, nullptr);
    // One blueprint file configures both components, and the respawn component carries the file's
    // name.
    EXPECT_EQ(respawn->GetName(), "Walker.xml");
    EXPECT_FLOAT_EQ(respawn->GetRespawnTime(), 2.5f);
    EXPECT_FLOAT_EQ(respawn->GetRespawnDistance(), 40.0f);
    EXPECT_FLOAT_EQ(walker->GetFloatAttribute(Attributes::RespawnTime), 2.5f);
    EXPECT_FLOAT_EQ(walker->GetFloatAttribute(Attributes::RespawnDist), 40.0f);
    EXPECT_EQ(respawn->GetHomePosition(), VisVector_cl(-20.0f, 0.0f, 0.0f));
    ASSERT_NE(label->GetLabelEntity(), nullptr);
    EXPECT_EQ(label->GetLabelEntity()->GetScaling(), VisVector_cl(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(TakeReports().empty());

    // After a frame at home, 2.5 s of 0.1 s frames beyond 40 units send it back.
    VSmartPtr<ProbeComponent> probe = new ProbeComponent();
    walker->AddComponent(probe);
    PreThinkFrame();
    // A frame within the radius sets the countdown to the entity's RespawnTime, which gives the
    // count below a known start.
    EXPECT_FLOAT_EQ(respawn->GetCountdown(), 2.5f);
    walker->SetPosition(-20.0f, 41.0f, 0.0f);
    int frames = 0;
    // The bound of 50 frames ends the loop if no respawn comes; the range check after it then
    // fails.
    while (probe->m_respawns == 0 && frames < 50) {
        PreThinkFrame();
        ++frames;
    }
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 26);
    ASSERT_EQ(probe->m_teleports.size(), 1u);
    EXPECT_EQ(probe->m_teleports[0], VisVector_cl(-20.0f, 0.0f, 0.0f));
}

// Adds helpers that write records field by field, so that the saved format is checked against
// bytes that do not come from the component's own Serialize.
class RespawnArchiveTest : public RespawnComponentTest {
protected:
    // The component base of a component, then the given record.
    std::vector<uint8_t> Record(const std::function<void(VArchive&)>& fields) {
        // The base part is written by m_respawn itself, so the records differ from real ones just
        // in the fields under test.
        return Archive([this, &fields](VArchive& ar) {
            m_respawn->IVObjectComponent::Serialize(ar);
            fields(ar);
        });
    }

    // Besides reading, this requires that the record is consumed to its last byte, which catches a
    // field that is skipped or read with the wrong size.
    static void Load(RespawnComponent& component, const std::vector<uint8_t>& bytes) {
        VArchive ar("load", bytes.data(), bytes.size());
        component.Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        EXPECT_EQ(ar.GetRemainingBytes(), 0);
    }

    const VisVector_cl m_home{1.0f, 2.0f, 3.0f};
    const VisMatrix3x3_cl m_rotation = Vision::Math.EulerToMatrix(VisVector_cl(45.0f, 0.0f, 0.0f));
};

TEST_F(RespawnArchiveTest, TheCurrentVersionRoundTrips) {
    m_owner->SetPosition(150.0f, 0.0f, 0.0f);
    // One frame at 50 units from home brings the countdown to 9.9, a value that differs from the
    // default of 10. Entering limbo and disabling leave it alone until a further pre-think runs.
    PreThinkFrame();
    FireGlobal(Signals::EnterLimbo);
    m_owner->Fire<void>(Signals::DisableRespawn);
    const std::vector<uint8_t> bytes = Archive([this](VArchive& ar) { m_respawn->Serialize(ar); });
    const std::vector<uint8_t> expected = Record([this](VArchive& ar) {
        // The current layout is version, home position, home rotation, countdown, enabled flag,
        // limbo flag and end marker. The flags have opposite values, so swapping them would show.
        ar << char(5) << m_respawn->GetHomePosition() << m_respawn->GetHomeRotation() << m_respawn->GetCountdown()
           << false << true << VArchive::kEndMarker;
    });
    EXPECT_EQ(bytes, expected);

    VSmartPtr<RespawnComponent> loaded = new RespawnComponent();
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetHomePosition(), VisVector_cl(100.0f, 0.0f, 0.0f));
    EXPECT_TRUE(loaded->GetHomeRotation().IsEqual(m_owner->GetRotationMatrix(), 0.0f));
    EXPECT_NEAR(loaded->GetCountdown(), 9.9f, 1e-4f);
    EXPECT_FALSE(loaded->IsEnabled());
    EXPECT_TRUE(loaded->IsInLimbo());
}

TEST_F(RespawnArchiveTest, OlderVersionsRestoreWhatTheyHold) {
    const struct {
        const char* name;
        char version;
        bool enabled;
        // Flags that a version does not hold keep their defaults, enabled and not in limbo:
        // version 2 has neither flag, version 3 adds the enabled flag and version 4 the limbo
        // flag.
        bool inLimbo;
    } cases[] = {{"version 2", 2, true, false}, {"version 3", 3, false, false}, {"version 4", 4, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = Record([&](VArchive& ar) {
            // Versions 2 to 4 have one more float before the countdown than version 5. Its 99 must
            // be read past, or it would turn up as the countdown in place of 4.5.
            ar << c.version << m_home << m_rotation << 99.0f << 4.5f;
            if (c.version > 2)
                ar << false;
            if (c.version > 3)
                ar << true;
            ar << VArchive::kEndMarker;
        });
        VSmartPtr<RespawnComponent> loaded = new RespawnComponent();
        Load(*loaded, bytes);
        EXPECT_EQ(loaded->GetHomePosition(), m_home);
        EXPECT_TRUE(loaded->GetHomeRotation().IsEqual(m_rotation, 0.0f));
        EXPECT_FLOAT_EQ(loaded->GetCountdown(), 4.5f);
        EXPECT_EQ(loaded->IsEnabled(), c.enabled);
        EXPECT_EQ(loaded->IsInLimbo(), c.inLimbo);
    }
}

TEST_F(RespawnArchiveTest, VersionOneHoldsNothingAndACutRecordChangesNothing) {
    VSmartPtr<RespawnComponent> loaded = new RespawnComponent();
    Load(*loaded, Record([](VArchive& ar) { ar << char(1) << VArchive::kEndMarker; }));
    EXPECT_TRUE(loaded->GetHomePosition().IsZero());
    EXPECT_FLOAT_EQ(loaded->GetCountdown(), 10.0f);

    // The record ends after the rotation, before the countdown. Home stays zero although its bytes
    // were there, so the values must be taken over only once the whole record has been read. Load
    // is not used because it expects no error.
    std::vector<uint8_t> cut = Record([this](VArchive& ar) { ar << char(5) << m_home << m_rotation; });
    VArchive ar("cut", cut.data(), cut.size());
    loaded->Serialize(ar);
    EXPECT_TRUE(ar.IsError());
    EXPECT_TRUE(loaded->GetHomePosition().IsZero());
    EXPECT_TRUE(loaded->GetHomeRotation().IsIdentity());
}

TEST_F(RespawnArchiveTest, InTheEditorHomeIsWhereTheOwnerStands) {
    m_owner->SetPosition(7.0f, 8.0f, 9.0f);
    Vision::Editor.SetInEditor(true);
    const std::vector<uint8_t> bytes = Archive([this](VArchive& ar) { m_respawn->Serialize(ar); });
    // Saving in the editor first takes the owner's current position as home, so the component
    // itself changes along with the record.
    EXPECT_EQ(m_respawn->GetHomePosition(), VisVector_cl(7.0f, 8.0f, 9.0f));
    VSmartPtr<RespawnComponent> loaded = new RespawnComponent();
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetHomePosition(), VisVector_cl(7.0f, 8.0f, 9.0f));
}

} // namespace
