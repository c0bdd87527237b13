/*
 * Keeps a tree of placed objects consistent in two directions. The world setters store the world
 * values and derive the local ones through UpdateLocalFromWorld, while the local setters go the
 * other way through PlaceFromLocal. Both paths end in NotifyChildrenAltered, whose default handler
 * runs PlaceFromLocal on the child, so a change travels down the tree level by level. Parent and
 * child hold plain pointers to each other without ownership, so linking, unlinking and destruction
 * have to update both sides.
 */
#include <platform/core/scene/VisObject3D_cl.h>

#include <platform/base/VArchive.h>
#include <platform/base/VModule.h>
#include <platform/core/math/VisMath_cl.h>

#include <algorithm>

V_IMPLEMENT_DYNCREATE(VisObject3D_cl, VisTypedEngineObject_cl, &g_vBaseModule)

namespace {
constexpr int32_t kObject3DVersion = 1;
}

VisObject3D_cl::VisObject3D_cl() = default;

VisObject3D_cl::~VisObject3D_cl() {
    NotifyChildrenParentDestroyed();
    // The default handler has already unlinked its child. What remains are children whose override
    // did not, and their parent pointer must not outlive this object.
    for (VisObject3D_cl* pChild : m_children)
        pChild->m_pParent = nullptr;
    m_children.clear();
    UnlinkSilently();
}

// Null counts as the empty key. The text is copied before m_key changes, so passing the object's
// own GetObjectKey() works.
void VisObject3D_cl::SetObjectKey(const char* szKey) {
    const std::string key = szKey ? szKey : "";
    if (key == m_key)
        return;
    const std::string oldKey = m_key;
    m_key = key;
    OnObjectKeyChanged(oldKey.c_str());
}

void VisObject3D_cl::OnObjectKeyChanged(const char* /*szOldKey*/) {}

void VisObject3D_cl::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        ar << kObject3DVersion << m_key;
        ar << m_position.x << m_position.y << m_position.z;
        ar << m_orientation.x << m_orientation.y << m_orientation.z;
        VisTypedEngineObject_cl::Serialize(ar);
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t iVersion = 0, iMarker = 0;
    std::string key;
    VisVector_cl position, orientation;
    ar >> iVersion >> key;
    ar >> position.x >> position.y >> position.z;
    ar >> orientation.x >> orientation.y >> orientation.z;
    // Nothing is applied after a read error, so the old key and placement stay. The key is
    // assigned directly, so loading does not call OnObjectKeyChanged. The matrix is not archived;
    // SetOrientation rebuilds it.
    if (!ar.IsError()) {
        m_key = key;
        SetPosition(position);
        SetOrientation(orientation);
    }
    VisTypedEngineObject_cl::Serialize(ar);
    ar >> iMarker;
}

void VisObject3D_cl::SetPosition(const VisVector_cl& position) {
    m_position = VisVector_cl(position.x, position.y, position.z);
    UpdateLocalFromWorld();
    NotifyChildrenAltered(VIS_MODSYSFLAG_PARENT_MOVED);
}

void VisObject3D_cl::SetOrientation(const VisVector_cl& euler) {
    m_orientation = VisVector_cl(euler.x, euler.y, euler.z);
    // The matrix has to be current before the next two calls, because the local values and the
    // children's placement are computed from it.
    m_rotation = VisMath_cl::EulerToMatrix(m_orientation);
    UpdateLocalFromWorld();
    NotifyChildrenAltered(VIS_MODSYSFLAG_PARENT_ROTATED);
}

void VisObject3D_cl::SetRotationMatrix(const VisMatrix3x3_cl& rotation) {
    m_rotation = rotation;
    m_orientation = VisMath_cl::MatrixToEuler(rotation);
    UpdateLocalFromWorld();
    NotifyChildrenAltered(VIS_MODSYSFLAG_PARENT_ROTATED);
}

void VisObject3D_cl::SetDirection(const VisVector_cl& direction) {
    if (direction.IsZero())
        return;
    VisMatrix3x3_cl rotation = m_rotation;
    VisMath_cl::MatrixLookAt(VisVector_cl(0.0f, 0.0f, 0.0f), direction, rotation);
    SetRotationMatrix(rotation);
}

void VisObject3D_cl::ApplyRotationDelta() {
    if (m_rotationDelta.IsZero())
        return;
    const VisVector_cl delta = m_rotationDelta;
    // Cleared before the turn, because SetOrientation notifies children: a delta set from such a
    // call is kept for the next step. Angles are added one by one without wrapping, so heading 350
    // plus 20 is stored as 370.
    m_rotationDelta.SetZero();
    SetOrientation(m_orientation + delta);
}

void VisObject3D_cl::SetLocalPosition(const VisVector_cl& position) {
    m_localPosition = VisVector_cl(position.x, position.y, position.z);
    PlaceFromLocal();
}

void VisObject3D_cl::SetLocalOrientation(const VisVector_cl& euler) {
    m_localOrientation = VisVector_cl(euler.x, euler.y, euler.z);
    PlaceFromLocal();
}

// Leaves the local values as they were given, so repeated parent moves add no rounding drift to
// them. With an unturned parent at (100, 0, 0) and local position (10, 0, 0) the object lands at
// (110, 0, 0); after the parent moves to (200, 0, 0) it lands at (210, 0, 0).
void VisObject3D_cl::PlaceFromLocal() {
    if (m_pParent) {
        const VisMatrix3x3_cl& parentRotation = m_pParent->GetRotationMatrix();
        m_position = m_pParent->GetPosition() + parentRotation * m_localPosition;
        m_rotation = parentRotation * VisMath_cl::EulerToMatrix(m_localOrientation);
        m_orientation = VisMath_cl::MatrixToEuler(m_rotation);
    } else {
        m_position = m_localPosition;
        m_orientation = m_localOrientation;
        m_rotation = VisMath_cl::EulerToMatrix(m_orientation);
    }
    NotifyChildrenAltered(VIS_MODSYSFLAG_PARENT_MOVED | VIS_MODSYSFLAG_PARENT_ROTATED);
}

// The inverse of PlaceFromLocal; m_position, m_rotation and m_pParent must be up to date before
// the call.
void VisObject3D_cl::UpdateLocalFromWorld() {
    if (!m_pParent) {
        m_localPosition = m_position;
        m_localOrientation = m_orientation;
        return;
    }
    // A rotation's inverse is its transpose.
    const VisMatrix3x3_cl inverse = m_pParent->GetRotationMatrix().GetTransposed();
    m_localPosition = inverse * (m_position - m_pParent->GetPosition());
    m_localOrientation = VisMath_cl::MatrixToEuler(inverse * m_rotation);
}

void VisObject3D_cl::NotifyChildrenAltered(int iFlags) {
    if (m_children.empty())
        return;
    // Handlers may link or unlink children, so the loop runs over a copy. The search in the live
    // list skips a child that has left meanwhile, comparing only the pointer, which may already be
    // dangling. This object must survive the handlers.
    const std::vector<VisObject3D_cl*> children = m_children;
    for (VisObject3D_cl* pChild : children)
        if (std::find(m_children.begin(), m_children.end(), pChild) != m_children.end())
            pChild->ModSysNotifyFunctionParentAltered(iFlags);
}

void VisObject3D_cl::NotifyChildrenParentDestroyed() {
    const std::vector<VisObject3D_cl*> children = m_children;
    for (VisObject3D_cl* pChild : children)
        if (std::find(m_children.begin(), m_children.end(), pChild) != m_children.end())
            pChild->ModSysNotifyFunctionParentDestroyed();
}

// Climbs from pObject to its root. The climb ends because ModSysConnect, the one place that sets a
// parent, refuses cycles.
bool VisObject3D_cl::IsSelfOrDescendant(const VisObject3D_cl* pObject) const {
    for (const VisObject3D_cl* pCurrent = pObject; pCurrent; pCurrent = pCurrent->m_pParent)
        if (pCurrent == this)
            return true;
    return false;
}

bool VisObject3D_cl::ModSysConnect(VisObject3D_cl* pParent) {
    if (!pParent) {
        ModSysDisConnect(false);
        return true;
    }
    // Checked before anything changes, so a refused call keeps the existing link. If A is the
    // parent of B, linking A under B fails here.
    if (IsSelfOrDescendant(pParent))
        return false;
    if (m_pParent == pParent)
        return true;
    if (m_pParent)
        ModSysDisConnect(false);
    m_pParent = pParent;
    pParent->m_children.push_back(this);
    UpdateLocalFromWorld();
    ModSysNotifyFunctionOnConnect();
    return true;
}

void VisObject3D_cl::ModSysDisConnect(bool bFreeWhenOrphan) {
    if (!m_pParent)
        return;
    UnlinkSilently();
    // Comes last, when GetParent() is already null; an override may free the object here, so no
    // member is touched afterwards.
    ModSysNotifyFunctionOnDisconnect(bFreeWhenOrphan);
}

void VisObject3D_cl::UnlinkSilently() {
    if (!m_pParent)
        return;
    auto& siblings = m_pParent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_pParent = nullptr;
    // With the parent cleared, this copies the world placement into the local values.
    UpdateLocalFromWorld();
}

VisObject3D_cl* VisObject3D_cl::GetChild(int iIndex) const {
    return iIndex >= 0 && iIndex < GetChildCount() ? m_children[static_cast<size_t>(iIndex)] : nullptr;
}

void VisObject3D_cl::ModSysNotifyFunctionParentAltered(int iFlags) {
    // Either flag needs the full placement, since a parent that only turns also swings the child's
    // position around it.
    if (iFlags & (VIS_MODSYSFLAG_PARENT_MOVED | VIS_MODSYSFLAG_PARENT_ROTATED))
        PlaceFromLocal();
}

void VisObject3D_cl::ModSysNotifyFunctionParentDestroyed() { ModSysDisConnect(false); }

void VisObject3D_cl::ModSysNotifyFunctionOnConnect() {}

void VisObject3D_cl::ModSysNotifyFunctionOnDisconnect(bool) {}
