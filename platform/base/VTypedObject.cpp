/*
 * Supplies the root type record, which has no base and no creation function, so the walk in
 * IsDerivedFrom ends here, and default hooks that store nothing and ask for no callback.
 */
#include <platform/base/VTypedObject.h>

#include <platform/base/VModule.h>

VType* VTypedObject::GetClassTypeId() {
    static VType s_type("VTypedObject", nullptr, nullptr, &g_vBaseModule);
    return &s_type;
}

VType* VTypedObject::GetTypeId() const { return GetClassTypeId(); }

static VTypeRegistration s_vTypeRegistration_VTypedObject(VTypedObject::GetClassTypeId());

bool VTypedObject::IsOfType(const VType* type) const { return GetTypeId()->IsDerivedFrom(type); }

void VTypedObject::Serialize(VArchive&) {}

void VTypedObject::OnDeserializationCallback(const VSerializationContext&) {}

bool VTypedObject::WantsDeserializationCallback(const VSerializationContext&) { return false; }
