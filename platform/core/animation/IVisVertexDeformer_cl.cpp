/*
 * Ties membership in a stack to the deformer's lifetime, entering it on construction and leaving
 * it on destruction.
 */
#include <platform/core/animation/IVisVertexDeformer_cl.h>

#include <platform/core/animation/VisVertexDeformerStack_cl.h>

IVisVertexDeformer_cl::IVisVertexDeformer_cl(VisVertexDeformerStack_cl* pStack) {
    if (pStack)
        pStack->AddDeformer(this);
}

IVisVertexDeformer_cl::~IVisVertexDeformer_cl() {
    if (m_pStack)
        m_pStack->RemoveDeformer(this);
}
