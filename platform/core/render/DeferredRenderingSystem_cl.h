#pragma once

// A deferred rendering system, as the renderer would run one (VisRenderer_cl::GetDeferredRenderingSystem).
// This platform never builds one; callers that set its field of view find none.
class DeferredRenderingSystem_cl {
public:
    // Horizontal and vertical degrees; 0 derives the vertical one from the aspect ratio.
    void SetFOV(float fFovX, float fFovY) {
        m_fFovX = fFovX;
        m_fFovY = fFovY;
    }
    float GetFOVX() const { return m_fFovX; }
    float GetFOVY() const { return m_fFovY; }

private:
    float m_fFovX = 90.0f;
    float m_fFovY = 0.0f;
};
