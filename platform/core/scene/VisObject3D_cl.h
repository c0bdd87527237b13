#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <string>
#include <vector>

// Flags of ModSysNotifyFunctionParentAltered.
constexpr int VIS_MODSYSFLAG_PARENT_MOVED = 1;
constexpr int VIS_MODSYSFLAG_PARENT_ROTATED = 2;

// An object placed in the world: key, position, orientation and the module-system hierarchy.
//
// The orientation is kept both as an Euler vector (heading, pitch, roll) and as the rotation matrix of
// VisMath_cl::EulerToMatrix; setting either sets the other. A linked child also keeps its local
// position L and local orientation (matrix M) relative to its parent (position P, rotation R): its
// world placement is P + R*L and R*M. Placing a linked child updates L and M; moving or turning the
// parent sends each child ModSysNotifyFunctionParentAltered, whose default re-places the child.
class VisObject3D_cl : public VisTypedEngineObject_cl {
    V_DECLARE_DYNCREATE(VisObject3D_cl)

public:
    VisObject3D_cl();
    ~VisObject3D_cl() override;

    // Version, key, position, orientation, then the typed-object part, end marker. The hierarchy is
    // not archived here.
    void Serialize(VArchive& ar) override;

    // Tells OnObjectKeyChanged when the key differs from the one before.
    void SetObjectKey(const char* szKey);
    const char* GetObjectKey() const { return m_key.c_str(); }
    bool HasObjectKey(const char* szKey) const { return szKey && m_key == szKey; }

    void SetPosition(const VisVector_cl& position);
    void SetPosition(float x, float y, float z) { SetPosition(VisVector_cl(x, y, z)); }
    const VisVector_cl& GetPosition() const { return m_position; }
    void IncPosition(const VisVector_cl& delta) { SetPosition(m_position + delta); }
    // Euler angles in degrees: (heading, pitch, roll).
    void SetOrientation(const VisVector_cl& euler);
    void SetOrientation(float fHeading, float fPitch, float fRoll) {
        SetOrientation(VisVector_cl(fHeading, fPitch, fRoll));
    }
    const VisVector_cl& GetOrientation() const { return m_orientation; }
    void SetRotationMatrix(const VisMatrix3x3_cl& rotation);
    const VisMatrix3x3_cl& GetRotationMatrix() const { return m_rotation; }
    // The object's direction: the first column of the rotation matrix.
    VisVector_cl GetDirection() const { return m_rotation.GetColumn(0); }
    // Turns the object to look along the direction, with no roll: the frame VisMath_cl::MatrixLookAt builds.
    // A zero direction leaves the rotation as it was.
    void SetDirection(const VisVector_cl& direction);

    // A turn (heading, pitch, roll in degrees) added to the orientation by the next physics step of the frame,
    // whatever the object's physics state; calls of one frame accumulate.
    void SetRotationDelta(const VisVector_cl& delta) { m_rotationDelta += VisVector_cl(delta.x, delta.y, delta.z); }
    void SetRotationDelta(float fYaw, float fPitch, float fRoll) {
        SetRotationDelta(VisVector_cl(fYaw, fPitch, fRoll));
    }
    // The same pending delta under the name the game's movement code uses.
    void IncRotationDelta(float fYaw, float fPitch, float fRoll) { SetRotationDelta(fYaw, fPitch, fRoll); }
    const VisVector_cl& GetRotationDelta() const { return m_rotationDelta; }
    // For the physics step: turns the object by the pending delta and clears it.
    void ApplyRotationDelta();

    // Relative to the parent; the world placement when unlinked.
    const VisVector_cl& GetLocalPosition() const { return m_localPosition; }
    const VisVector_cl& GetLocalOrientation() const { return m_localOrientation; }
    // Sets the local placement and places the object from it (under a parent: P + R*L, R*M).
    void SetLocalPosition(const VisVector_cl& position);
    void SetLocalOrientation(const VisVector_cl& euler);

    // Links under the parent: the current world placement stays and becomes local values relative to
    // the parent, the object goes to the end of the parent's child list, then it gets
    // ModSysNotifyFunctionOnConnect. A linked object is unlinked first (free flag false). A null
    // parent unlinks. False for a parent that is the object itself or one of its descendants.
    bool ModSysConnect(VisObject3D_cl* pParent);
    // Unlinks from the parent, keeping the world placement, then sends
    // ModSysNotifyFunctionOnDisconnect(bFreeWhenOrphan). Nothing for an unlinked object.
    void ModSysDisConnect(bool bFreeWhenOrphan = false);
    // The same hierarchy under other names.
    bool AttachToParent(VisObject3D_cl* pParent) { return ModSysConnect(pParent); }
    void DetachFromParent() { ModSysDisConnect(false); }

    // Brings the object's visibility state up to date after a change of what makes it visible. The renderers
    // read an entity's visible bitmask each frame, so there is nothing to recompute in this layer.
    virtual void ReComputeVisibility() {}

    VisObject3D_cl* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // None for an index outside 0 .. GetChildCount() - 1.
    VisObject3D_cl* GetChild(int iIndex) const;

    // Notifications of the hierarchy.
    // The parent moved (bit 0) and/or turned (bit 1). Default: place the object at P + R*L, R*M.
    virtual void ModSysNotifyFunctionParentAltered(int iFlags);
    // The parent is being freed or destroyed. Default: unlink (free flag false), staying where it is.
    virtual void ModSysNotifyFunctionParentDestroyed();
    // The object was just linked under a parent. Empty by default.
    virtual void ModSysNotifyFunctionOnConnect();
    // The object was just unlinked; the flag asks it to free itself if it is now an orphan. Empty by default.
    virtual void ModSysNotifyFunctionOnDisconnect(bool bFreeWhenOrphan);

    // SetObjectKey gave the object another key (the new one is set). Empty by default.
    virtual void OnObjectKeyChanged(const char* szOldKey);

protected:
    // Every child gets ModSysNotifyFunctionParentDestroyed (the children of a snapshot, in order).
    void NotifyChildrenParentDestroyed();
    // Leaves the parent without any notification (for objects going away).
    void UnlinkSilently();

private:
    void PlaceFromLocal();
    void UpdateLocalFromWorld();
    void NotifyChildrenAltered(int iFlags);
    bool IsSelfOrDescendant(const VisObject3D_cl* pObject) const;

    std::string m_key;
    VisVector_cl m_position;
    VisVector_cl m_orientation;
    VisMatrix3x3_cl m_rotation;
    VisVector_cl m_rotationDelta{0.0f, 0.0f, 0.0f};
    VisVector_cl m_localPosition;
    VisVector_cl m_localOrientation;
    VisObject3D_cl* m_pParent = nullptr;
    std::vector<VisObject3D_cl*> m_children;
};
