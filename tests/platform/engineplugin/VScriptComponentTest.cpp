/*
 * Checks that a script component is a second way to reach the link the script manager keeps
 * between an object and its script instance. GetScriptComponent attaches the component or returns
 * the one already there; what is set through it shows up in the manager's GetScriptInstance, and
 * the reverse. Instances come from the manager's file loader and are held in local smart pointers,
 * so the tests can still look at their owner and reference count after the link is gone.
 */
#include <platform/engineplugin/VScriptComponent.h>

#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/engineplugin/VScriptResourceManager.h>

#include "platform/engineplugin/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

using scripttest::ScriptTestObject;

class VScriptComponentTest : public scripttest::ScriptTest {
protected:
    static VScriptResourceManager& Manager() { return VScriptResourceManager::GlobalManager(); }
};

TEST_F(VScriptComponentTest, GetScriptComponentAttachesOneComponentPerObject) {
    EXPECT_EQ(VScriptResourceManager::GetScriptComponent(nullptr), nullptr);
    ScriptTestObject object("owner");
    VScriptComponent* component = VScriptResourceManager::GetScriptComponent(&object);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetOwner(), &object);
    EXPECT_EQ(VScriptResourceManager::GetScriptComponent(&object), component);
    // The second lookup returned the component that the first one attached, so the object still
    // holds one, not two.
    EXPECT_EQ(object.Components().Count(), 1);
    EXPECT_FALSE(component->IsSerializable());
    EXPECT_EQ(Vision::GetTypeManager().GetType("VScriptComponent"), VScriptComponent::GetClassTypeId());
}

TEST_F(VScriptComponentTest, TheComponentSetsTheManagersLinkOfItsOwner) {
    ScriptTestObject object("owner");
    VScriptComponent* component = VScriptResourceManager::GetScriptComponent(&object);
    VSmartPtr<VScriptInstance> first = Manager().CreateScriptInstanceFromFile("Scripts\\setup.lua");
    VSmartPtr<VScriptInstance> second = Manager().CreateScriptInstanceFromFile("Scripts\\setup.lua");
    ASSERT_TRUE(first && second);

    component->SetScriptInstance(first);
    EXPECT_EQ(Manager().GetScriptInstance(&object), first.GetPtr());
    EXPECT_EQ(component->GetScriptInstance(), first.GetPtr());
    EXPECT_EQ(first->GetOwner(), &object);

    component->SetScriptInstance(second);
    EXPECT_EQ(component->GetScriptInstance(), second.GetPtr());
    // Replacing the link also clears the owner of the instance that was pushed out, although the
    // test still holds that instance.
    EXPECT_EQ(first->GetOwner(), nullptr);

    // A link made directly on the manager reads through the component as well.
    Manager().SetScriptInstance(&object, first);
    EXPECT_EQ(component->GetScriptInstance(), first.GetPtr());

    component->SetScriptInstance(nullptr);
    EXPECT_EQ(Manager().GetScriptInstance(&object), nullptr);
}

TEST_F(VScriptComponentTest, DetachingTheComponentReleasesTheOwnersInstance) {
    ScriptTestObject object("owner");
    // A smart pointer keeps the component alive past RemoveComponent, because it is used again
    // once it is detached.
    VSmartPtr<VScriptComponent> component = VScriptResourceManager::GetScriptComponent(&object);
    VSmartPtr<VScriptInstance> instance = Manager().CreateScriptInstanceFromFile("Scripts\\setup.lua");
    component->SetScriptInstance(instance);
    // One reference is the local pointer and the other is the link, so the count must fall to 1
    // when detaching drops the link.
    ASSERT_EQ(instance->GetRefCount(), 2);

    ASSERT_TRUE(object.RemoveComponent(component));
    EXPECT_EQ(Manager().GetScriptInstance(&object), nullptr);
    EXPECT_EQ(instance->GetOwner(), nullptr);
    EXPECT_EQ(instance->GetRefCount(), 1);

    // Without an owner the component has nothing to set.
    component->SetScriptInstance(instance);
    EXPECT_EQ(component->GetScriptInstance(), nullptr);
    EXPECT_EQ(instance->GetOwner(), nullptr);
}

} // namespace
