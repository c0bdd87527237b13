/*
 * Defines the virtual destructor that lets managers be deleted through the base.
 */
#include <platform/core/scene/VResourceManager.h>

VResourceManager::~VResourceManager() = default;
