/*
 * Answers display-mode queries for adapter 0, using the modes the active render backend reports
 * and falling back to a process-wide headless list that tests can replace. It also hands out one
 * shared device-capability object.
 */
#include <platform/core/render/VVideo.h>

#include <platform/core/render/IDirect3D9.h>
#include <platform/core/render/IVisRenderBackend_cl.h>

#include <algorithm>

namespace {
std::vector<VVideoMode>& HeadlessModes() {
    // Never deleted, so the list remains usable while other statics are being destroyed.
    static std::vector<VVideoMode>* pModes = new std::vector<VVideoMode>(VVideo::GetDefaultHeadlessModes());
    return *pModes;
}
} // namespace

std::vector<VVideoMode> VVideo::GetDefaultHeadlessModes() {
    return {{640, 480, 60, 32},  {800, 600, 60, 32},   {1024, 768, 60, 32}, {1024, 768, 75, 32},
            {1280, 720, 60, 32}, {1280, 1024, 60, 32}, {1920, 1080, 60, 32}};
}

void VVideo::SetHeadlessModes(const std::vector<VVideoMode>& modes) {
    HeadlessModes() = modes.empty() ? GetDefaultHeadlessModes() : modes;
}

int VVideo::EnumAdapterModes(int iAdapter, int iBPP, VVideoMode* pModes, int iCapacity) {
    if (iAdapter != 0 || !pModes || iCapacity <= 0)
        return 0;
    std::vector<VVideoMode> windowModes;
    const bool bWindow = IVisRenderBackend_cl::GetActive().GetDisplayModes(windowModes) && !windowModes.empty();
    int iCount = 0;
    for (const VVideoMode& mode : bWindow ? windowModes : HeadlessModes()) {
        if (iCount >= iCapacity)
            break;
        // Filtered modes use no capacity. With iBPP 16 the default list, all 32 bit, yields 0
        // records.
        if (mode.m_iBPP != iBPP)
            continue;
        pModes[iCount++] = mode;
    }
    return iCount;
}

IDirect3D9* VVideo::GetD3DInstance() {
    static IDirect3D9* pInstance = new IDirect3D9();
    return pInstance;
}
