/*
 * Checks how LinkComponent hangs a prop on a carrier so that a bone of the prop coincides with a
 * bone of the carrier. The fixture builds two small skeletons in code and creates the carrier;
 * MakeProp then brings a prop into the game with the link component its blueprint gives it. LinkTo
 * names the carrier by its key, and Think or Moved places the prop again after the carrier has
 * moved. Other tests cover the reports for missing bone names, the switch that makes the prop
 * ignore its parent's transform, and the archive.
 */
#include "game/components/LinkComponent.h"

#include "game/components/QuaternionToMatrix.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/math/VisMath_cl.h>

using namespace QL;

namespace {

// One bone relative to its parent: parent is an index into the same list, with -1 for the root,
// and heading is a turn about z in degrees.
struct Bone {
    const char* name;
    int parent;
    VisVector_cl position;
    float heading;
};

// Bones keep their order in the list, so the second entry is bone 1 in the queries below. The
// model comes back as a plain pointer, which the fixture stores in a smart pointer.
VisModel_cl* MakeModel(const char* name, std::initializer_list<Bone> list) {
    std::vector<VisSkeletalBone_cl> bones;
    for (const Bone& b : list) {
        VisSkeletalBone_cl bone;
        bone.m_name = b.name;
        bone.m_iParent = b.parent;
        bone.m_localTranslation = b.position;
        bone.m_localRotation = VisQuaternion_cl::FromAxisAngle(VisVector_cl(0.0f, 0.0f, 1.0f), b.heading);
        bones.push_back(bone);
    }
    VSmartPtr<VisSkeleton_cl> skeleton = new VisSkeleton_cl();
    skeleton->SetBones(bones);
    VisModel_cl* model = new VisModel_cl(name);
    model->SetSkeleton(skeleton);
    return model;
}

class LinkComponentTest : public gametest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // Hand is 10 along x and 100 up, turned by 90 degrees. Grip is away from the prop's origin
        // and turned by -30, so linking by it has to undo both an offset and a rotation.
        m_parentModel = MakeModel(
            "carrier.model", {{"Root", -1, VisVector_cl(0, 0, 0), 0.0f}, {"Hand", 0, VisVector_cl(10, 0, 100), 90.0f}});
        m_propModel = MakeModel(
            "prop.model", {{"root", -1, VisVector_cl(0, 0, 0), 0.0f}, {"grip", 0, VisVector_cl(0, 5, 20), -30.0f}});
        m_parent = CreateEntity("carrier");
        m_parent->SetMesh(m_parentModel);
    }

    // The prop in the game, with the link component its blueprint gives it.
    GameEntity* MakeProp(const char* blueprint = "Prop.xml") {
        GameEntity* prop = NewEntity("prop", blueprint);
        // The mesh is set before initialisation, so the bones are there when the component enters
        // the game.
        prop->SetMesh(m_propModel);
        prop->InitFunction();
        m_link = prop->GetComponentOfType<LinkComponent>();
        // ASSERT needs a function returning void, so this can only be an EXPECT; tests that use
        // m_link check it again themselves.
        EXPECT_NE(m_link.GetPtr(), nullptr) << blueprint;
        return prop;
    }

    // The explicit std::string makes the signal carry a string; deduction from key would give a
    // character pointer.
    static void LinkTo(GameEntity* prop, const char* key) { prop->Fire<std::string>(Signals::LinkTo, key); }

    VSmartPtr<VisModel_cl> m_parentModel;
    VSmartPtr<VisModel_cl> m_propModel;
    VSmartPtr<LinkComponent> m_link;
    GameEntity* m_parent = nullptr;
};

TEST_F(LinkComponentTest, TheChildBoneGoesOnTheParentBoneWithItsOrientation) {
    GameEntity* prop = MakeProp();
    LinkTo(prop, "carrier");
    EXPECT_EQ(prop->GetParentEntity(), m_parent);
    // The prop's root bone is its own origin and the carrier stands unturned at zero, so the prop
    // takes over Hand's local place and its 90 degree turn.
    EXPECT_TRUE(prop->GetPosition().IsEqual(VisVector_cl(10.0f, 0.0f, 100.0f), 1e-4f));
    EXPECT_TRUE(prop->GetRotationMatrix().IsEqual(Vision::Math.EulerToMatrix(VisVector_cl(90, 0, 0)), 1e-5f));
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(LinkComponentTest, AnOffsetChildBoneLandsOnTheParentBone) {
    m_parent->SetPosition(200.0f, -50.0f, 0.0f);
    m_parent->SetOrientation(45.0f, 0.0f, 0.0f);
    GameEntity* prop = MakeProp("PropByGrip.xml");
    ASSERT_NE(m_link.GetPtr(), nullptr);
    EXPECT_EQ(m_link->GetChildBoneName(), "grip");
    LinkTo(prop, "carrier");

    VisVector_cl handPosition, gripPosition;
    VisQuaternion_cl handRotation, gripRotation;
    // Index 1 is Hand here and grip below. With the carrier at (200, -50, 0) turned by 45 degrees,
    // Hand is at about (207.07, -42.93, 100) and heads 135 degrees; grip must match that although
    // the prop's origin lies elsewhere.
    ASSERT_TRUE(m_parent->GetBoneCurrentWorldSpaceTransformation(1, handPosition, handRotation));
    ASSERT_TRUE(prop->GetBoneCurrentWorldSpaceTransformation(1, gripPosition, gripRotation));
    EXPECT_TRUE(gripPosition.IsEqual(handPosition, 1e-3f));
    // Compared as matrices because a quaternion and its negative describe the same rotation.
    EXPECT_TRUE(QuaternionToMatrix(gripRotation).IsEqual(QuaternionToMatrix(handRotation), 1e-5f));
}

TEST_F(LinkComponentTest, AMissingParentBoneIsReportedAndLinksToTheParentsOrigin) {
    m_parent->SetPosition(50.0f, 0.0f, 0.0f);
    m_parent->SetOrientation(30.0f, 0.0f, 0.0f);
    GameEntity* prop = MakeProp("PropWithoutParentBone.xml");
    ASSERT_NE(m_link.GetPtr(), nullptr);
    // The missing name stays empty while the child bone is still read, so one absent attribute
    // does not end the set-up.
    EXPECT_EQ(m_link->GetParentBoneName(), "");
    EXPECT_EQ(m_link->GetChildBoneName(), "root");

    ProblemReporter& reporter = ProblemReporter::GetInstance();
    reporter.AddEntriesToVReport(0);
    ASSERT_EQ(reporter.GetGroups().size(), 1u);
    EXPECT_EQ(reporter.GetGroups()[0].reportType, REPORT_BAD_CONFIGURATION);
    // The collected text carries the report file's line ends.
    const std::vector<std::string> reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("* 'parent_bone' not specified.\r\nComponent: LinkComponent\r\nBlueprint: "
                              "PropWithoutParentBone.xml\r\n"),
              std::string::npos)
        << reports[0];
    // The report has to quote the place, the expression and the function of the failed check word
    // for word; a change to any of these texts fails here.
    EXPECT_NE(reports[0].find("src\\game\\components\\LinkComponent(54) : expression "
                              "(_properties->GetString(\"parent_bone\", this->m_strParentBoneName)) failed in "
                              "function QL::LinkComponent::SetupFromBlueprint"),
              std::string::npos)
        << reports[0];

    LinkTo(prop, "carrier");
    // With no bone to go by, the carrier's own position and 30 degree turn are used.
    EXPECT_TRUE(prop->GetPosition().IsEqual(VisVector_cl(50.0f, 0.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(prop->GetRotationMatrix().IsEqual(m_parent->GetRotationMatrix(), 1e-5f));
}

TEST_F(LinkComponentTest, EachMissingBoneNameIsReportedWithItsLine) {
    const std::string file = tltest::MakeTempDir("link") + "/Bare.xml";
    tltest::WriteTextFile(file, "<Bare><LinkComponent/></Bare>");
    // This component has no owner, so set-up and its reports must work before it is attached to an
    // entity.
    VSmartPtr<LinkComponent> link = new LinkComponent();
    Setup(*link, file.c_str(), "LinkComponent");
    const std::vector<std::string> reports = TakeReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("'parent_bone' not specified."), std::string::npos);
    EXPECT_NE(reports[0].find("LinkComponent(54)"), std::string::npos);
    // Here the blueprint is reported as Bare, without the path of the file, and the parent bone is
    // reported before the child bone.
    EXPECT_NE(reports[1].find("* 'child_bone' not specified.\r\nComponent: LinkComponent\r\nBlueprint: Bare\r\n"),
              std::string::npos);
    EXPECT_NE(reports[1].find("LinkComponent(62) : expression (_properties->GetString(\"child_bone\", "
                              "this->m_strChildBoneName))"),
              std::string::npos);
}

TEST_F(LinkComponentTest, ThinkAndMovedKeepTheLinkOnlyWhileLinked) {
    GameEntity* prop = MakeProp();
    // The flag is on before any link, so attaching to a carrier does not by itself make the prop
    // follow it.
    EXPECT_TRUE(prop->GetIgnoreParentTransform());
    LinkTo(prop, "carrier");

    m_parent->SetPosition(0.0f, 300.0f, 0.0f);
    // The link alone places the prop: it waits for the next Think or Moved.
    EXPECT_TRUE(prop->GetPosition().IsEqual(VisVector_cl(10.0f, 0.0f, 100.0f), 1e-4f));
    prop->Fire<void>(Signals::Think);
    // Carrier plus Hand: (0, 300, 0) + (10, 0, 100).
    EXPECT_TRUE(prop->GetPosition().IsEqual(VisVector_cl(10.0f, 300.0f, 100.0f), 1e-4f));
    m_parent->SetPosition(0.0f, 0.0f, 50.0f);
    prop->Fire<void>(Signals::Moved);
    // Moved does the same as Think: 50 + 100 = 150 in height.
    EXPECT_TRUE(prop->GetPosition().IsEqual(VisVector_cl(10.0f, 0.0f, 150.0f), 1e-4f));

    prop->Fire<void>(Signals::Unlink);
    EXPECT_EQ(prop->GetParent(), nullptr);
    m_parent->SetPosition(0.0f, 0.0f, 0.0f);
    prop->Fire<void>(Signals::Think);
    prop->Fire<void>(Signals::Moved);
    // A link still at work would have pulled the prop back to a height of 100, since the carrier
    // is at zero again.
    EXPECT_TRUE(prop->GetPosition().IsEqual(VisVector_cl(10.0f, 0.0f, 150.0f), 1e-4f));
}

TEST_F(LinkComponentTest, AnUnknownKeyIsIgnored) {
    GameEntity* prop = MakeProp();
    prop->SetPosition(1.0f, 2.0f, 3.0f);
    LinkTo(prop, "nobody");
    EXPECT_EQ(prop->GetParent(), nullptr);
    // The exact comparison shows that a failed lookup leaves even the position alone.
    EXPECT_EQ(prop->GetPosition(), VisVector_cl(1.0f, 2.0f, 3.0f));
}

TEST_F(LinkComponentTest, LeavingTheGameFollowsTheParentAgain) {
    GameEntity* prop = MakeProp();
    EXPECT_TRUE(prop->GetIgnoreParentTransform());
    prop->Fire<void>(Signals::LeaveGame);
    // Outside the game the prop is given back to the ordinary parent transform; entering once more
    // must switch it off again.
    EXPECT_FALSE(prop->GetIgnoreParentTransform());
    prop->Fire<void>(Signals::EnterGame);
    EXPECT_TRUE(prop->GetIgnoreParentTransform());
}

TEST_F(LinkComponentTest, TheArchiveIsTheBaseAVersionByteAndTheMarker) {
    MakeProp();
    ASSERT_NE(m_link.GetPtr(), nullptr);
    const std::vector<uint8_t> bytes = Archive([this](VArchive& ar) { m_link->Serialize(ar); });
    // The qualified name calls the base version directly instead of the override, which gives the
    // length of the base part.
    const std::vector<uint8_t> base = Archive([this](VArchive& ar) { m_link->IVObjectComponent::Serialize(ar); });
    ASSERT_EQ(bytes.size(), base.size() + 5);
    // One version byte, then the four marker bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 5, bytes.end()), (std::vector<uint8_t>{1, 0xA1, 0xA1, 0xA1, 0}));

    VSmartPtr<LinkComponent> loaded = new LinkComponent();
    VArchive ar("load", bytes.data(), bytes.size());
    loaded->Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    // A load has to use up exactly what was saved, or data following in the same archive would be
    // read from the wrong place.
    EXPECT_EQ(ar.GetRemainingBytes(), 0);
    // Bone names are not archived: the saved component had one from its blueprint, and the loaded
    // one has none until it is set up.
    EXPECT_EQ(loaded->GetParentBoneName(), "");
}

} // namespace
