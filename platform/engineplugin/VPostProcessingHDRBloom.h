#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VisRenderContext_cl.h>

// The HDR-bloom post-processor of an effect. The scene is drawn into its own render context, which the
// post-processor then blooms onto the screen.
class VPostProcessingHDRBloom : public VRefCounter {
public:
    VPostProcessingHDRBloom();

    VisRenderContext_cl* GetMainRenderContext() const { return m_spRenderContext; }

private:
    VSmartPtr<VisRenderContext_cl> m_spRenderContext;
};
