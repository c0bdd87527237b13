#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/scene/VisStaticCollisionShape_cl.h>

#include <cstdint>
#include <string>
#include <vector>

// One sub-mesh of a static object's model as the object draws it: the renderers skip it while its visibility is 0.
struct VisStaticSubmeshInstance_cl {
    int m_iSubmesh = 0;
    float m_fVisibility = 1.0f;

    void SetVisibility(float fVisibility) { m_fVisibility = fVisibility; }
    float GetVisibility() const { return m_fVisibility; }
};

// A static object of the loaded scene: key, unique id, model, placement and its collision shapes in
// document order (the first shape is the one the game set-up configures). Vision::World owns it until
// the world is emptied.
class VisStaticMeshInstance_cl {
public:
    VisStaticMeshInstance_cl() = default;
    VisStaticMeshInstance_cl(const VisStaticMeshInstance_cl&) = delete;
    VisStaticMeshInstance_cl& operator=(const VisStaticMeshInstance_cl&) = delete;

    void SetObjectKey(const char* szKey) { m_key = szKey ? szKey : ""; }
    const char* GetObjectKey() const { return m_key.c_str(); }
    // 0 means none.
    void SetUniqueID(uint64_t uiID) { m_uiUniqueID = uiID; }
    uint64_t GetUniqueID() const { return m_uiUniqueID; }
    void SetModelFileName(const char* szFileName) { m_modelFileName = szFileName ? szFileName : ""; }
    const char* GetModelFileName() const { return m_modelFileName.c_str(); }

    // The model the object draws (loaded from its model attribute); one sub-mesh instance per sub-mesh of the
    // model, each visible, none without a model.
    void SetMesh(VisModel_cl* pModel);
    VisModel_cl* GetMesh() const { return m_spMesh; }
    int GetSubmeshInstanceCount() const { return static_cast<int>(m_submeshes.size()); }
    // None for an index outside 0 .. count - 1.
    VisStaticSubmeshInstance_cl* GetSubmeshInstance(int iIndex);

    void SetPosition(const VisVector_cl& position) { m_position = position; }
    const VisVector_cl& GetPosition() const { return m_position; }
    // Euler angles in degrees (heading, pitch, roll); sets the rotation matrix too.
    void SetOrientation(const VisVector_cl& euler);
    const VisVector_cl& GetOrientation() const { return m_orientation; }
    const VisMatrix3x3_cl& GetRotationMatrix() const { return m_rotation; }

    // Before the object joins the world: the physics back-end keeps pointers to the shapes.
    void AddCollisionShape(const VisStaticCollisionShape_cl& shape) { m_shapes.push_back(shape); }
    int GetCollisionShapeCount() const { return static_cast<int>(m_shapes.size()); }
    // None for an index outside 0 .. GetCollisionShapeCount() - 1.
    VisStaticCollisionShape_cl* GetCollisionShape(int iIndex);
    const VisStaticCollisionShape_cl* GetCollisionShape(int iIndex) const;

    // The world-space union of the shapes' boxes; a point box at the position when no shape has an
    // extent of its own (no shapes, or mesh shapes only).
    VisBoundingBox_cl GetBoundingBox() const;

private:
    std::string m_key;
    uint64_t m_uiUniqueID = 0;
    std::string m_modelFileName;
    VisVector_cl m_position;
    VisVector_cl m_orientation;
    VisMatrix3x3_cl m_rotation;
    std::vector<VisStaticCollisionShape_cl> m_shapes;
    VSmartPtr<VisModel_cl> m_spMesh;
    std::vector<VisStaticSubmeshInstance_cl> m_submeshes;
};
