/*
 * Checks an object's placement and its links to a parent and children. An object keeps both world
 * and local values: moving a parent recomputes the world values down the chain, while placing a
 * linked child in the world recomputes its local ones. Links can be made, moved, cut or ended by
 * destroying either side, and none of these may shift a child in the world. NotifiedObject records
 * the callbacks that accompany those steps, so tests can check their order as well as the result.
 */
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VisObject3D_cl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Wide enough for the rounding of sines and cosines at coordinates in the hundreds.
constexpr float kEpsilon = 1e-3f;

// Records each notification as text. Its parent-altered override also decides whether the base
// class runs, and that base call is what moves the child along.
class NotifiedObject : public VisObject3D_cl {
public:
    void ModSysNotifyFunctionOnConnect() override { m_trace.push_back("connect"); }
    void ModSysNotifyFunctionOnDisconnect(bool bFreeWhenOrphan) override {
        m_trace.push_back(bFreeWhenOrphan ? "disconnect free" : "disconnect");
    }
    void ModSysNotifyFunctionParentAltered(int iFlags) override {
        m_trace.push_back("altered " + std::to_string(iFlags));
        if (!m_bIgnoreParent)
            VisObject3D_cl::ModSysNotifyFunctionParentAltered(iFlags);
    }
    void OnObjectKeyChanged(const char* szOldKey) override {
        m_trace.push_back(std::string("key ") + szOldKey + " -> " + GetObjectKey());
    }
    std::vector<std::string> m_trace;
    // When set, the parent's change is still recorded but the child's placement is not updated.
    bool m_bIgnoreParent = false;
};

} // namespace

TEST(VisObject3DTest, OnlyAKeyThatDiffersIsToldWithTheOldOne) {
    NotifiedObject object;
    // Five calls, three notifications: the repeated "a" is no change, and neither is "" after
    // nullptr, because a null key is stored as the empty one.
    object.SetObjectKey("a");
    object.SetObjectKey("a");
    object.SetObjectKey(nullptr);
    object.SetObjectKey("");
    object.SetObjectKey("b");
    EXPECT_STREQ(object.GetObjectKey(), "b");
    EXPECT_EQ(object.m_trace, (std::vector<std::string>{"key  -> a", "key a -> ", "key  -> b"}));
}

TEST(VisObject3DTest, OrientationAndRotationMatrixStayInStep) {
    VisObject3D_cl object;
    object.SetOrientation(90, 0, 0);
    EXPECT_TRUE(object.GetRotationMatrix().IsEqual(VisMath_cl::EulerToMatrix(VisVector_cl(90, 0, 0)), 1e-6f));
    EXPECT_TRUE(object.GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
    // The other way round: setting the matrix must update the angles that GetOrientation returns.
    object.SetRotationMatrix(VisMath_cl::EulerToMatrix(VisVector_cl(-30, 20, 10)));
    EXPECT_TRUE(object.GetOrientation().IsEqual(VisVector_cl(-30, 20, 10), kEpsilon));
}

TEST(VisObject3DTest, AChildFollowsItsParentAtPPlusRTimesL) {
    VisObject3D_cl parent, child;
    child.SetPosition(100, 0, 0);
    child.SetOrientation(10, 0, 0);
    ASSERT_TRUE(child.ModSysConnect(&parent));
    // The parent is still at the origin without rotation, so the local position equals the world
    // position.
    EXPECT_TRUE(child.GetLocalPosition().IsEqual(VisVector_cl(100, 0, 0), kEpsilon));

    parent.SetPosition(10, 0, 0);
    parent.SetOrientation(90, 0, 0);
    // (10, 0, 0) + Rz(90) * (100, 0, 0)
    EXPECT_TRUE(child.GetPosition().IsEqual(VisVector_cl(10, 100, 0), kEpsilon));
    EXPECT_TRUE(child.GetOrientation().IsEqual(VisVector_cl(100, 0, 0), kEpsilon));
    // The parent's matrix stands on the left: a local vector is first turned by the child's own
    // rotation and then by the parent's. With headings alone, the angles simply add up to 90 + 10
    // = 100.
    const VisMatrix3x3_cl expected = parent.GetRotationMatrix() * VisMath_cl::EulerToMatrix(VisVector_cl(10, 0, 0));
    EXPECT_TRUE(child.GetRotationMatrix().IsEqual(expected, 1e-5f));
}

TEST(VisObject3DTest, ConnectingKeepsTheWorldPlacementAndPlacingALinkedChildUpdatesItsLocalValues) {
    VisObject3D_cl parent, child;
    parent.SetPosition(0, 0, 50);
    parent.SetOrientation(90, 0, 0);
    child.SetPosition(0, 100, 50);
    child.SetOrientation(90, 0, 0);
    ASSERT_TRUE(child.ModSysConnect(&parent));
    EXPECT_TRUE(child.GetPosition().IsEqual(VisVector_cl(0, 100, 50), kEpsilon));
    // The local position is the world offset turned back by the parent's rotation: (0, 100, 50) -
    // (0, 0, 50) = (0, 100, 0), and turning that by -90 gives (100, 0, 0). The headings cancel
    // out, 90 - 90 = 0.
    EXPECT_TRUE(child.GetLocalPosition().IsEqual(VisVector_cl(100, 0, 0), kEpsilon));
    EXPECT_TRUE(child.GetLocalOrientation().IsEqual(VisVector_cl(0, 0, 0), kEpsilon));

    // A world placement of a linked child has to refresh the local values, otherwise the next move
    // of the parent would throw the child back to its old offset.
    child.SetPosition(0, 0, 50);
    EXPECT_TRUE(child.GetLocalPosition().IsEqual(VisVector_cl(0, 0, 0), kEpsilon));
    parent.SetPosition(0, 0, 0);
    EXPECT_TRUE(child.GetPosition().IsEqual(VisVector_cl(0, 0, 0), kEpsilon));

    // With the parent at the origin and a heading of 90, local -y points to world +x.
    child.SetLocalPosition(VisVector_cl(0, -10, 0));
    EXPECT_TRUE(child.GetPosition().IsEqual(VisVector_cl(10, 0, 0), kEpsilon));
}

TEST(VisObject3DTest, GrandchildrenFollowThroughTheChain) {
    VisObject3D_cl root, middle, leaf;
    middle.SetPosition(100, 0, 0);
    leaf.SetPosition(200, 0, 0);
    ASSERT_TRUE(middle.ModSysConnect(&root));
    ASSERT_TRUE(leaf.ModSysConnect(&middle));
    // The half turn reaches the leaf through middle: the leaf sits 100 beyond middle in local
    // terms, so it ends at -100 - 100 = -200.
    root.SetOrientation(180, 0, 0);
    EXPECT_TRUE(middle.GetPosition().IsEqual(VisVector_cl(-100, 0, 0), kEpsilon));
    EXPECT_TRUE(leaf.GetPosition().IsEqual(VisVector_cl(-200, 0, 0), kEpsilon));
}

TEST(VisObject3DTest, NotificationsAndTheOrderedChildList) {
    VisObject3D_cl parent, other;
    NotifiedObject first, second;
    ASSERT_TRUE(first.ModSysConnect(&parent));
    ASSERT_TRUE(second.AttachToParent(&parent));
    ASSERT_EQ(parent.GetChildCount(), 2);
    EXPECT_EQ(parent.GetChild(0), &first);
    EXPECT_EQ(parent.GetChild(1), &second);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(parent.GetChild(2), nullptr);

    parent.SetPosition(1, 0, 0);
    parent.SetOrientation(5, 0, 0);
    // The flag tells what changed in the parent: 1 for the position, 2 for the orientation.
    // Connecting alone sends no "altered" entry.
    EXPECT_EQ(first.m_trace, (std::vector<std::string>{"connect", "altered 1", "altered 2"}));

    first.m_trace.clear();
    // Connecting to another parent first cuts the old link, so the child is never in two lists,
    // and the remaining children close the gap.
    ASSERT_TRUE(first.ModSysConnect(&other));
    EXPECT_EQ(first.m_trace, (std::vector<std::string>{"disconnect", "connect"}));
    EXPECT_EQ(parent.GetChildCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &second);

    first.m_trace.clear();
    first.ModSysDisConnect(true);
    // The second call finds no parent and must stay silent; the argument of the first one is
    // passed through to the notification.
    first.ModSysDisConnect(true);
    EXPECT_EQ(first.m_trace, (std::vector<std::string>{"disconnect free"}));
    EXPECT_EQ(first.GetParent(), nullptr);
    second.DetachFromParent();
    EXPECT_EQ(second.m_trace.back(), "disconnect");
}

TEST(VisObject3DTest, AChildThatIgnoresItsParentStaysPut) {
    VisObject3D_cl parent;
    NotifiedObject child;
    child.SetPosition(100, 0, 0);
    child.ModSysConnect(&parent);
    child.m_bIgnoreParent = true;
    parent.SetPosition(10, 0, 0);
    EXPECT_EQ(child.GetPosition(), VisVector_cl(100, 0, 0));
}

TEST(VisObject3DTest, ConnectRefusesCycles) {
    VisObject3D_cl a, b, c;
    ASSERT_TRUE(b.ModSysConnect(&a));
    ASSERT_TRUE(c.ModSysConnect(&b));
    // Hanging a below its own grandchild would close the ring a, b, c, a, and updates down the
    // chain would never end. A refused call leaves the existing links alone.
    EXPECT_FALSE(a.ModSysConnect(&c));
    EXPECT_FALSE(a.ModSysConnect(&a));
    EXPECT_EQ(a.GetParent(), nullptr);
    // Connecting to null is a valid way to cut the link, so it returns true.
    EXPECT_TRUE(c.ModSysConnect(nullptr));
    EXPECT_EQ(b.GetChildCount(), 0);
}

TEST(VisObject3DTest, ADestroyedParentUnlinksItsChildrenWhereTheyAre) {
    NotifiedObject child;
    {
        VisObject3D_cl parent;
        parent.SetPosition(10, 20, 30);
        child.SetPosition(50, 0, 0);
        child.ModSysConnect(&parent);
        child.m_trace.clear();
    }
    // The parent's destructor must clear the child's pointer to it. The child keeps (50, 0, 0)
    // even though the parent stood elsewhere.
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(child.m_trace, (std::vector<std::string>{"disconnect"}));
    EXPECT_EQ(child.GetPosition(), VisVector_cl(50, 0, 0));
    {
        VisObject3D_cl parent;
        NotifiedObject* pChild = new NotifiedObject();
        pChild->ModSysConnect(&parent);
        // In the opposite order the child takes itself off the parent's list, so the parent holds
        // no dangling pointer when its own scope ends.
        delete pChild;
        EXPECT_EQ(parent.GetChildCount(), 0);
    }
}
