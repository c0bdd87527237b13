#pragma once

#include <platform/core/animation/IVisVertexDeformer_cl.h>
#include <platform/physics/NxCloth.h>

#include <cstdint>
#include <vector>

class VisModel_cl;

namespace QL {

class TL_ClothComponent;

// Puts a goal net's simulated cloth onto its model: model vertex i < P is cloth particle i, and every later vertex
// (a seam duplicate) takes the particle of its first twin, the first other vertex at exactly its position. The
// cloth writes its particles into this deformer's receive buffer after every physics step.
class ClothNetDeformer : public IVisVertexDeformer_cl {
public:
    static constexpr int kRecordBytes = 32;
    static constexpr int kNormalOffset = 12;

    // Adds itself to the stack, builds the twin map of the model's vertices and hands the cloth its receive buffers.
    ClothNetDeformer(VisVertexDeformerStack_cl* stack, TL_ClothComponent* owner, int modelVertexCount,
                     int particleCount, const VisModel_cl& model, NxCloth& cloth);
    ~ClothNetDeformer() override;

    bool IsActive() const override { return true; }
    // Runs the owner's net check, then copies the particles; allocates nothing.
    bool UpdateDeformer(VisVector_cl* positions, VisVector_cl* normals, int vertexCount) override;

    const std::vector<std::vector<int>>& GetTwinMap() const { return m_twins; }
    unsigned int GetVertexCountReceived() const { return m_receivedVertices; }
    unsigned int GetIndexCountReceived() const { return m_receivedIndices; }

private:
    void CopyParticle(int particle, VisVector_cl& position, VisVector_cl& normal) const;

    TL_ClothComponent* m_owner;
    int m_modelVertexCount;
    int m_particleCount;
    std::vector<uint8_t> m_receiveBuffer;
    std::vector<uint32_t> m_indexBuffer;
    unsigned int m_receivedVertices = 0;
    unsigned int m_receivedIndices = 0;
    std::vector<std::vector<int>> m_twins;
};

} // namespace QL
