#include <platform/core/animation/VisModel_cl.h>

void VisModel_cl::SetBoundingBoxes(const VisBoundingBox_cl& box, const VisBoundingBox_cl& collisionBox) {
    m_boundingBox = box;
    m_collisionBox = collisionBox;
}
