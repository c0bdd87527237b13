/*
 * Fills a fixed table of physics materials lazily: the first successful request for a slot creates
 * the material in the global scene, and later requests read the stored index.
 */
#include "Game/States/PhysicsMaterialManager.h"

#include <platform/physics/NxMaterial.h>
#include <platform/physics/NxScene.h>

namespace QL {

int PhysicsMaterialManager::GetMaterial(int slot, float restitution, float staticFriction, float dynamicFriction) {
    if (slot < 0 || slot >= kSlotCount)
        return -1;
    Slot& entry = m_slots[slot];
    // Without a scene, an unfilled slot returns its -1 and stays unfilled, so a later call can
    // still create the material.
    if (entry.m_materialIndex >= 0 || !gScene)
        return entry.m_materialIndex;
    NxMaterialDesc desc;
    desc.restitution = restitution;
    desc.staticFriction = staticFriction;
    desc.dynamicFriction = dynamicFriction;
    desc.staticFrictionV = 0.0f;
    desc.dynamicFrictionV = 0.0f;
    desc.dirOfAnisotropy = VisVector_cl(1.0f, 0.0f, 0.0f);
    desc.flags = 0;
    entry.m_materialIndex = gScene->createMaterial(desc);
    entry.m_restitution = restitution;
    entry.m_staticFriction = staticFriction;
    entry.m_dynamicFriction = dynamicFriction;
    return entry.m_materialIndex;
}

const PhysicsMaterialManager::Slot* PhysicsMaterialManager::GetSlot(int slot) const {
    return slot >= 0 && slot < kSlotCount ? &m_slots[slot] : nullptr;
}

} // namespace QL
