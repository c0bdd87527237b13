/*
 * Sorts entries by position into the bins of a box so that a search near a point visits only the
 * bins in reach. A bin is a linked list head, and heads are stored in cubic pages taken from a
 * shared pool when a bin is first needed. Positions outside the box, or not finite, go to one
 * extra list, m_pOutside. Create sets up the box, Move files an entry, and the searches compare
 * the positions stored by Move. The grid links entries but does not own them.
 */
#include "Game/AI/Proximity/BinGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace QL {

// The initialiser makes every head null, so a new page is a block of empty bins.
struct BinPage {
    BinEntry* m_heads[BinGrid::kPageEdge * BinGrid::kPageEdge * BinGrid::kPageEdge] = {};
};

namespace {

// Pages no grid uses; freed at exit.
struct PagePool {
    PagePool() = default;
    // The pool owns the free pages; a copy would delete them a second time.
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;
    ~PagePool() {
        for (BinPage* page : m_free)
            delete page;
    }
    std::vector<BinPage*> m_free;
    // Counts pages ever created. It does not drop when a page returns to the pool.
    int m_allocated = 0;
    std::size_t m_tableBytes = 0;
};

PagePool& Pool() {
    static PagePool pool;
    return pool;
}

// A reused page is not wiped here; its heads are null because Clear runs before ReleasePages hands
// pages back.
BinPage* TakePage() {
    PagePool& pool = Pool();
    if (!pool.m_free.empty()) {
        BinPage* page = pool.m_free.back();
        pool.m_free.pop_back();
        return page;
    }
    ++pool.m_allocated;
    return new BinPage();
}

int PageIndex(int i) { return i / BinGrid::kPageEdge; }

int InPage(int i) { return i % BinGrid::kPageEdge; }

// With a page edge of 4, bin (5, 2, 7) lies in page (1, 0, 1), at head (1 * 4 + 2) * 4 + 3 = 27.
int HeadIndex(int ix, int iy, int iz) {
    return (InPage(ix) * BinGrid::kPageEdge + InPage(iy)) * BinGrid::kPageEdge + InPage(iz);
}

bool IsFinite(const float p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

} // namespace

BinGrid::BinGrid() = default;

BinGrid::~BinGrid() {
    Clear();
    ReleasePages();
}

// Entries filed earlier are unlinked, not carried over, so they need a new Move. A division count
// of zero or less on any axis leaves the page table empty, and everything then goes to the outside
// list.
void BinGrid::Create(const float origin[3], const float size[3], const int divisions[3]) {
    Clear();
    ReleasePages();
    for (int a = 0; a < 3; ++a) {
        m_origin[a] = origin[a];
        m_size[a] = size[a];
        m_divisions[a] = std::max(divisions[a], 0);
        // Rounds up so that a partly used page is counted: 10 divisions with an edge of 4 need 3
        // pages.
        m_pages[a] = (m_divisions[a] + kPageEdge - 1) / kPageEdge;
    }
    m_pageTable.assign(static_cast<std::size_t>(m_pages[0]) * m_pages[1] * m_pages[2], nullptr);
    Pool().m_tableBytes += m_pageTable.size() * sizeof(BinPage*);
}

void BinGrid::ReleasePages() {
    PagePool& pool = Pool();
    for (BinPage* page : m_pageTable)
        if (page)
            pool.m_free.push_back(page);
    // Must come before the table is cleared, as it needs the old size.
    pool.m_tableBytes -= m_pageTable.size() * sizeof(BinPage*);
    m_pageTable.clear();
    m_pageTable.shrink_to_fit();
}

const BinPage* BinGrid::PageAt(int px, int py, int pz) const {
    return m_pageTable[(static_cast<std::size_t>(px) * m_pages[1] + py) * m_pages[2] + pz];
}

BinEntry** BinGrid::HeadAt(int ix, int iy, int iz, bool allocate) {
    // A reference into the table, so that a page taken below is stored there.
    BinPage*& page = m_pageTable[(static_cast<std::size_t>(PageIndex(ix)) * m_pages[1] + PageIndex(iy)) * m_pages[2] +
                                 PageIndex(iz)];
    if (!page) {
        if (!allocate)
            return nullptr;
        page = TakePage();
    }
    return &page->m_heads[HeadIndex(ix, iy, iz)];
}

BinEntry* const* BinGrid::FindHead(int ix, int iy, int iz) const {
    const BinPage* page = PageAt(PageIndex(ix), PageIndex(iy), PageIndex(iz));
    return page ? &page->m_heads[HeadIndex(ix, iy, iz)] : nullptr;
}

BinEntry** BinGrid::BinFor(const float p[3], bool allocate) {
    // NaN would pass the range test below, since its comparisons are false, so it has to be caught
    // first.
    if (!IsFinite(p) || m_pageTable.empty())
        return &m_pOutside;
    // The box is half open: with origin 0 and size 100, 0 is inside and 100 is outside.
    for (int a = 0; a < 3; ++a)
        if (p[a] < m_origin[a] || p[a] >= m_origin[a] + m_size[a])
            return &m_pOutside;
    int index[3];
    for (int a = 0; a < 3; ++a) {
        // A point just below an upper face can compute the division count itself in float.
        const int i = static_cast<int>((p[a] - m_origin[a]) / m_size[a] * static_cast<float>(m_divisions[a]));
        index[a] = std::min(std::max(i, 0), m_divisions[a] - 1);
    }
    return HeadAt(index[0], index[1], index[2], allocate);
}

void BinGrid::Move(BinEntry& entry, const float p[3]) {
    BinEntry** head = BinFor(p);
    // Stored even if the bin stays the same, because the searches measure from this position.
    for (int a = 0; a < 3; ++a)
        entry.m_position[a] = p[a];
    if (head != entry.m_ppHead) {
        entry.Unlink();
        entry.LinkInto(head);
    }
}

// The comparison is strict, so an entry exactly at the radius is left out. The next link is read
// after the callback, so the callback must not unlink or move the entry it is given.
void BinGrid::SearchList(const BinEntry* first, const float c[3], float radiusSquared, Callback callback,
                         void* userData) {
    for (const BinEntry* entry = first; entry; entry = entry->m_pNext) {
        const float dx = c[0] - entry->m_position[0];
        const float dy = c[1] - entry->m_position[1];
        const float dz = c[2] - entry->m_position[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (d2 < radiusSquared)
            callback(entry->m_pObject, d2, userData);
    }
}

void BinGrid::ForEachNear(const float c[3], float r, Callback callback, void* userData) const {
    if (!callback || !IsFinite(c) || !std::isfinite(r))
        return;
    const float r2 = r * r;
    for (int a = 0; a < 3; ++a) {
        // If the search range misses the box on one axis, no bin can hold a match and only the
        // outside list is left.
        if (m_origin[a] > c[a] + r || m_origin[a] + m_size[a] <= c[a] - r) {
            SearchList(m_pOutside, c, r2, callback, userData);
            return;
        }
    }
    int low[3], high[3];
    bool clipped = false;
    for (int a = 0; a < 3; ++a) {
        const float divisions = static_cast<float>(m_divisions[a]);
        const float fLow = ((c[a] - r) - m_origin[a]) / m_size[a] * divisions;
        const float fHigh = ((c[a] + r) - m_origin[a]) / m_size[a] * divisions;
        // Clamped in float first so that the conversion stays in range; -1 and divisions still count as clipped.
        low[a] = static_cast<int>(std::min(std::max(fLow, -1.0f), divisions));
        high[a] = static_cast<int>(std::min(std::max(fHigh, -1.0f), divisions));
        if (low[a] < 0) {
            low[a] = 0;
            clipped = true;
        }
        if (high[a] >= m_divisions[a]) {
            high[a] = m_divisions[a] - 1;
            clipped = true;
        }
    }
    // Outside entries can be in reach only if the range sticks out of the box. Those with a
    // non-finite position fail the distance test.
    if (clipped || m_pageTable.empty())
        SearchList(m_pOutside, c, r2, callback, userData);
    if (m_pageTable.empty())
        return;
    for (int ix = low[0]; ix <= high[0]; ++ix)
        for (int iy = low[1]; iy <= high[1]; ++iy)
            for (int iz = low[2]; iz <= high[2];) {
                const BinEntry* const* head = FindHead(ix, iy, iz);
                if (!head) {
                    // Skips the rest of a page that does not exist: with an edge of 4, iz = 5
                    // jumps to 8.
                    iz = (PageIndex(iz) + 1) * kPageEdge;
                    continue;
                }
                SearchList(*head, c, r2, callback, userData);
                ++iz;
            }
}

// Returns null if nothing but the excluded object is in range. On equal distances the first one
// visited wins.
void* BinGrid::FindNearest(const float point[3], float radius, const void* excluded) const {
    struct Nearest {
        const void* excluded;
        void* object;
        float distanceSquared;
    } nearest = {excluded, nullptr, FLT_MAX};
    ForEachNear(
        point, radius,
        [](void* object, float d2, void* data) {
            Nearest& n = *static_cast<Nearest*>(data);
            if (object != n.excluded && d2 < n.distanceSquared) {
                n.object = object;
                n.distanceSquared = d2;
            }
        },
        &nearest);
    return nearest.object;
}

// Passes 0 as the distance. As in SearchList, the callback must not unlink the entry in hand.
void BinGrid::ForEach(Callback callback, void* userData) const {
    if (!callback)
        return;
    const auto visit = [callback, userData](const BinEntry* first) {
        for (const BinEntry* entry = first; entry; entry = entry->m_pNext)
            callback(entry->m_pObject, 0.0f, userData);
    };
    for (int ix = 0; ix < m_divisions[0]; ++ix)
        for (int py = 0; py < m_pages[1]; ++py) {
            // Checks the row of pages along z once, so an empty row is skipped without running
            // through its bins.
            bool any = false;
            for (int pz = 0; pz < m_pages[2] && !any; ++pz)
                any = PageAt(PageIndex(ix), py, pz) != nullptr;
            if (!any)
                continue;
            const int yEnd = std::min((py + 1) * kPageEdge, m_divisions[1]);
            for (int iy = py * kPageEdge; iy < yEnd; ++iy)
                for (int pz = 0; pz < m_pages[2]; ++pz) {
                    const BinPage* page = PageAt(PageIndex(ix), py, pz);
                    if (!page)
                        continue;
                    const int zEnd = std::min((pz + 1) * kPageEdge, m_divisions[2]);
                    for (int iz = pz * kPageEdge; iz < zEnd; ++iz)
                        visit(page->m_heads[HeadIndex(ix, iy, iz)]);
                }
        }
    visit(m_pOutside);
}

void BinGrid::Clear() {
    const auto unlinkAll = [](BinEntry*& head) {
        // Unlink moves the head on to the next entry, which is what ends this loop.
        while (head)
            head->Unlink();
    };
    for (BinPage* page : m_pageTable)
        if (page)
            for (BinEntry*& head : page->m_heads)
                unlinkAll(head);
    unlinkAll(m_pOutside);
}

int BinGrid::GetAllocatedPageCount() { return Pool().m_allocated; }

// Covers all grids together, and includes pages waiting in the pool.
std::size_t BinGrid::GetAllocatedBytes() {
    const PagePool& pool = Pool();
    return static_cast<std::size_t>(pool.m_allocated) * sizeof(BinPage) + pool.m_tableBytes;
}

} // namespace QL
