#pragma once

#include "game/entities/BaseEntity.h"

#include <string>

class IVisAnimResultGenerator_cl;
class VArchive;

namespace QL {

// The entity of one part of a character model, created by the model manager, which names the part right
// after creating it. It neither thinks nor sorts itself, and it leaves its character when it goes.
class SkinnedEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(SkinnedEntity)
    V_DECLARE_VARTABLE(SkinnedEntity)

public:
    SkinnedEntity() = default;
    ~SkinnedEntity() override = default;

    void SetPartName(const std::string& name) { m_partName = name; }
    const std::string& GetPartName() const { return m_partName; }

    // The engine's, then thinking and pre-thinking off and primary sorting key 0.
    void InitFunction() override;
    // The engine's, then DetachFromParent.
    void DeInitFunction() override;

    // Plays the generator's pose: without an animation configuration a skeletal one is made for the model first
    // (nothing happens when the model has no skeleton).
    void SetAnimationInput(IVisAnimResultGenerator_cl* generator);

private:
    std::string m_partName;
};

// An object reference of class SkinnedEntity or derived; another class reads as none (and fails the archive).
VArchive& operator>>(VArchive& ar, SkinnedEntity*& entity);

} // namespace QL
