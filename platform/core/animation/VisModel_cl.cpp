#include <platform/core/animation/VisModel_cl.h>

#include <platform/core/render/VisShaderSet_cl.h>

VisModel_cl::VisModel_cl(std::string filename) : m_filename(std::move(filename)) {}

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
