#pragma once

#include "Game/AI/Proximity/BinEntry.h"

#include <cstddef>
#include <vector>

namespace QL {

struct BinPage;

// A uniform 3D grid of bins, each an intrusive list of entries, plus one list for everything outside the grid.
// The bin heads live in pages of 8 x 8 x 8 heads behind a page table: a page is taken when an entry first
// enters it and goes back to a process-wide pool when the grid is destroyed, so grids created later reuse it and
// only the occupied part of the grid costs memory. Queries report what a dense array of heads would, in the same
// order.
class BinGrid {
public:
    // Receives each object found, its squared distance from the query centre and the caller's data.
    typedef void (*Callback)(void* object, float distanceSquared, void* userData);

    static constexpr int kPageEdge = 8;

    BinGrid();
    BinGrid(const BinGrid&) = delete;
    BinGrid& operator=(const BinGrid&) = delete;
    // Unlinks every entry and gives the pages back.
    ~BinGrid();

    // Origin is the minimum corner. Any earlier content is cleared first.
    void Create(const float origin[3], const float size[3], const int divisions[3]);

    // The list for a point: the outside list for a point outside the grid or with a non-finite component.
    // Takes the bin's page when allocate is set; otherwise none for a bin whose page was never taken.
    BinEntry** BinFor(const float point[3], bool allocate = true);
    // Stores the point in the entry and relinks it at the front of the point's list when that list changes.
    void Move(BinEntry& entry, const float point[3]);
    // Calls back every entry closer than the radius (strictly).
    void ForEachNear(const float centre[3], float radius, Callback callback, void* userData) const;
    // The closest object within the radius other than the excluded one; none when there is no such object.
    void* FindNearest(const float point[3], float radius, const void* excluded) const;
    // Every bin in index order, then the outside list, with a squared distance of 0.
    void ForEach(Callback callback, void* userData) const;
    // Unlinks every entry.
    void Clear();

    const float* GetOrigin() const { return m_origin; }
    const float* GetSize() const { return m_size; }
    const int* GetDivisions() const { return m_divisions; }

    // Pages ever allocated by the process, and the bytes of pages and live page tables.
    static int GetAllocatedPageCount();
    static std::size_t GetAllocatedBytes();

private:
    BinEntry** HeadAt(int ix, int iy, int iz, bool allocate);
    BinEntry* const* FindHead(int ix, int iy, int iz) const;
    const BinPage* PageAt(int px, int py, int pz) const;
    void ReleasePages();
    static void SearchList(const BinEntry* first, const float centre[3], float radiusSquared, Callback callback,
                           void* userData);

    float m_origin[3] = {0.0f, 0.0f, 0.0f};
    float m_size[3] = {0.0f, 0.0f, 0.0f};
    int m_divisions[3] = {0, 0, 0};
    int m_pages[3] = {0, 0, 0};
    std::vector<BinPage*> m_pageTable;
    BinEntry* m_pOutside = nullptr;
};

} // namespace QL
