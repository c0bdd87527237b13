#pragma once

#include <cstdint>

// The constants of the one device-capability question the game asks.
enum D3DDEVTYPE { D3DDEVTYPE_HAL = 1 };
enum D3DFORMAT { D3DFMT_A16B16G16R16F = 113 };
enum D3DMULTISAMPLE_TYPE {
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_4_SAMPLES = 4,
    D3DMULTISAMPLE_8_SAMPLES = 8,
};
using HRESULT = int32_t;
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr unsigned int D3DADAPTER_DEFAULT = 0;

// A small stand-in for the Direct3D 9 object: it answers whether the active renderer can multisample an
// RGBA 16-bit float colour target with a number of samples.
class IDirect3D9 {
public:
    // D3D_OK when the renderer's largest sample count for the format reaches the type's; D3DERR_NOTAVAILABLE
    // otherwise; D3DERR_INVALIDCALL for another adapter, device type or format. The quality-level output
    // may be null.
    HRESULT CheckDeviceMultiSampleType(unsigned int uiAdapter, D3DDEVTYPE deviceType, D3DFORMAT surfaceFormat,
                                       bool bWindowed, D3DMULTISAMPLE_TYPE multiSampleType,
                                       unsigned long* pQualityLevels) const;
};
