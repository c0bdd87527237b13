/*
 * Checks that the global terrain manager is one shared, empty instance and that a terrain loads
 * exactly the sectors inside an index range.
 */
#include <platform/core/scene/VTerrain.h>
#include <platform/core/scene/VTerrainManager.h>

#include <gtest/gtest.h>

namespace {

TEST(VTerrainManagerTest, AHallHasNoTerrain) {
    VTerrainManager& manager = VTerrainManager::GlobalManager();
    EXPECT_EQ(&manager, &VTerrainManager::GlobalManager());
    EXPECT_EQ(manager.GetResourceCount(), 0);
    EXPECT_EQ(manager.GetResourceByIndex(0), nullptr);
    EXPECT_EQ(manager.GetResourceByIndex(-1), nullptr);
}

TEST(VTerrainTest, ARangeLoadsItsSectorsAndMinusOneReachesTheLastOne) {
    struct Case {
        int x1, y1, x2, y2;
        int loaded; // of the 3 x 2 grid
    };
    // Both ends of a range are inclusive, and -1 as an end means the last index: {1, 1, -1, -1}
    // covers x 1 to 2 and y 1, so two sectors. {-5, -5, 9, 9} is cut to the grid, and {2, 0, 0, 1}
    // runs backwards in x and loads nothing.
    const Case cases[] = {{0, 0, -1, -1, 6}, {1, 0, 1, 0, 1}, {1, 1, -1, -1, 2}, {-5, -5, 9, 9, 6}, {2, 0, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2);
        VTerrain terrain(3, 2);
        terrain.EnsureSectorRangeLoaded(c.x1, c.y1, c.x2, c.y2);
        int loaded = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                loaded += terrain.IsSectorLoaded(x, y) ? 1 : 0;
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_FALSE(terrain.IsSectorLoaded(3, 0));
    }
    // A negative sector count ends up as zero.
    VTerrain empty(0, -1);
    empty.EnsureSectorRangeLoaded(0, 0, -1, -1);
    EXPECT_EQ(empty.GetSectorCountY(), 0);
    EXPECT_FALSE(empty.IsSectorLoaded(0, 0));
}

} // namespace
