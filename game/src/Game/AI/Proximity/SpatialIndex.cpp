/*
 * Turns a centre and a size into the minimum corner the grid wants, and counts entries by visiting
 * them.
 */
#include "Game/AI/Proximity/SpatialIndex.h"

#include <cmath>

namespace QL {

SpatialIndex::SpatialIndex(const SteerVector& centre, const SteerVector& size, float divisionsX, float divisionsY,
                           float divisionsZ) {
    // A centre of 0 and a size of 13000 give -6500.
    const SteerVector origin = centre - size * 0.5f;
    const float originArray[3] = {origin.x, origin.y, origin.z};
    const float sizeArray[3] = {size.x, size.y, size.z};
    const int divisions[3] = {static_cast<int>(std::lround(divisionsX)), static_cast<int>(std::lround(divisionsY)),
                              static_cast<int>(std::lround(divisionsZ))};
    m_grid.Create(originArray, sizeArray, divisions);
}

SpatialIndex::~SpatialIndex() = default;

int SpatialIndex::CountAll() const {
    int count = 0;
    // A lambda without captures converts to the plain callback pointer, so the count travels
    // through the user data.
    m_grid.ForEach([](void*, float, void* data) { ++*static_cast<int*>(data); }, &count);
    return count;
}

} // namespace QL
