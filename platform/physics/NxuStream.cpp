#include <platform/physics/NxuStream.h>

#include <platform/physics/NxActor.h>
#include <platform/physics/NxUnits.h>

#include <btBulletDynamicsCommon.h>

void GenerateActorCCDSkeletons(NxActor* pActor, float shrink, int) {
    btRigidBody* pBody = pActor ? pActor->getBody() : nullptr;
    if (!pBody)
        return;
    for (int i = 0; i < pActor->getNbShapes(); ++i) {
        NxShape* pShape = pActor->getShape(i);
        if (pShape->getType() != NX_SHAPE_SPHERE || pShape->isTrigger() || pShape->getCollisionObject() != pBody)
            continue;
        const float radius = NxUnits::ToBullet(pShape->getRadius());
        pBody->setCcdSweptSphereRadius(shrink * radius);
        pBody->setCcdMotionThreshold(0.5f * radius);
        pShape->m_bCCD = true;
    }
}
