#pragma once

#include <platform/core/scene/VisBaseEntity_cl.h>

class VArchive;

namespace QL {

// The plain base of the game's own entity classes. A loaded entity initialises like a created one, and an
// entity that only needs the engine's placement does not keep thinking.
class BaseEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(BaseEntity)
    V_DECLARE_VARTABLE(BaseEntity)

public:
    BaseEntity() = default;
    ~BaseEntity() override = default;

    // The engine's callback, then InitFunction.
    void OnDeserializationCallback(const VSerializationContext& context) override;
    bool WantsDeserializationCallback(const VSerializationContext& context) override;

    // Each switches its own engine call off the first time it runs.
    void ThinkFunction() override;
    void PreThinkFunction() override;

    // Unlinked with the free flag: an entity left without a parent frees itself.
    void ModSysNotifyFunctionOnDisconnect(bool bFreeWhenOrphan) override;
};

// An object reference of class BaseEntity or derived; another class reads as none (and fails the archive).
VArchive& operator>>(VArchive& ar, BaseEntity*& entity);

} // namespace QL
