/*
 * Holds the loaded mesh and derives other views of it: surfaces, a shader set and 16-bit triangle
 * indices. Surfaces are rebuilt with each new mesh and follow its materials, while the shader set
 * is made on first request and sized by the sub-meshes, so the two counts can differ.
 */
#include <platform/core/animation/VisModel_cl.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/render/VisShaderSet_cl.h>

#include <algorithm>

VisModel_cl::VisModel_cl(std::string filename) : m_filename(std::move(filename)) {}

// Defined here because the header only forward-declares VisShaderSet_cl, and releasing
// m_spShaderSet needs the full type.
VisModel_cl::~VisModel_cl() = default;

VisShaderSet_cl* VisModel_cl::GetShaderSet() const {
    if (!m_spShaderSet)
        m_spShaderSet = new VisShaderSet_cl();
    // Follows the mesh, which may be set after the first call.
    m_spShaderSet->SetSurfaceCount(static_cast<int>(m_mesh.m_submeshes.size()));
    return m_spShaderSet;
}

void VisModel_cl::SetBoundingBoxes(const VisBoundingBox_cl& box, const VisBoundingBox_cl& collisionBox) {
    m_boundingBox = box;
    m_collisionBox = collisionBox;
}

void VisModel_cl::CopyModelVertices(std::vector<VisVector_cl>& positions) const { positions = m_mesh.m_positions; }

void VisModel_cl::CopyModelTriangleIndices(std::vector<uint16_t>& indices) const {
    indices.clear();
    // 65536 vertices still fit, as the highest index is then 65535.
    constexpr size_t kMaxVertices = 65536;
    if (m_mesh.m_positions.size() > kMaxVertices) {
        Vision::GetEngineLog().AddLine(m_filename + ": " + std::to_string(m_mesh.m_positions.size()) +
                                       " vertices do not fit 16-bit triangle indices; no triangles copied");
        return;
    }
    indices.reserve(m_mesh.m_indices.size() / 3 * 3);
    for (const VisMeshData_cl::Submesh& submesh : m_mesh.m_submeshes) {
        // Both limits round down to whole triangles: a sub-mesh with first index 6 and count 8
        // ends at 12, and a range running past the index array is cut at its last full triangle.
        const size_t end = std::min<size_t>(size_t(submesh.m_uiFirstIndex) + submesh.m_uiIndexCount / 3 * 3,
                                            m_mesh.m_indices.size() / 3 * 3);
        for (size_t i = submesh.m_uiFirstIndex; i + 3 <= end; i += 3) {
            const uint32_t* corner = &m_mesh.m_indices[i];
            // An index beyond 16 bits names no vertex here; keeping the triangle would truncate it onto another.
            if (corner[0] > 0xFFFF || corner[1] > 0xFFFF || corner[2] > 0xFFFF)
                continue;
            for (int k = 0; k < 3; ++k)
                indices.push_back(static_cast<uint16_t>(corner[k]));
        }
    }
}

void VisModel_cl::SetMeshData(VisMeshData_cl mesh) {
    m_mesh = std::move(mesh);
    // Drops the model's references to the old surfaces, so a surface index always matches the
    // material index of the current mesh.
    m_surfaces.clear();
    for (const VisMeshData_cl::Material& material : m_mesh.m_materials)
        m_surfaces.push_back(new VisSurface_cl(material.m_name, material.m_baseColorTexture));
}

VisSurface_cl* VisModel_cl::GetSurface(int iIndex) const {
    return iIndex >= 0 && iIndex < GetSurfaceCount() ? m_surfaces[static_cast<size_t>(iIndex)].GetPtr() : nullptr;
}

// An absent or null name gives index -1, which GetSurface turns into null.
VisSurface_cl* VisModel_cl::GetSurfaceByName(const char* szName) const { return GetSurface(GetSurfaceIndex(szName)); }

int VisModel_cl::GetSurfaceIndex(const char* szName) const {
    if (!szName)
        return -1;
    // With duplicate names the first material wins; later ones can be reached by index only.
    for (size_t i = 0; i < m_surfaces.size(); ++i)
        if (m_surfaces[i]->GetName() == std::string(szName))
            return static_cast<int>(i);
    return -1;
}
