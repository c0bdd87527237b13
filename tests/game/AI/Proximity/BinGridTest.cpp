/*
 * Checks which bin a point falls into, what a radius query reports and in which order, and how
 * moves change the lists. The fixture owns one grid of 65 x 8 x 65 unit bins, where x or z of 0
 * lies in bin 100, and the entries linked into it. Place moves an entry, and Near returns object
 * numbers, one higher than the entry index. The last test does without the fixture, as it needs
 * several grids in succession.
 */
#include "Game/AI/Proximity/BinGrid.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace QL;
using testing::ElementsAre;

namespace {

// The proximity grid's extent: -6500..6500 on x and z, -800..800 on y, 200 bins each.
class BinGridTest : public testing::Test {
protected:
    void SetUp() override {
        const float origin[3] = {-6500.0f, -800.0f, -6500.0f};
        const float size[3] = {13000.0f, 1600.0f, 13000.0f};
        const int divisions[3] = {200, 200, 200};
        m_grid.Create(origin, size, divisions);
    }
    // Members die in reverse order of declaration, so the entries go before the grid. Unlinking
    // them here happens while both still exist.
    void TearDown() override {
        for (BinEntry& entry : m_entries)
            entry.Unlink();
    }

    // Entries with the objects 1, 2, 3, ...
    BinEntry& Entry(int index) {
        // Never shrinks. Up to index 15 the storage stays in place; a higher index would
        // reallocate the vector while lists refer to its entries.
        m_entries.resize(std::max<size_t>(m_entries.size(), index + 1));
        m_entries[index].m_pObject = reinterpret_cast<void*>(static_cast<intptr_t>(index + 1));
        return m_entries[index];
    }
    void Place(int index, float x, float y, float z) {
        const float p[3] = {x, y, z};
        m_grid.Move(Entry(index), p);
    }
    BinEntry** Bin(float x, float y, float z) {
        const float p[3] = {x, y, z};
        return m_grid.BinFor(p);
    }
    // The objects found, as numbers, with their squared distances.
    std::vector<int> Near(float x, float y, float z, float r) {
        const float c[3] = {x, y, z};
        m_found.clear();
        m_distances.clear();
        struct Out {
            std::vector<int>* found;
            std::vector<float>* distances;
        } out = {&m_found, &m_distances};
        m_grid.ForEachNear(
            c, r,
            [](void* object, float d2, void* data) {
                Out& o = *static_cast<Out*>(data);
                o.found->push_back(static_cast<int>(reinterpret_cast<intptr_t>(object)));
                o.distances->push_back(d2);
            },
            &out);
        return m_found;
    }
    // 1e9 lies far beyond the upper x face, so this yields the list for outside points, to be
    // compared by address.
    BinEntry** Outside() {
        const float p[3] = {1e9f, 0.0f, 0.0f};
        return m_grid.BinFor(p);
    }

    BinGrid m_grid;
    std::vector<BinEntry> m_entries = std::vector<BinEntry>(16);
    std::vector<int> m_found;
    std::vector<float> m_distances;
};

TEST_F(BinGridTest, UpperFacesAreOutsideAndLowerFacesInside) {
    BinEntry** outside = Outside();
    struct Case {
        float x, y, z;
        bool isOutside;
    };
    // NaN and infinity must land outside too. -6500.1 is just 0.0015 bins below the face;
    // converting that to an integer without a range check would give bin 0.
    const Case cases[] = {
        {6500.0f, 0, 0, true},  {-6500.0f, 0, 0, false}, {0, 800.0f, 0, true},
        {0, -800.0f, 0, false}, {0, 0, 6500.0f, true},   {-6500.1f, 0, 0, true},
        {NAN, 0, 0, true},      {0, INFINITY, 0, true},  {6499.9995f, 799.99994f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        EXPECT_EQ(Bin(c.x, c.y, c.z) == outside, c.isOutside);
    }
    // The first bin, and the last bin for points whose index computes as the division count in float.
    EXPECT_EQ(Bin(-6500.0f, -800.0f, -6500.0f), Bin(-6436.0f, -792.5f, -6436.0f));
    // Floats near 13000 are about 0.001 apart, so 6499.9995 + 6500 rounds to 13000, and 13000 / 65
    // gives index 200 where 199 is the last.
    EXPECT_EQ(Bin(6499.9995f, 799.99994f, 6499.9995f), Bin(6436.0f, 792.5f, 6436.0f));
    EXPECT_NE(Bin(6436.0f, 792.5f, 6436.0f), Bin(6434.0f, 792.5f, 6436.0f));
}

TEST_F(BinGridTest, QueriesAreStrictAndReportTheOwnObject) {
    Place(0, 0, 0, 0);
    Place(1, 10, 0, 0);
    EXPECT_THAT(Near(0, 0, 0, 10.0f), ElementsAre(1));
    EXPECT_THAT(m_distances, ElementsAre(0.0f));
    EXPECT_THAT(Near(0, 0, 0, 10.001f), testing::UnorderedElementsAre(1, 2));
    EXPECT_TRUE(Near(0, 0, 0, NAN).empty());
    EXPECT_TRUE(Near(NAN, 0, 0, 100.0f).empty());
}

TEST_F(BinGridTest, ClippedQueriesSearchTheOutsideListFirst) {
    Place(0, 6100, 0, 0);  // bin x 193
    Place(1, 7200, 0, 0);  // outside
    Place(2, 5400, 0, 0);  // bin x 183: out of the query's x range
    Place(3, -6499, 0, 0); // bin x 0
    // The query covers x from 6000 to 8000, bins 192 and up. Object 2 is 200 away and object 1, in
    // bin 193, is 900 away.
    EXPECT_THAT(Near(7000, 0, 0, 1000.0f), ElementsAre(2, 1));
    // Wholly outside: only the outside list.
    EXPECT_THAT(Near(9000, 0, 0, 2000.0f), ElementsAre(2));
    // A poke of less than one bin below the lower face is not clipped: the outside list is not searched.
    Place(4, -6510, 0, 0);
    // The lower edge is -6520, a third of a bin below the face, so object 5 goes unseen at a
    // distance of 30. With radius 100 the edge is -6580, 1.2 bins below, and the outside list is
    // searched.
    EXPECT_THAT(Near(-6480, 0, 0, 40.0f), ElementsAre(4));
    EXPECT_THAT(Near(-6480, 0, 0, 100.0f), ElementsAre(5, 4));
}

TEST_F(BinGridTest, TheQueryVisitsXThenYThenZAndEachListFromItsFront) {
    Place(0, 100, 0, 100); // x bin 101
    Place(1, 0, 0, 100);   // x bin 100, z bin 101
    Place(2, 0, 0, 0);     // x bin 100, z bin 100
    Place(3, 10, 0, 10);   // same bin as 2, in front of it
    // Objects 4 and 3 share x and z bin 100, the later arrival first. Object 2 follows in z bin
    // 101, and object 1 comes last because its x bin is 101.
    EXPECT_THAT(Near(50, 0, 50, 200.0f), ElementsAre(4, 3, 2, 1));
}

TEST_F(BinGridTest, MovingWithinABinKeepsTheOrderAndToAnotherBinPutsTheEntryInFront) {
    Place(0, 1, 0, 1);
    Place(1, 2, 0, 2);
    Place(2, 100, 0, 1);
    EXPECT_THAT(Near(0, 0, 0, 500.0f), ElementsAre(2, 1, 3));
    // Still bin 100 on x and z, so the list is untouched while the stored position changes.
    Place(0, 3, 0, 3);
    EXPECT_THAT(Near(0, 0, 0, 500.0f), ElementsAre(2, 1, 3));
    EXPECT_EQ(Entry(0).m_position[0], 3.0f);
    Place(2, 4, 0, 4);
    EXPECT_THAT(Near(0, 0, 0, 500.0f), ElementsAre(3, 2, 1));
}

TEST_F(BinGridTest, FindNearestSkipsTheExcludedObject) {
    Place(0, 0, 0, 0);
    Place(1, 5, 0, 0);
    Place(2, 8, 0, 0);
    const float c[3] = {0, 0, 0};
    EXPECT_EQ(m_grid.FindNearest(c, 100.0f, nullptr), Entry(0).m_pObject);
    EXPECT_EQ(m_grid.FindNearest(c, 100.0f, Entry(0).m_pObject), Entry(1).m_pObject);
    EXPECT_EQ(m_grid.FindNearest(c, 1.0f, Entry(0).m_pObject), nullptr);
}

TEST_F(BinGridTest, ForEachVisitsBinsInIndexOrderThenTheOutsideListAndClearUnlinksEverything) {
    Place(0, 1e6f, 0, 0);
    Place(1, 100, 0, 0);
    Place(2, -100, 0, 0);
    Place(3, -100, 0, 100);
    std::vector<int> visited;
    m_grid.ForEach(
        [](void* object, float d2, void* data) {
            // ForEach has no centre to measure from, so it passes 0 as the squared distance.
            EXPECT_EQ(d2, 0.0f);
            static_cast<std::vector<int>*>(data)->push_back(static_cast<int>(reinterpret_cast<intptr_t>(object)));
        },
        &visited);
    EXPECT_THAT(visited, ElementsAre(3, 4, 2, 1));
    m_grid.Clear();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Entry(i).IsLinked());
    EXPECT_TRUE(Near(0, 0, 0, 1e7f).empty());
}

TEST(BinGridPagesTest, PagesAreTakenOnFirstEntryAndReusedByLaterGrids) {
    const float origin[3] = {-6500.0f, -800.0f, -6500.0f};
    const float size[3] = {13000.0f, 1600.0f, 13000.0f};
    const int divisions[3] = {200, 200, 200};
    BinEntry entry;
    const float far[3] = {-6000.0f, 700.0f, 6000.0f};
    // Both points fall into bin 7, 187, 192, so the second move needs no other page.
    const float near[3] = {-6001.0f, 700.0f, 6001.0f};
    {
        BinGrid grid;
        grid.Create(origin, size, divisions);
        grid.Move(entry, far);
    }
    EXPECT_FALSE(entry.IsLinked());
    // The count is shared by the grids, so the baseline is taken after the first one has come and
    // gone; only growth beyond it matters.
    const int pages = BinGrid::GetAllocatedPageCount();
    for (int cycle = 0; cycle < 5; ++cycle) {
        BinGrid grid;
        grid.Create(origin, size, divisions);
        grid.Move(entry, far);
        grid.Move(entry, near);
        EXPECT_TRUE(entry.IsLinked());
    }
    EXPECT_EQ(BinGrid::GetAllocatedPageCount(), pages);
    EXPECT_FALSE(entry.IsLinked());
}

} // namespace
