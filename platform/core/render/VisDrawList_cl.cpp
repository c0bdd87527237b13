/*
 * Empties a frame's draw list or merges another one into it.
 */
#include <platform/core/render/VisDrawList_cl.h>

#include <iterator>

void VisDrawList_cl::Clear() {
    m_items2D.clear();
    m_items3D.clear();
}

void VisDrawList_cl::Append(VisDrawList_cl&& other) {
    m_items2D.insert(m_items2D.end(), std::make_move_iterator(other.m_items2D.begin()),
                     std::make_move_iterator(other.m_items2D.end()));
    m_items3D.insert(m_items3D.end(), std::make_move_iterator(other.m_items3D.begin()),
                     std::make_move_iterator(other.m_items3D.end()));
    // Moving the elements leaves emptied items behind in the other list, so it still has to be
    // cleared.
    other.Clear();
}
