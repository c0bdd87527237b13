/*
 * Keeps a static object's placement, collision shapes and sub-mesh instances consistent with each
 * other. SetOrientation derives the matrix that GetBoundingBox later hands to each shape, and
 * SetMesh rebuilds the sub-mesh list from the model. The index getters return pointers into the
 * vectors, so these hold only until the vector in question changes.
 */
#include <platform/core/scene/VisStaticMeshInstance_cl.h>

#include <platform/core/math/VisMath_cl.h>

#include <algorithm>

void VisStaticMeshInstance_cl::SetOrientation(const VisVector_cl& euler) {
    // The angles and the matrix are stored side by side and must change together, since the
    // bounding box uses only the matrix.
    m_orientation = euler;
    m_rotation = VisMath_cl::EulerToMatrix(euler);
}

VisStaticCollisionShape_cl* VisStaticMeshInstance_cl::GetCollisionShape(int iIndex) {
    return iIndex >= 0 && iIndex < GetCollisionShapeCount() ? &m_shapes[static_cast<size_t>(iIndex)] : nullptr;
}

const VisStaticCollisionShape_cl* VisStaticMeshInstance_cl::GetCollisionShape(int iIndex) const {
    return iIndex >= 0 && iIndex < GetCollisionShapeCount() ? &m_shapes[static_cast<size_t>(iIndex)] : nullptr;
}

VisBoundingBox_cl VisStaticMeshInstance_cl::GetBoundingBox() const {
    VisBoundingBox_cl box;
    for (const VisStaticCollisionShape_cl& shape : m_shapes) {
        const VisBoundingBox_cl shapeBox = shape.GetWorldBoundingBox(m_position, m_rotation);
        if (!shapeBox.IsValid())
            continue;
        // The first valid box is copied whole; merging it into the still invalid start box would
        // mix in bounds that mean nothing.
        if (!box.IsValid()) {
            box = shapeBox;
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            box.m_vMin[i] = std::min(box.m_vMin[i], shapeBox.m_vMin[i]);
            box.m_vMax[i] = std::max(box.m_vMax[i], shapeBox.m_vMax[i]);
        }
    }
    // Callers therefore get a valid box even from an object without shapes.
    if (!box.IsValid())
        box.Set(m_position, m_position);
    return box;
}

void VisStaticMeshInstance_cl::SetMesh(VisModel_cl* pModel) {
    m_spMesh = pModel;
    // Sub-mesh pointers obtained earlier become invalid here, and visibilities set on the old
    // instances are lost, even if the same model is set again.
    m_submeshes.clear();
    if (!pModel)
        return;
    const size_t count = pModel->GetMeshData().m_submeshes.size();
    for (size_t i = 0; i < count; ++i) {
        VisStaticSubmeshInstance_cl instance;
        // The instance's place in the list equals its sub-mesh index in the model.
        instance.m_iSubmesh = static_cast<int>(i);
        m_submeshes.push_back(instance);
    }
}

VisStaticSubmeshInstance_cl* VisStaticMeshInstance_cl::GetSubmeshInstance(int iIndex) {
    return iIndex >= 0 && iIndex < static_cast<int>(m_submeshes.size()) ? &m_submeshes[static_cast<size_t>(iIndex)]
                                                                        : nullptr;
}
