/*
 * Walks and instantiates type records, and ties a record's presence in the type manager to the
 * lifetime of a registration object: construction adds the pointer, destruction takes it out.
 */
#include <platform/base/VType.h>

#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

VTypedObject* VType::CreateInstance() const { return m_create ? m_create() : nullptr; }

bool VType::IsDerivedFrom(const VType* base) const {
    if (!base)
        return false;
    for (const VType* type = this; type; type = type->m_baseClass)
        if (type == base)
            return true;
    return false;
}

VTypeRegistration::VTypeRegistration(VType* type) : m_type(type) { Vision::GetTypeManager().AddType(type); }

VTypeRegistration::~VTypeRegistration() { Vision::GetTypeManager().RemoveType(m_type); }
