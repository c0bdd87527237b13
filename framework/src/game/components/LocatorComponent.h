#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisVector_cl.h>

class VArchive;
class VisTypedEngineObject_cl;

namespace QL {

// Makes its owner a locator: Relocate (entity) places the entity at the owner's position plus an offset in the
// owner's axes, with the owner's rotation.
class LocatorComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(LocatorComponent)

public:
    static constexpr char kArchiveVersion = 1;

    LocatorComponent();
    ~LocatorComponent() override;

    // The component base, char version 1, end marker.
    void Serialize(VArchive& ar) override;
    // "offset" (vector) when present.
    void SetupFromBlueprint(const Blueprint& properties) override;
    // The owner's string attribute Location, empty, unless it has one.
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    // Places the target, fires ResetCamera on it alone and Moved on it and its descendants, then copies the
    // owner's Location to it.
    void OnRelocate(VisTypedEngineObject_cl* target);

    const VisVector_cl& GetOffset() const { return m_offset; }

private:
    VisVector_cl m_offset{0.0f, 0.0f, 0.0f};
};

} // namespace QL
