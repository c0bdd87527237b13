/*
 * Keeps the cone's direction at unit length and defines the global detail.
 */
#include <platform/engineplugin/VolumetricCone_cl.h>

int VolumetricCone_cl::g_globalDetail = 2;

void VolumetricCone_cl::SetDirection(const VisVector_cl& direction) {
    if (direction.IsZero())
        return;
    m_direction = direction;
    m_direction.Normalize();
}
