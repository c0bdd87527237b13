/*
 * Carries the option sections through the life of the game: the engine callback prepares each
 * named section and then reads game.cfg, the GameInit signal is passed on, and GameDeInit writes
 * the file before the sections hear of it. The constructor hooks up these events and the
 * destructor unhooks them; the section map itself lives in the base class.
 */
#include "settings/config/ConfigManager.h"

#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>

namespace QL {

ConfigManager::ConfigManager() : m_registry(SignalRegistry::GetInstance()), m_ports(new SignalPortTable()) {
    Vision::Callbacks.OnEngineInit.RegisterCallback(this);
    m_ports->Connect(Signals::GameInit, &ConfigManager::OnGameInit, this);
    m_ports->Connect(Signals::GameDeInit, &ConfigManager::OnGameDeInit, this);
    m_registry->RegisterPorts(*m_ports);
}

ConfigManager::~ConfigManager() {
    Vision::Callbacks.OnEngineInit.DeregisterCallback(this);
    // The registry takes the table by reference, so it is unregistered while it still exists and
    // destroyed only afterwards.
    m_registry->UnregisterPorts(*m_ports);
    m_ports.reset();
    // The sections go with ConfigFile.
}

void ConfigManager::AddSection(std::unique_ptr<ConfigSection> section) {
    if (!section)
        return;
    const std::string name = section->GetName();
    m_sections[name] = std::move(section);
}

ConfigSection* ConfigManager::GetSection(const std::string& name) const {
    auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : it->second.get();
}

void ConfigManager::HandleEngineCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks.OnEngineInit)
        return;
    for (auto& [name, section] : m_sections)
        if (!name.empty())
            section->OnEngineInit();
    Load();
}

void ConfigManager::OnGameInit() {
    for (auto& [name, section] : m_sections)
        if (!name.empty())
            section->OnGameInit();
}

void ConfigManager::OnGameDeInit() {
    if (Vision::Editor.IsInEditor())
        return;
    // Written first, so the file gets the values the sections hold before their own OnGameDeInit
    // can change them.
    Save();
    for (auto& [name, section] : m_sections)
        if (!name.empty())
            section->OnGameDeInit();
}

} // namespace QL
