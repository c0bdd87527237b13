/*
 * Places the owner so that one of its bones coincides with a bone of its parent. OnLinkTo sets up
 * the parent relation, and UpdateLink computes the owner's world placement from both bones, again
 * on each Think and Moved while a parent exists. Between OnEnterGame and OnLeaveGame the owner
 * ignores the parent's transform, so that the computed placement is the one that counts.
 */
#include "game/components/LinkComponent.h"

#include "game/components/QuaternionToMatrix.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/Blueprint.h"
#include "game/entities/EntityRegistry.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"
#include "game/support/StringUtils.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(LinkComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

// The place of the checks in the game's own sources, which the reports name.
const char* const kSourceFile = "src\\game\\components\\LinkComponent";
constexpr int kParentBoneCheckLine = 54;
constexpr int kChildBoneCheckLine = 62;

// The bone's index in the entity's skeleton, or -1.
int FindBone(const VisBaseEntity_cl* entity, const std::string& name) {
    // An entity may lack a mesh, and a mesh a skeleton; each case ends in -1, which UpdateLink
    // answers with its fallback.
    const VisModel_cl* model = entity ? entity->GetMesh() : nullptr;
    const VisSkeleton_cl* skeleton = model ? model->GetSkeleton() : nullptr;
    return skeleton ? skeleton->GetBoneIndexByName(name.c_str()) : -1;
}

} // namespace

LinkComponent::LinkComponent() {
    Provide<std::string>(Signals::LinkTo);
    Provide<void>(Signals::Unlink);
    Listen<LinkComponent, std::string>(Signals::LinkTo, &LinkComponent::OnLinkTo, this);
    Listen<LinkComponent>(Signals::Unlink, &LinkComponent::OnUnlink, this);
    Listen<LinkComponent>(Signals::Moved, &LinkComponent::OnMoved, this);
    Listen<LinkComponent>(Signals::Think, &LinkComponent::OnThink, this);
    Listen<LinkComponent>(Signals::EnterGame, &LinkComponent::OnEnterGame, this);
    Listen<LinkComponent>(Signals::LeaveGame, &LinkComponent::OnLeaveGame, this);
}

LinkComponent::~LinkComponent() = default;

void LinkComponent::Serialize(VArchive& ar) {
    IEntityComponent::Serialize(ar);
    if (ar.IsSaving()) {
        ar << kArchiveVersion << VArchive::kEndMarker;
        return;
    }
    // The values are read only to move the archive past them, in the order they were written;
    // neither is checked.
    char version = 0;
    int32_t marker = 0;
    ar >> version >> marker;
}

void LinkComponent::SetupFromBlueprint(const Blueprint& properties) {
    const Blueprint* _properties = &properties;
    const char* const format = "* %s\nComponent: %s\nBlueprint: %s";
    // A missing name does not stop the setup, so a blueprint lacking both names yields two
    // reports.
    if (!_properties->GetString("parent_bone", this->m_strParentBoneName))
        ReportProblem(
            REPORT_BAD_CONFIGURATION, "_properties->GetString(\"parent_bone\", this->m_strParentBoneName)", kSourceFile,
            kParentBoneCheckLine, "QL::LinkComponent::SetupFromBlueprint",
            FormatString(format, "'parent_bone' not specified.", GetTypeName(this).c_str(), GetName().c_str()));
    if (!_properties->GetString("child_bone", this->m_strChildBoneName))
        ReportProblem(
            REPORT_BAD_CONFIGURATION, "_properties->GetString(\"child_bone\", this->m_strChildBoneName)", kSourceFile,
            kChildBoneCheckLine, "QL::LinkComponent::SetupFromBlueprint",
            FormatString(format, "'child_bone' not specified.", GetTypeName(this).c_str(), GetName().c_str()));
}

void LinkComponent::OnAttached() {}

void LinkComponent::OnDetached() {}

const char* LinkComponent::GetComponentName() const { return "LinkComponent"; }

void LinkComponent::OnLinkTo(std::string key) {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    GameEntity* target = WorldManager::GetInstance()->GetEntityRegistry()->FindByKey(key);
    // An unknown key leaves an existing link as it was.
    if (!target)
        return;
    // Attaching must come first, because UpdateLink takes the parent from the owner and returns at
    // once without one.
    target->AttachChild(owner);
    UpdateLink();
}

void LinkComponent::OnUnlink() {
    GameEntity* owner = GetOwner();
    if (owner && owner->GetParentEntity())
        owner->DetachFromParentEntity();
}

void LinkComponent::OnMoved() {
    GameEntity* owner = GetOwner();
    if (owner && owner->GetParent())
        UpdateLink();
}

// An animated bone moves even while its parent entity stands still, so Moved alone would not keep
// the link tight.
void LinkComponent::OnThink() {
    GameEntity* owner = GetOwner();
    if (owner && owner->GetParent())
        UpdateLink();
}

void LinkComponent::OnEnterGame() {
    // UpdateLink writes world placements; applying the parent's movement as well would shift the
    // owner a second time.
    if (GameEntity* owner = GetOwner())
        owner->SetIgnoreParentTransform(true);
}

void LinkComponent::OnLeaveGame() {
    if (GameEntity* owner = GetOwner())
        owner->SetIgnoreParentTransform(false);
}

// Solves for the owner's rotation R and position p, so that R * childRotation equals the parent
// bone's rotation and p + R * childPosition equals its position.
void LinkComponent::UpdateLink() {
    GameEntity* owner = GetOwner();
    VisObject3D_cl* parent = owner ? owner->GetParent() : nullptr;
    if (!parent)
        return;

    // The parent's own placement is the starting value, used when it is no entity or lacks the
    // bone.
    VisVector_cl parentPosition = parent->GetPosition();
    VisMatrix3x3_cl parentRotation = parent->GetRotationMatrix();
    auto* parentEntity = dynamic_cast<VisBaseEntity_cl*>(parent);
    const int parentBone = FindBone(parentEntity, m_strParentBoneName);
    if (parentBone != -1) {
        VisQuaternion_cl rotation;
        if (parentEntity->GetBoneCurrentWorldSpaceTransformation(parentBone, parentPosition, rotation))
            parentRotation = QuaternionToMatrix(rotation);
        else
            parentPosition = parent->GetPosition();
    }

    VisVector_cl childPosition(0.0f, 0.0f, 0.0f);
    VisMatrix3x3_cl childRotation;
    const int childBone = FindBone(owner, m_strChildBoneName);
    if (childBone != -1) {
        VisQuaternion_cl rotation;
        // Local space is needed here: a world space result would contain the owner's present
        // placement, which is what is being computed.
        if (owner->GetBoneCurrentLocalSpaceTransformation(childBone, childPosition, rotation))
            childRotation = QuaternionToMatrix(rotation);
        else
            childPosition.SetZero();
    }

    VisMatrix3x3_cl inverseChild = childRotation;
    inverseChild.Invert();
    // The inverse cancels the child bone's own turn within the owner, so the bone and not the
    // owner's origin takes the parent bone's orientation.
    const VisMatrix3x3_cl rotation = parentRotation * inverseChild;
    // With no rotation, a parent bone at (10, 0, 0) and a child bone at (2, 0, 0) put the owner at
    // (8, 0, 0).
    owner->SetPosition(parentPosition - rotation * childPosition);
    owner->SetRotationMatrix(rotation);
}

} // namespace QL
