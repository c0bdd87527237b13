/*
 * Keeps type records and modules in two separate lists and joins them only at lookup, so a record
 * may be entered before or after its module. Registering or unregistering a module leaves the
 * records untouched and reports the change through Vision::NotifyModuleEvent.
 */
#include <platform/base/VTypeManager.h>

#include <platform/base/VModule.h>
#include <platform/base/VType.h>
#include <platform/base/VisionBase.h>

#include <algorithm>
#include <strings.h>

VTypeManager::VTypeManager() { m_modules.push_back(&g_vBaseModule); }

bool VTypeManager::RegisterModule(VModule *module) {
    if (!module || IsModuleRegistered(module))
        return false;
    m_modules.push_back(module);
    // Sent after the list has changed, so a listener that asks IsModuleRegistered gets the new
    // state.
    Vision::NotifyModuleEvent(*module, Vision::ModuleManagerKind::Types, true);
    return true;
}

bool VTypeManager::UnregisterModule(VModule *module) {
    if (module == &g_vBaseModule)
        return false;
    auto it = std::find(m_modules.begin(), m_modules.end(), module);
    if (it == m_modules.end())
        return false;
    m_modules.erase(it);
    Vision::NotifyModuleEvent(*module, Vision::ModuleManagerKind::Types, false);
    return true;
}

bool VTypeManager::IsModuleRegistered(const VModule *module) const {
    return std::find(m_modules.begin(), m_modules.end(), module) != m_modules.end();
}

bool VTypeManager::IsTypeAvailable(const VType *type) const {
    return type && (!type->GetModule() || IsModuleRegistered(type->GetModule()));
}

VType *VTypeManager::GetType(const char *className) const {
    if (!className || !*className)
        return nullptr;
    // Records without a module win over a module's record of the same name, whatever the order of
    // entry.
    for (VType *type : m_types)
        if (!type->GetModule() && strcasecmp(type->GetClassName(), className) == 0)
            return type;
    // Modules form the outer loop so that, between equal names, the module registered first
    // decides and not the order of the records.
    for (const VModule *module : m_modules)
        for (VType *type : m_types)
            if (type->GetModule() == module && strcasecmp(type->GetClassName(), className) == 0)
                return type;
    return nullptr;
}

VTypedObject *VTypeManager::CreateInstance(const char *className) const {
    VType *type = GetType(className);
    return type ? type->CreateInstance() : nullptr;
}

void VTypeManager::AddType(VType *type) {
    // A pointer is held at most once, so one RemoveType is enough to drop it.
    if (type && std::find(m_types.begin(), m_types.end(), type) == m_types.end())
        m_types.push_back(type);
}

void VTypeManager::RemoveType(VType *type) {
    auto it = std::find(m_types.begin(), m_types.end(), type);
    if (it != m_types.end())
        m_types.erase(it);
}
