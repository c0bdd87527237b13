#pragma once

// Engine profiling: the debug render flags (which debug overlays a renderer draws).
class VisProfiling_cl {
public:
    VisProfiling_cl() = default;
    VisProfiling_cl(const VisProfiling_cl&) = delete;
    VisProfiling_cl& operator=(const VisProfiling_cl&) = delete;

    void SetDebugRenderFlags(unsigned int iFlags) { m_iDebugRenderFlags = iFlags; }
    unsigned int GetDebugRenderFlags() const { return m_iDebugRenderFlags; }

private:
    unsigned int m_iDebugRenderFlags = 0;
};

namespace Vision {
VisProfiling_cl& GetProfiling();
extern VisProfiling_cl& Profiling;
} // namespace Vision
