#pragma once

#include "game/core/EngineCallbackBridge.h"
#include "game/support/SingletonGuard.h"

#include <string>
#include <vector>

namespace QL {

// The plug-in's host inside the scene editor: it registers the editor's subset of the game's types and creates
// the managers the editor needs. It exists between the plug-in's initialisation and de-initialisation; the
// editor play state's debug key may also create it.
class PluginHost : public EngineCallbackBridge, public Singleton<PluginHost> {
    friend class Singleton<PluginHost>;

public:
    // The classes RegisterTypes touches, in its order.
    static std::vector<std::string> GetTouchedClasses();

protected:
    // The editor states, the type touches, then with a script manager the wrapper classes and the "WorldManager"
    // library only.
    void RegisterTypes() override;
    bool CreateManagers() override;
    void DestroyManagers() override;
    void OnPreInit() override {}

private:
    PluginHost() = default;
    ~PluginHost() override = default;
};

} // namespace QL
