#pragma once

#include <vector>

class IDirect3D9;

// One display mode of an adapter, in the engine's record layout.
struct VVideoMode {
    int m_iXRes = 0;
    int m_iYRes = 0;
    int m_iRefreshRate = 0;
    int m_iBPP = 0;
};

// The video back-end's adapter queries. In a window the modes are SDL's display modes; headless they are a fixed
// list (or a test's own), and the multisample capability is the null renderer's.
class VVideo {
public:
    // Fills at most iCapacity records with the adapter's modes of that colour depth and returns their count.
    static int EnumAdapterModes(int iAdapter, int iBPP, VVideoMode* pModes, int iCapacity);
    static int GetDefaultBPP() { return 32; }
    // The one device-capability object of the process.
    static IDirect3D9* GetD3DInstance();

    // The headless mode list; an empty list restores the default one.
    static void SetHeadlessModes(const std::vector<VVideoMode>& modes);
    static std::vector<VVideoMode> GetDefaultHeadlessModes();
};
