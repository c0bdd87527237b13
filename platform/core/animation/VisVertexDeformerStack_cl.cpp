/*
 * Keeps an ordered list of deformers and runs the active ones over shared vertex arrays, each
 * seeing what the earlier ones wrote. List and back pointer change together, so a deformer is in
 * at most one stack.
 */
#include <platform/core/animation/VisVertexDeformerStack_cl.h>

#include <platform/core/animation/IVisVertexDeformer_cl.h>

#include <algorithm>

VisVertexDeformerStack_cl::~VisVertexDeformerStack_cl() {
    // The deformers can outlive the stack and must not keep a pointer to it.
    for (IVisVertexDeformer_cl* pDeformer : m_deformers)
        pDeformer->m_pStack = nullptr;
}

void VisVertexDeformerStack_cl::AddDeformer(IVisVertexDeformer_cl* pDeformer) {
    if (!pDeformer || pDeformer->m_pStack == this)
        return;
    if (pDeformer->m_pStack)
        pDeformer->m_pStack->RemoveDeformer(pDeformer);
    m_deformers.push_back(pDeformer);
    pDeformer->m_pStack = this;
}

void VisVertexDeformerStack_cl::RemoveDeformer(IVisVertexDeformer_cl* pDeformer) {
    const auto it = std::find(m_deformers.begin(), m_deformers.end(), pDeformer);
    if (it == m_deformers.end())
        return;
    m_deformers.erase(it);
    pDeformer->m_pStack = nullptr;
}

IVisVertexDeformer_cl* VisVertexDeformerStack_cl::GetDeformer(int iIndex) const {
    return iIndex >= 0 && iIndex < GetDeformerCount() ? m_deformers[static_cast<size_t>(iIndex)] : nullptr;
}

bool VisVertexDeformerStack_cl::RunDeformers(VisVector_cl* pPositions, VisVector_cl* pNormals, int iVertexCount) {
    // Deformers run game code, which may take a deformer out of the stack.
    const std::vector<IVisVertexDeformer_cl*> deformers = m_deformers;
    bool bRan = false, bSucceeded = true;
    for (IVisVertexDeformer_cl* pDeformer : deformers) {
        // Looks in the live list before touching the deformer, since one removed during the run
        // may already be destroyed.
        if (std::find(m_deformers.begin(), m_deformers.end(), pDeformer) == m_deformers.end() || !pDeformer->IsActive())
            continue;
        bRan = true;
        // The call stands before the &&, so a failure does not stop later deformers from running.
        bSucceeded = pDeformer->UpdateDeformer(pPositions, pNormals, iVertexCount) && bSucceeded;
    }
    return bRan && bSucceeded;
}
