/*
 * Defines the one clock value shared by managed resources, initially zero.
 */
#include <platform/base/VManagedResource.h>

float VManagedResource::g_fGlobalTime = 0.0f;
