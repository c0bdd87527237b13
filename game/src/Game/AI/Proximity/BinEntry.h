#pragma once

namespace QL {

// One object's link in a bin list of a BinGrid, with the position it was last moved to.
struct BinEntry {
    BinEntry* m_pPrev = nullptr;
    BinEntry* m_pNext = nullptr;
    // The list head the entry is linked into; none while unlinked.
    BinEntry** m_ppHead = nullptr;
    void* m_pObject = nullptr;
    float m_position[3] = {0.0f, 0.0f, 0.0f};

    // Becomes the first entry of the list.
    void LinkInto(BinEntry** head);
    void Unlink();
    bool IsLinked() const { return m_ppHead != nullptr; }
};

} // namespace QL
