#pragma once

#include <vector>

class VModule;
class VType;
class VTypedObject;

// Knows every type record entered by a static registration and which modules are registered.
// A record is found by name only while its module is registered; the base module is always registered.
class VTypeManager {
public:
    VTypeManager();
    VTypeManager(const VTypeManager&) = delete;
    VTypeManager& operator=(const VTypeManager&) = delete;

    // False for a null module or one already registered.
    bool RegisterModule(VModule* module);
    // False for a module that is not registered, and for the base module.
    bool UnregisterModule(VModule* module);
    bool IsModuleRegistered(const VModule* module) const;

    // The record of that class name (case-insensitive) among the registered modules, searched in
    // module registration order; none for an unknown name or an unregistered module.
    VType* GetType(const char* className) const;
    // A new instance of the named class, or none when the class is unknown or abstract.
    VTypedObject* CreateInstance(const char* className) const;
    // True when the record's module is registered (records without a module count as registered).
    bool IsTypeAvailable(const VType* type) const;

    // Every entered record, in registration order, whatever the state of its module.
    const std::vector<VType*>& GetTypes() const { return m_types; }

    void AddType(VType* type);
    void RemoveType(VType* type);

private:
    std::vector<VType*> m_types;
    std::vector<const VModule*> m_modules;
};
