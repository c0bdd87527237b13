#pragma once

#include <platform/base/VType.h>

class VArchive;
struct VSerializationContext;

// The base of every class with a type record (see VType.h for the registration macros).
class VTypedObject {
public:
    VTypedObject() = default;
    virtual ~VTypedObject() = default;

    static VType* GetClassTypeId();
    virtual VType* GetTypeId() const;

    // True when the object's record is `type` or derives from it at any depth.
    bool IsOfType(const VType* type) const;

    // Writes or reads the object's own data; the same function does both (VArchive::IsSaving).
    virtual void Serialize(VArchive& ar);
    // Called once by the archive after a load completes, for each object read that wants it.
    virtual void OnDeserializationCallback(const VSerializationContext& context);
    virtual bool WantsDeserializationCallback(const VSerializationContext& context);
};
