#pragma once

class IVisPlugin_cl;

// A module declaration: a named group of type records. Classes of a module can be found and created
// by name only while the module is registered with the type manager (and, for console actions, with
// the action manager). The constructor is constexpr so that module objects are constant-initialised
// and can be referenced by type records from static initialisers in any translation unit.
class VModule {
public:
    constexpr VModule(const char* name, const char* author, const char* description, IVisPlugin_cl* plugin = nullptr)
        : m_name(name), m_author(author), m_description(description), m_plugin(plugin) {}

    const char* GetName() const { return m_name ? m_name : ""; }
    const char* GetAuthor() const { return m_author ? m_author : ""; }
    const char* GetDescription() const { return m_description ? m_description : ""; }
    IVisPlugin_cl* GetPlugin() const { return m_plugin; }

private:
    const char* m_name;
    const char* m_author;
    const char* m_description;
    IVisPlugin_cl* m_plugin;
};

// The module of the platform's own base classes (VTypedObject, VAction). It is always registered.
extern VModule g_vBaseModule;
