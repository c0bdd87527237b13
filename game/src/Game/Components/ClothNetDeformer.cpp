/*
 * Drives a model's vertices from a cloth simulation. The constructor groups vertices that share a
 * position and registers two member buffers with the cloth, and UpdateDeformer copies the received
 * records into the vertex arrays. The cloth is given raw pointers into those buffers and counters,
 * so they must keep their size and address while it writes to them.
 */
#include "Game/Components/ClothNetDeformer.h"

#include "Game/Components/TL_ClothComponent.h"

#include <platform/core/animation/VisModel_cl.h>

#include <algorithm>
#include <cstring>

namespace QL {

ClothNetDeformer::ClothNetDeformer(VisVertexDeformerStack_cl* stack, TL_ClothComponent* owner, int modelVertexCount,
                                   int particleCount, const VisModel_cl& model, NxCloth& cloth)
    : IVisVertexDeformer_cl(stack), m_owner(owner), m_modelVertexCount(std::max(0, modelVertexCount)),
      m_particleCount(std::max(0, particleCount)) {
    const std::vector<VisVector_cl>& positions = model.GetMeshData().m_positions;
    const int count = std::min(m_modelVertexCount, static_cast<int>(positions.size()));
    // There is one list per model vertex, even for those beyond the mesh's positions, so
    // UpdateDeformer can index it without a further check.
    m_twins.resize(static_cast<size_t>(m_modelVertexCount));
    // The test is for exact equality, and s runs upwards, so a list is sorted. Vertices 0, 5 and 9
    // on one point give vertex 5 the list {0, 9}.
    for (int r = 0; r < count; ++r)
        for (int s = 0; s < count; ++s)
            if (r != s && positions[size_t(r)].x == positions[size_t(s)].x &&
                positions[size_t(r)].y == positions[size_t(s)].y && positions[size_t(r)].z == positions[size_t(s)].z)
                m_twins[size_t(r)].push_back(s);

    const int triangles = cloth.getNumberOfTriangles();
    m_receiveBuffer.assign(size_t(m_particleCount) * kRecordBytes, 0);
    m_indexBuffer.assign(size_t(3 * triangles), 0);
    NxMeshData data;
    data.verticesPosBegin = m_receiveBuffer.data();
    // Position and normal share one record: bytes 0 to 11 hold the position, 12 to 23 the normal.
    data.verticesNormalBegin = m_receiveBuffer.data() + kNormalOffset;
    data.verticesPosByteStride = data.verticesNormalByteStride = kRecordBytes;
    data.maxVertices = static_cast<unsigned int>(m_particleCount);
    data.numVerticesPtr = &m_receivedVertices;
    data.indicesBegin = m_indexBuffer.data();
    data.indicesByteStride = sizeof(uint32_t);
    data.maxIndices = static_cast<unsigned int>(m_indexBuffer.size());
    data.numIndicesPtr = &m_receivedIndices;
    cloth.setMeshData(data);
}

ClothNetDeformer::~ClothNetDeformer() = default;

void ClothNetDeformer::CopyParticle(int particle, VisVector_cl& position, VisVector_cl& normal) const {
    // The buffer is raw bytes, so the floats are copied out with memcpy instead of being read
    // through a cast pointer.
    float values[6];
    std::memcpy(values, m_receiveBuffer.data() + size_t(particle) * kRecordBytes, sizeof(float) * 3);
    std::memcpy(values + 3, m_receiveBuffer.data() + size_t(particle) * kRecordBytes + kNormalOffset,
                sizeof(float) * 3);
    position.x = values[0];
    position.y = values[1];
    position.z = values[2];
    normal.x = values[3];
    normal.y = values[4];
    normal.z = values[5];
}

bool ClothNetDeformer::UpdateDeformer(VisVector_cl* positions, VisVector_cl* normals, int vertexCount) {
    m_owner->CheckBallInNet();
    const int vertices = std::min(vertexCount, m_modelVertexCount);
    // With 120 vertices passed in, 110 in the model and 100 particles, 0 to 99 are copied
    // directly, 100 to 109 go through their twins and 110 to 119 stay untouched.
    const int particles = std::min(vertices, m_particleCount);
    for (int i = 0; i < particles; ++i)
        CopyParticle(i, positions[i], normals[i]);
    // A seam vertex without a twin among the particles keeps its own (pre-filled) position and normal.
    for (int i = particles; i < vertices; ++i) {
        const std::vector<int>& twins = m_twins[size_t(i)];
        // The first twin has the lowest index, so if it is no particle, none of the later ones is.
        if (!twins.empty() && twins.front() < m_particleCount)
            CopyParticle(twins.front(), positions[i], normals[i]);
    }
    return true;
}

} // namespace QL
