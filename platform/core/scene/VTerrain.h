#pragma once

#include <vector>

// A terrain of sectors in a grid, each loaded on demand. The halls of the game have none; the class is what the
// game calls before it places characters on a terrain.
class VTerrain {
public:
    // A grid of that many sectors along x and y (none for a count that is not positive), none loaded.
    VTerrain(int iSectorCountX, int iSectorCountY);

    int GetSectorCountX() const { return m_iCountX; }
    int GetSectorCountY() const { return m_iCountY; }
    // Loads the sectors from (x1, y1) to (x2, y2), both included; −1 for x2 or y2 is the last sector of the row or
    // column. Indices outside the grid are clamped to it.
    void EnsureSectorRangeLoaded(int iX1, int iY1, int iX2, int iY2);
    // False outside the grid.
    bool IsSectorLoaded(int iX, int iY) const;

private:
    int m_iCountX;
    int m_iCountY;
    std::vector<bool> m_loaded;
};
