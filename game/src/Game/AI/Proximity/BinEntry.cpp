/*
 * Links and unlinks an entry in a doubly linked bin list without walking it, using the address of
 * the list head.
 */
#include "Game/AI/Proximity/BinEntry.h"

namespace QL {

// The entry must be in no list, since its old neighbours are not updated here.
void BinEntry::LinkInto(BinEntry** head) {
    m_pPrev = nullptr;
    m_pNext = *head;
    if (m_pNext)
        m_pNext->m_pPrev = this;
    *head = this;
    m_ppHead = head;
}

void BinEntry::Unlink() {
    if (m_ppHead) {
        if (*m_ppHead == this)
            *m_ppHead = m_pNext;
        if (m_pPrev)
            m_pPrev->m_pNext = m_pNext;
        if (m_pNext)
            m_pNext->m_pPrev = m_pPrev;
    }
    m_pPrev = nullptr;
    m_pNext = nullptr;
    m_ppHead = nullptr;
}

} // namespace QL
