/*
 * Provides the single manager, built on first use, and tracks whether it is set up; taking it down
 * also drops its effect.
 */
#include <platform/engineplugin/VPostProcessingManager.h>

VPostProcessingManager& VPostProcessingManager::GlobalManager() {
    static VPostProcessingManager manager;
    return manager;
}

void VPostProcessingManager::OneTimeInit() { m_bInitialized = true; }

void VPostProcessingManager::OneTimeDeInit() {
    m_spEffect = nullptr;
    m_bInitialized = false;
}
