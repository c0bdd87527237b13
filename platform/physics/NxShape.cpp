/*
 * Routes a shape's group and material to the static scene shape it stands for, or else to the
 * record's own fields.
 */
#include <platform/physics/NxShape.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/scene/VisStaticCollisionShape_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxScene.h>

#include <string>

int NxShape::getGroup() const { return m_pStaticShape ? m_pStaticShape->GetCollisionGroup() : m_group; }

void NxShape::setGroup(int group) {
    if (group < 0 || group >= NxScene::kGroupCount) {
        Vision::GetEngineLog().AddLine("NxShape::setGroup: group " + std::to_string(group) + " is outside 0 .. 31");
        return;
    }
    // Setting the same group again stops here, so existing pairs and manifolds are kept.
    if (group == getGroup())
        return;
    // A static shape reports its own change to the scene.
    if (m_pStaticShape) {
        m_pStaticShape->SetCollisionGroup(group);
        return;
    }
    // Stored before the refresh, because RefreshObject collides the object again at once and the
    // filter must see the new group.
    m_group = group;
    if (m_pObject)
        m_pActor->getScene().RefreshObject(m_pObject);
}

int NxShape::getMaterial() const { return m_pStaticShape ? m_pStaticShape->GetMaterial() : m_material; }

void NxShape::setMaterial(int material) {
    // No refresh here: a material affects how a contact combines, not whether two shapes collide.
    if (m_pStaticShape)
        m_pStaticShape->SetMaterial(material);
    else
        m_material = material;
}
