#pragma once

#include "game/support/SingletonGuard.h"

namespace QL {

// Creates the physics scene's materials on demand, one per slot, and keeps their indices: slot 1 the floor, 2 the
// walls, 3 the goals, 4 the ball, 5 the body parts. The indices belong to the plug-in's scene: destroy the manager
// when the scene goes.
class PhysicsMaterialManager : public Singleton<PhysicsMaterialManager> {
    friend class Singleton<PhysicsMaterialManager>;

public:
    static constexpr int kSlotCount = 6;

    struct Slot {
        // -1 until the material is created.
        int m_materialIndex = -1;
        float m_restitution = -1.0f;
        float m_staticFriction = -1.0f;
        float m_dynamicFriction = -1.0f;
    };

    // The slot's material index. The first call for a slot creates the material with these coefficients (no
    // anisotropy, no flags, the default combine modes, no spring); later calls return it whatever they pass. -1
    // for a slot outside 0 .. 5 and while there is no scene.
    int GetMaterial(int slot, float restitution, float staticFriction, float dynamicFriction);

    // None outside 0 .. 5.
    const Slot* GetSlot(int slot) const;

private:
    PhysicsMaterialManager() = default;
    ~PhysicsMaterialManager() = default;

    Slot m_slots[kSlotCount];
};

} // namespace QL
