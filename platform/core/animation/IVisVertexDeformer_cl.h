#pragma once

#include <platform/core/math/VisVector_cl.h>

class VisVertexDeformerStack_cl;

// A vertex deformer: once per frame, after the physics step, the engine hands every active deformer of an entity's
// stack the destination arrays of the model's vertex count, pre-filled with the model's own positions and normals
// (model space), and draws what they hold afterwards (FORMATS.md, "Vertex deformers"). The deformer belongs to its
// creator; the stack only refers to it.
class IVisVertexDeformer_cl {
public:
    // Adds itself to the stack, when one is given.
    explicit IVisVertexDeformer_cl(VisVertexDeformerStack_cl* pStack);
    // Takes itself out of its stack.
    virtual ~IVisVertexDeformer_cl();
    IVisVertexDeformer_cl(const IVisVertexDeformer_cl&) = delete;
    IVisVertexDeformer_cl& operator=(const IVisVertexDeformer_cl&) = delete;

    virtual bool IsActive() const = 0;
    // True on success; a failed update leaves the frame's drawing at the model's own vertices.
    virtual bool UpdateDeformer(VisVector_cl* pPositions, VisVector_cl* pNormals, int iVertexCount) = 0;

    // None once removed or once the stack is gone.
    VisVertexDeformerStack_cl* GetStack() const { return m_pStack; }

private:
    friend class VisVertexDeformerStack_cl;
    VisVertexDeformerStack_cl* m_pStack = nullptr;
};
