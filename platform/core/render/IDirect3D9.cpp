/*
 * Answers a multisampling query by comparing the requested sample count with the null renderer's
 * maximum.
 */
#include <platform/core/render/IDirect3D9.h>

#include <platform/core/render/VisNullRenderer_cl.h>

HRESULT IDirect3D9::CheckDeviceMultiSampleType(unsigned int uiAdapter, D3DDEVTYPE deviceType, D3DFORMAT surfaceFormat,
                                               bool /*bWindowed*/, D3DMULTISAMPLE_TYPE multiSampleType,
                                               unsigned long* pQualityLevels) const {
    // Cleared before any check, so each failing return leaves 0 levels.
    if (pQualityLevels)
        *pQualityLevels = 0;
    if (uiAdapter != D3DADAPTER_DEFAULT || deviceType != D3DDEVTYPE_HAL || surfaceFormat != D3DFMT_A16B16G16R16F)
        return D3DERR_INVALIDCALL;
    // The enum's value is itself the sample count. With a maximum of 4, a request for 4 succeeds
    // with one quality level and 8 gives D3DERR_NOTAVAILABLE.
    const int iSamples = static_cast<int>(multiSampleType);
    if (iSamples < 0)
        return D3DERR_INVALIDCALL;
    // Windowed and fullscreen targets have the same capability on our renderers.
    if (iSamples <= VisNullRenderer_cl::GetInstance().GetMaxSampleCount()) {
        if (pQualityLevels)
            *pQualityLevels = 1;
        return D3D_OK;
    }
    return D3DERR_NOTAVAILABLE;
}
