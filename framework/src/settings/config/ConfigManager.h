#pragma once

#include "game/support/SingletonGuard.h"
#include "settings/config/ConfigFile.h"

#include <platform/core/app/IVisCallbackHandler_cl.h>

#include <memory>
#include <string>

namespace QL {

class SignalPortTable;
class SignalRegistry;

// Keeps the option sections by name and persists them in game.cfg: read once the engine has initialised,
// written back at GameDeInit (never inside the editor).
class ConfigManager : public ConfigFile, public IVisCallbackHandler_cl, public Singleton<ConfigManager> {
    friend class Singleton<ConfigManager>;

public:
    // Stores the section under its name and owns it; a section already stored under that name is destroyed.
    void AddSection(std::unique_ptr<ConfigSection> section);
    // The section of exactly that name, or null.
    ConfigSection* GetSection(const std::string& name) const;

    // The engine-initialised callback: OnEngineInit on every section, then Load. Every other callback is
    // ignored.
    void HandleEngineCallback(IVisCallbackDataObject_cl* data);
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override { HandleEngineCallback(data); }

    void OnGameInit();
    void OnGameDeInit();

protected:
    ConfigManager();
    ~ConfigManager() override;

private:
    std::shared_ptr<SignalRegistry> m_registry;
    std::unique_ptr<SignalPortTable> m_ports;
};

} // namespace QL
