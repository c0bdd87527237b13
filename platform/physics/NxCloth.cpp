/*
 * Runs a cloth as one Bullet soft body and keeps its settings in world units beside it. Most
 * setters check and clamp a value, store it and push the whole set through ApplyConfiguration.
 * Forces are gathered per node as accelerations and used up by the next PrepareStep; CheckContacts
 * wakes a sleeping cloth that a dynamic body touches; FinishFrame writes the mesh buffers and
 * decides on sleep. Node i, vertex i and entry i of the pending accelerations belong together. An
 * object the cloth is attached to or touches must go through ForgetObject while it still exists.
 */
#include <platform/physics/NxCloth.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxShape.h>
#include <platform/physics/NxUnits.h>

#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// A stiffness of 0 would divide the link constants by zero.
constexpr float kMinimumStiffness = 0.001f;
constexpr int kMaxSolverIterations = 100;
// Bullet's soft contacts need some margin.
constexpr float kMinimumMargin = 0.001f;

float Clamp01(float value) { return std::max(0.0f, std::min(1.0f, value)); }

// Signed distance from a point in the shape's frame to the shape's surface (Bullet units); false for a shape kind
// that has no such test.
bool SignedDistance(const btCollisionShape* pShape, const btVector3& p, btScalar& distance) {
    switch (pShape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // q holds how far the point lies beyond the faces on each axis. Outside, the length of the
        // positive parts counts; inside, the entry nearest to zero. With half extents of 1, the
        // point (3, 0, 0) gives 2 and (0.5, 0, 0) gives -0.5.
        const btVector3 h = static_cast<const btBoxShape*>(pShape)->getHalfExtentsWithMargin();
        const btVector3 q(std::fabs(p.x()) - h.x(), std::fabs(p.y()) - h.y(), std::fabs(p.z()) - h.z());
        const btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)),
                                std::max(q.z(), btScalar(0)));
        distance = outside.length() + std::min(std::max(q.x(), std::max(q.y(), q.z())), btScalar(0));
        return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        distance = p.length() - static_cast<const btSphereShape*>(pShape)->getRadius();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* pCapsule = static_cast<const btCapsuleShape*>(pShape);
        const int axis = pCapsule->getUpAxis();
        btVector3 onAxis(0, 0, 0);
        onAxis[axis] = std::max(-pCapsule->getHalfHeight(), std::min(pCapsule->getHalfHeight(), p[axis]));
        distance = (p - onAxis).length() - pCapsule->getRadius();
        return true;
    }
    default:
        return false;
    }
}

// Separating-axis test of a triangle against a box centred at the origin with half edges h (Akenine-Möller):
// the three box faces, the triangle's plane and the nine edge cross products. Touching counts as overlapping.
bool TriangleOverlapsBox(const btVector3& h, const btVector3& v0, const btVector3& v1, const btVector3& v2) {
    const btVector3 edges[3] = {v1 - v0, v2 - v1, v0 - v2};
    for (int i = 0; i < 3; ++i) {
        btVector3 unit(0, 0, 0);
        unit[i] = 1;
        for (const btVector3& edge : edges) {
            // For an edge parallel to the unit axis the product is zero; the projections and r are
            // then 0, and the strict comparisons find no separation.
            const btVector3 axis = unit.cross(edge);
            const btScalar p0 = axis.dot(v0), p1 = axis.dot(v1), p2 = axis.dot(v2);
            const btScalar r = h.x() * std::fabs(axis.x()) + h.y() * std::fabs(axis.y()) + h.z() * std::fabs(axis.z());
            if (std::min(p0, std::min(p1, p2)) > r || std::max(p0, std::max(p1, p2)) < -r)
                return false;
        }
    }
    for (int i = 0; i < 3; ++i)
        if (std::min(v0[i], std::min(v1[i], v2[i])) > h[i] || std::max(v0[i], std::max(v1[i], v2[i])) < -h[i])
            return false;
    // The normal is not of unit length, but d and r scale alike. A triangle without area has a
    // zero normal and passes here, leaving the decision to the earlier axes.
    const btVector3 normal = edges[0].cross(edges[1]);
    const btScalar d = normal.dot(v0);
    const btScalar r = h.x() * std::fabs(normal.x()) + h.y() * std::fabs(normal.y()) + h.z() * std::fabs(normal.z());
    return std::fabs(d) <= r;
}

} // namespace

NxCloth::NxCloth(NxScene& scene, const NxClothDesc& desc, btSoftBody* pBody, std::unique_ptr<btSoftBodyWorldInfo> info)
    : m_pScene(&scene), m_name(desc.name), m_pWorldInfo(std::move(info)), m_pBody(pBody),
      m_vertexCount(static_cast<unsigned int>(desc.vertices.size())), m_triangles(desc.triangles),
      m_pendingAcceleration(desc.vertices.size(), VisVector_cl(0.0f, 0.0f, 0.0f)) {
    // Bending links join nodes two links apart and get a material of their own, which
    // ApplyConfiguration expects at index 1, so it must be appended before that call.
    btSoftBody::Material* pBending = m_pBody->appendMaterial();
    m_pBody->generateBendingConstraints(2, pBending);
    // Collides with rigid bodies through signed distance fields only; the cloth meets neither
    // itself nor other soft bodies.
    m_pBody->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    ApplyGravity();
    ApplyConfiguration();
}

NxCloth::~NxCloth() = default;

bool NxCloth::Refuse(const char* szWhat, bool bFinite) const {
    if (bFinite)
        return false;
    Vision::GetEngineLog().AddLine(std::string("NxCloth '") + m_name + "': refused " + szWhat + " that is not finite");
    return true;
}

void NxCloth::ApplyGravity() {
    // The cloth has a world info of its own, so switching its gravity leaves other bodies alone.
    // The world's value is copied, so a later change there arrives only when this runs again.
    m_pWorldInfo->m_gravity =
        (m_flags & NX_CLF_GRAVITY) ? m_pScene->GetWorld()->getWorldInfo().m_gravity : btVector3(0, 0, 0);
}

// Writes the kept settings anew, so the order of setter calls does not matter. A cleared damping
// or pressure flag gives Bullet 0 while the member keeps its value for when the flag returns. The
// link constants come last because they are derived from the stiffness.
void NxCloth::ApplyConfiguration() {
    btSoftBody::Config& cfg = m_pBody->m_cfg;
    m_pBody->m_materials[0]->m_kLST = std::max(kMinimumStiffness, m_stretchingStiffness);
    if (m_pBody->m_materials.size() > 1)
        m_pBody->m_materials[1]->m_kLST = std::max(kMinimumStiffness, m_bendingStiffness);
    cfg.kCHR = m_collisionResponse;
    cfg.kDP = (m_flags & NX_CLF_DAMPING) ? m_damping : 0.0f;
    cfg.piterations = m_solverIterations;
    cfg.kDF = m_friction;
    cfg.kPR = (m_flags & NX_CLF_PRESSURE) ? m_pressure : 0.0f;
    cfg.kAHR = m_attachmentResponse;
    m_pBody->getCollisionShape()->setMargin(std::max(kMinimumMargin, NxUnits::ToBullet(m_thickness)));
    m_pBody->updateLinkConstants();
}

void NxCloth::setFlags(unsigned int flags) {
    m_flags = flags;
    ApplyGravity();
    ApplyConfiguration();
}

void NxCloth::setStretchingStiffness(float stiffness) {
    if (Refuse("a stretching stiffness", std::isfinite(stiffness)))
        return;
    m_stretchingStiffness = Clamp01(stiffness);
    ApplyConfiguration();
}

void NxCloth::setBendingStiffness(float stiffness) {
    if (Refuse("a bending stiffness", std::isfinite(stiffness)))
        return;
    m_bendingStiffness = Clamp01(stiffness);
    ApplyConfiguration();
}

void NxCloth::setCollisionResponseCoefficient(float coefficient) {
    if (Refuse("a collision response coefficient", std::isfinite(coefficient)))
        return;
    m_collisionResponse = Clamp01(coefficient);
    ApplyConfiguration();
}

void NxCloth::setDampingCoefficient(float coefficient) {
    if (Refuse("a damping coefficient", std::isfinite(coefficient)))
        return;
    m_damping = Clamp01(coefficient);
    ApplyConfiguration();
}

void NxCloth::setSolverIterations(int iterations) {
    m_solverIterations = std::max(1, std::min(kMaxSolverIterations, iterations));
    ApplyConfiguration();
}

void NxCloth::setThickness(float thickness) {
    if (Refuse("a thickness", std::isfinite(thickness)))
        return;
    // Thickness is the collision margin and also the reach within which attachToShape takes nodes.
    // At 0 the margin stays at its minimum, while the reach becomes 0.
    m_thickness = std::max(0.0f, thickness);
    ApplyConfiguration();
}

void NxCloth::setFriction(float friction) {
    if (Refuse("a friction", std::isfinite(friction)))
        return;
    m_friction = Clamp01(friction);
    ApplyConfiguration();
}

void NxCloth::setPressure(float pressure) {
    if (Refuse("a pressure", std::isfinite(pressure)))
        return;
    m_pressure = std::max(0.0f, pressure);
    ApplyConfiguration();
}

void NxCloth::setAttachmentResponseCoefficient(float coefficient) {
    if (Refuse("an attachment response coefficient", std::isfinite(coefficient)))
        return;
    m_attachmentResponse = Clamp01(coefficient);
    ApplyConfiguration();
}

void NxCloth::setSleepLinearVelocity(float velocity) {
    if (Refuse("a sleep linear velocity", std::isfinite(velocity)))
        return;
    m_sleepLinearVelocity = std::max(0.0f, velocity);
}

void NxCloth::setGroup(int group) {
    if (group < 0 || group >= NxScene::kGroupCount) {
        Vision::GetEngineLog().AddLine("NxCloth '" + m_name + "': group " + std::to_string(group) +
                                       " is outside 0 .. 31");
        return;
    }
    m_group = group;
    m_pScene->RefreshObject(m_pBody);
}

void NxCloth::putToSleep() {
    for (int i = 0; i < m_pBody->m_nodes.size(); ++i)
        m_pBody->m_nodes[i].m_v.setZero();
    m_pBody->forceActivationState(ISLAND_SLEEPING);
    m_slowTime = 0.0f;
}

void NxCloth::wakeUp() {
    m_pBody->forceActivationState(ACTIVE_TAG);
    m_slowTime = 0.0f;
}

bool NxCloth::isSleeping() const { return m_pBody->getActivationState() == ISLAND_SLEEPING; }

bool NxCloth::IsAttachedTo(const btCollisionObject* pObject) const {
    return std::find(m_attachedObjects.begin(), m_attachedObjects.end(), pObject) != m_attachedObjects.end();
}

// Ties the nodes that lie inside the shape or within the cloth's thickness of it: by an anchor to
// a moving body, by zero mass to anything else. Nodes are judged where they are at the call, so
// the cloth has to be in place first. The second parameter is ignored.
void NxCloth::attachToShape(const NxShape* pShape, unsigned int) {
    btCollisionObject* pObject = pShape ? pShape->getCollisionObject() : nullptr;
    const btCollisionShape* pBulletShape = pShape ? pShape->m_pBulletShape : nullptr;
    if (!pObject || !pBulletShape) {
        Vision::GetEngineLog().AddLine("NxCloth '" + m_name + "': attachToShape needs a shape in the scene");
        return;
    }
    btTransform transform = pObject->getWorldTransform();
    // The object's pose is that of the whole body; a shape that is a child of it needs its local
    // pose on top.
    if (pShape->m_bChildOfBody) {
        btTransform local(NxUnits::ToBullet(pShape->m_localOrientation), NxUnits::ToBullet(pShape->m_localPosition));
        transform = transform * local;
    }
    const btTransform inverse = transform.inverse();
    const btScalar reach = NxUnits::ToBullet(m_thickness);
    btRigidBody* pRigid = btRigidBody::upcast(pObject);
    // Kinematic bodies carry Bullet's static flag as well.
    const bool bMoving = pRigid && (pRigid->isKinematicObject() || pRigid->getInvMass() > 0);
    int attached = 0;
    for (int i = 0; i < m_pBody->m_nodes.size(); ++i) {
        btScalar distance = 0;
        // The answer depends on the shape's kind alone, so a refusal comes at the first node,
        // before anything is attached.
        if (!SignedDistance(pBulletShape, inverse * m_pBody->m_nodes[i].m_x, distance)) {
            Vision::GetEngineLog().AddLine("NxCloth '" + m_name + "': attachToShape takes boxes, spheres and capsules");
            return;
        }
        // With a thickness of 2, a node 1.5 outside the surface is taken and one 3 outside is not;
        // inside, the distance is negative and passes.
        if (distance > reach)
            continue;
        ++attached;
        // An anchored node follows the body, and the true argument turns off collision between
        // cloth and body. A node of zero mass stays fixed in the world, and its links need new
        // constants afterwards.
        if (bMoving)
            m_pBody->appendAnchor(i, pRigid, true, 1.0f);
        else
            m_pBody->setMass(i, 0.0f);
    }
    if (!IsAttachedTo(pObject))
        m_attachedObjects.push_back(pObject);
    if (attached > 0 && !bMoving)
        m_pBody->updateLinkConstants();
    m_pScene->RefreshObject(pObject);
}

// Drops the pointers the cloth keeps to the object: anchors, disabled collisions, the attachment
// list, contacts and cached distance fields. Call it while the object and its shape still exist,
// as both are read here.
void NxCloth::ForgetObject(const btCollisionObject* pObject) {
    btSoftBody::tAnchorArray kept;
    for (int i = 0; i < m_pBody->m_anchors.size(); ++i) {
        if (m_pBody->m_anchors[i].m_body == pObject)
            m_pBody->m_anchors[i].m_node->m_battach = 0;
        else
            kept.push_back(m_pBody->m_anchors[i]);
    }
    m_pBody->m_anchors = kept;
    m_pBody->m_collisionDisabledObjects.remove(pObject);
    m_attachedObjects.erase(std::remove(m_attachedObjects.begin(), m_attachedObjects.end(), pObject),
                            m_attachedObjects.end());
    // Contacts keep the object's address until the next step clears them.
    m_pBody->m_rcontacts.resize(0);
    if (btCollisionShape* pShape = const_cast<btCollisionShape*>(pObject->getCollisionShape())) {
        // Distance field cells are looked up by shape address, so a new shape at the same address
        // would otherwise meet old cells. Children of a compound have cells of their own.
        m_pWorldInfo->m_sparsesdf.RemoveReferences(pShape);
        if (pShape->isCompound()) {
            auto* pCompound = static_cast<btCompoundShape*>(pShape);
            for (int c = 0; c < pCompound->getNumChildShapes(); ++c)
                m_pWorldInfo->m_sparsesdf.RemoveReferences(pCompound->getChildShape(c));
        }
    }
}

void NxCloth::PrepareStep() {
    if (!m_bHasPendingForce)
        return;
    m_bHasPendingForce = false;
    for (int i = 0; i < m_pBody->m_nodes.size(); ++i) {
        VisVector_cl& acceleration = m_pendingAcceleration[static_cast<size_t>(i)];
        btSoftBody::Node& node = m_pBody->m_nodes[i];
        // Bullet wants a force, so the acceleration is divided by the inverse mass: 10 on a node
        // with inverse mass 2 (mass 0.5) adds 5. Pinned nodes have inverse mass 0 and are skipped.
        // The values are already in Bullet units.
        if (!acceleration.IsZero() && node.m_im > 0)
            node.m_f += btVector3(acceleration.x, acceleration.y, acceleration.z) / node.m_im;
        acceleration.SetZero();
    }
}

void NxCloth::CheckContacts() {
    if (!isSleeping())
        return;
    bool bTouched = false;
    for (int i = 0; i < m_pBody->m_rcontacts.size(); ++i) {
        const btCollisionObject* pOther = m_pBody->m_rcontacts[i].m_cti.m_colObj;
        // Static and kinematic objects do not count, or a cloth resting on the ground would not
        // stay asleep.
        if (pOther && !pOther->isStaticOrKinematicObject())
            bTouched = true;
    }
    // Bullet does not step a sleeping soft body and so does not clear its contacts; left alone
    // they would pile up.
    m_pBody->m_rcontacts.resize(0);
    if (bTouched)
        wakeUp();
}

void NxCloth::FinishFrame(float frameTime) {
    m_pWorldInfo->m_sparsesdf.GarbageCollect();
    WriteMeshData();
    if (isSleeping())
        return;
    const btScalar limit = NxUnits::ToBullet(m_sleepLinearVelocity);
    bool bSlow = true;
    for (int i = 0; i < m_pBody->m_nodes.size() && bSlow; ++i)
        if (m_pBody->m_nodes[i].m_im > 0 && m_pBody->m_nodes[i].m_v.length2() > limit * limit)
            bSlow = false;
    // One movable node above the limit resets the time. With frames of 0.125 s the count is 0.375
    // after three slow frames, still under 0.4, and the fourth puts the cloth to sleep.
    m_slowTime = bSlow ? m_slowTime + frameTime : 0.0f;
    if (m_slowTime >= NX_SLEEP_INTERVAL)
        putToSleep();
}

// Only the description is copied; its buffers stay the caller's and are written again by each
// FinishFrame, so they must stay valid until another call replaces them.
void NxCloth::setMeshData(const NxMeshData& meshData) {
    m_meshData = meshData;
    WriteMeshData();
}

void NxCloth::WriteMeshData() {
    const NxMeshData& data = m_meshData;
    m_pBody->updateNormals();
    const unsigned int vertices = std::min(m_vertexCount, data.maxVertices);
    for (unsigned int i = 0; i < vertices; ++i) {
        const btSoftBody::Node& node = m_pBody->m_nodes[static_cast<int>(i)];
        if (data.verticesPosBegin) {
            const float position[3] = {NxUnits::ToWorld(node.m_x.x()), NxUnits::ToWorld(node.m_x.y()),
                                       NxUnits::ToWorld(node.m_x.z())};
            std::memcpy(static_cast<char*>(data.verticesPosBegin) + size_t(i) * size_t(data.verticesPosByteStride),
                        position, sizeof(position));
        }
        if (data.verticesNormalBegin) {
            const float normal[3] = {node.m_n.x(), node.m_n.y(), node.m_n.z()};
            std::memcpy(static_cast<char*>(data.verticesNormalBegin) +
                            size_t(i) * size_t(data.verticesNormalByteStride),
                        normal, sizeof(normal));
        }
    }
    const unsigned int indices = std::min(static_cast<unsigned int>(m_triangles.size()), data.maxIndices);
    if (data.indicesBegin)
        for (unsigned int i = 0; i < indices; ++i)
            std::memcpy(static_cast<char*>(data.indicesBegin) + size_t(i) * size_t(data.indicesByteStride),
                        &m_triangles[i], sizeof(unsigned int));
    if (data.numVerticesPtr)
        *data.numVerticesPtr = vertices;
    if (data.numIndicesPtr)
        *data.numIndicesPtr = indices;
}

// The result points into a member list that the next call overwrites. Entries are triangle
// numbers, not vertex indices: t = 6 gives 2. Bounds with min above max find nothing.
bool NxCloth::overlapAABBTriangles(const NxBounds3& bounds, unsigned int& nb, const unsigned int*& indices) const {
    m_overlaps.clear();
    const btVector3 minimum = NxUnits::ToBullet(bounds.min), maximum = NxUnits::ToBullet(bounds.max);
    const btVector3 centre = (minimum + maximum) * 0.5f;
    const btVector3 half = (maximum - minimum) * 0.5f;
    if (half.x() >= 0 && half.y() >= 0 && half.z() >= 0)
        for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
            const btVector3& a = m_pBody->m_nodes[static_cast<int>(m_triangles[t])].m_x;
            const btVector3& b = m_pBody->m_nodes[static_cast<int>(m_triangles[t + 1])].m_x;
            const btVector3& c = m_pBody->m_nodes[static_cast<int>(m_triangles[t + 2])].m_x;
            if (TriangleOverlapsBox(half, a - centre, b - centre, c - centre))
                m_overlaps.push_back(static_cast<unsigned int>(t / 3));
        }
    nb = static_cast<unsigned int>(m_overlaps.size());
    indices = m_overlaps.data();
    return nb > 0;
}

void NxCloth::addDirectedForceAtPos(const VisVector_cl& position, const VisVector_cl& force, float radius,
                                    NxForceMode mode) {
    if (Refuse("a directed force", NxUnits::IsFinite(position) && NxUnits::IsFinite(force) && std::isfinite(radius)))
        return;
    const btVector3 centre = NxUnits::ToBullet(position);
    const btScalar reach = NxUnits::ToBullet(radius);
    const btVector3 value = NxUnits::ToBullet(force);
    for (int i = 0; i < m_pBody->m_nodes.size(); ++i) {
        const btSoftBody::Node& node = m_pBody->m_nodes[i];
        if (node.m_im <= 0 || (node.m_x - centre).length() > reach)
            continue;
        // A force becomes an acceleration here and PrepareStep turns it back: 10 at inverse mass 2
        // is stored as 20 and adds a force of 10. Each node in reach gets the full value, without
        // falloff.
        const btVector3 acceleration = mode == NX_ACCELERATION ? value : value * node.m_im;
        m_pendingAcceleration[static_cast<size_t>(i)] +=
            VisVector_cl(acceleration.x(), acceleration.y(), acceleration.z());
        m_bHasPendingForce = true;
    }
    // A sleeping cloth is not stepped, so the stored push would not move it.
    wakeUp();
}

VisVector_cl NxCloth::GetNodePosition(int node) const {
    // An index out of range answers the zero vector, which looks the same as a node at the origin.
    if (node < 0 || node >= m_pBody->m_nodes.size())
        return VisVector_cl(0.0f, 0.0f, 0.0f);
    return NxUnits::ToWorld(m_pBody->m_nodes[node].m_x);
}
