/*
 * Puts the camera at one bone of the owner and aims it at another, so the owner's animation moves
 * the view. Configure supplies the bone names, Enter turns them into indices, and Update reads the
 * bones' world positions through those indices. Names configured after Enter therefore take effect
 * only when the strategy is entered again.
 */
#include "game/components/camera/StaticAnimatedCameraStrategy.h"

#include "game/components/CameraComponent.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"

#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/math/VisQuaternion_cl.h>

namespace QL {

StaticAnimatedCameraStrategy::StaticAnimatedCameraStrategy(CameraComponent* component) : CameraStrategy(component) {}

void StaticAnimatedCameraStrategy::Enter() {
    CameraComponent* component = GetComponent();
    GameEntity* owner = component->GetOwnerEntity();
    const VisModel_cl* mesh = owner ? owner->GetMesh() : nullptr;
    const VisSkeleton_cl* skeleton = mesh ? mesh->GetSkeleton() : nullptr;
    // -1 marks a bone that cannot be looked up; GetBonePosition refuses it, and Update then leaves
    // the camera alone.
    m_anchorBone = skeleton ? skeleton->GetBoneIndexByName(m_anchorBoneName.c_str()) : -1;
    m_targetBone = skeleton ? skeleton->GetBoneIndexByName(m_targetBoneName.c_str()) : -1;
    component->SetFOV(m_fov);
    VisAnimConfig_cl* config = owner ? owner->GetAnimConfig() : nullptr;
    // A step of zero time evaluates the animation without advancing it, so the Update below reads
    // a current pose.
    if (config && config->GetFinalResult())
        config->GetFinalResult()->UpdateState(0.0f);
    Update();
}

void StaticAnimatedCameraStrategy::Leave() {}

void StaticAnimatedCameraStrategy::Configure(const Blueprint& properties) {
    properties.GetString("anchor_bone", m_anchorBoneName);
    properties.GetString("target_bone", m_targetBoneName);
    properties.GetFloat("fov", m_fov);
}

bool StaticAnimatedCameraStrategy::GetBonePosition(int bone, VisVector_cl& position) const {
    const GameEntity* owner = GetComponent()->GetOwnerEntity();
    if (!owner || bone < 0)
        return false;
    VisQuaternion_cl rotation;
    // An animation configuration takes precedence; the entity is asked only when there is none.
    // The bone's rotation is discarded.
    if (const VisAnimConfig_cl* config = owner->GetAnimConfig())
        return config->GetBoneCurrentWorldSpaceTransformation(owner, bone, position, rotation);
    return owner->GetBoneCurrentWorldSpaceTransformation(bone, position, rotation);
}

void StaticAnimatedCameraStrategy::Update() {
    VisContextCamera_cl* camera = GetComponent()->GetCamera();
    VisVector_cl position, target;
    // Both positions are fetched before the camera is touched, so a failed lookup leaves its old
    // placement whole.
    if (!camera || !GetBonePosition(m_anchorBone, position) || !GetBonePosition(m_targetBone, target))
        return;
    camera->SetPosition(position);
    VisMatrix3x3_cl rotation;
    VisMath_cl::MatrixLookAt(position, target, rotation);
    camera->SetRotationMatrix(rotation);
}

void StaticAnimatedCameraStrategy::Reset() { Update(); }

} // namespace QL
