#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/engineplugin/VPostProcessingHDRBloom.h>

// A post-processing effect: whether it runs, and its HDR-bloom post-processor when it has one.
class VPostProcessingEffect : public VRefCounter {
public:
    VPostProcessingEffect() = default;

    bool IsActivated() const { return m_bActivated; }
    void SetActivated(bool bActivated) { m_bActivated = bActivated; }

    // None when the effect has no bloom stage.
    VPostProcessingHDRBloom* GetHDRBloom() const { return m_spHDRBloom; }
    void SetHDRBloom(VPostProcessingHDRBloom* pHDRBloom) { m_spHDRBloom = pHDRBloom; }

private:
    bool m_bActivated = false;
    VSmartPtr<VPostProcessingHDRBloom> m_spHDRBloom;
};
