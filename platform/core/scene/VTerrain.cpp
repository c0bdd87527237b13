/*
 * Records which sectors of a fixed grid are loaded, with one flag per sector, stored row by row.
 */
#include <platform/core/scene/VTerrain.h>

#include <algorithm>

// The counts are clamped before m_loaded is sized from them, which relies on their being declared
// ahead of it.
VTerrain::VTerrain(int iSectorCountX, int iSectorCountY)
    : m_iCountX(std::max(0, iSectorCountX)), m_iCountY(std::max(0, iSectorCountY)),
      m_loaded(static_cast<size_t>(m_iCountX) * static_cast<size_t>(m_iCountY), false) {}

void VTerrain::EnsureSectorRangeLoaded(int iX1, int iY1, int iX2, int iY2) {
    // An empty grid has no valid index, and std::clamp needs an upper bound not below the lower
    // one.
    if (m_iCountX == 0 || m_iCountY == 0)
        return;
    // Replaced before the clamping below, which would turn -1 into 0.
    if (iX2 == -1)
        iX2 = m_iCountX - 1;
    if (iY2 == -1)
        iY2 = m_iCountY - 1;
    iX1 = std::clamp(iX1, 0, m_iCountX - 1);
    iY1 = std::clamp(iY1, 0, m_iCountY - 1);
    iX2 = std::clamp(iX2, 0, m_iCountX - 1);
    iY2 = std::clamp(iY2, 0, m_iCountY - 1);
    for (int y = iY1; y <= iY2; ++y)
        for (int x = iX1; x <= iX2; ++x)
            m_loaded[static_cast<size_t>(y) * static_cast<size_t>(m_iCountX) + static_cast<size_t>(x)] = true;
}

bool VTerrain::IsSectorLoaded(int iX, int iY) const {
    if (iX < 0 || iY < 0 || iX >= m_iCountX || iY >= m_iCountY)
        return false;
    // In a grid 4 sectors wide, sector (1, 2) has index 2 * 4 + 1 = 9.
    return m_loaded[static_cast<size_t>(iY) * static_cast<size_t>(m_iCountX) + static_cast<size_t>(iX)];
}
