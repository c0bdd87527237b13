#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>

#include <vector>

class IVisVertexDeformer_cl;

// The deformers of one animation configuration, run in the order they were added. The stack refers to its
// deformers without owning them; when it goes, the deformers still in it are left without a stack.
class VisVertexDeformerStack_cl : public VRefCounter {
public:
    VisVertexDeformerStack_cl() = default;
    ~VisVertexDeformerStack_cl() override;
    VisVertexDeformerStack_cl(const VisVertexDeformerStack_cl&) = delete;
    VisVertexDeformerStack_cl& operator=(const VisVertexDeformerStack_cl&) = delete;

    // A deformer in another stack leaves it first; one already here stays where it is.
    void AddDeformer(IVisVertexDeformer_cl* pDeformer);
    void RemoveDeformer(IVisVertexDeformer_cl* pDeformer);
    int GetDeformerCount() const { return static_cast<int>(m_deformers.size()); }
    IVisVertexDeformer_cl* GetDeformer(int iIndex) const;

    // Runs every active deformer on the arrays; true when one ran and all that ran succeeded. A deformer removed
    // while the stack runs is not called afterwards.
    bool RunDeformers(VisVector_cl* pPositions, VisVector_cl* pNormals, int iVertexCount);

private:
    std::vector<IVisVertexDeformer_cl*> m_deformers;
};
