#pragma once

#include "game/core/EngineCallbackBridge.h"
#include "game/support/SingletonGuard.h"

#include <functional>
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

    // The manager lists, by class name, in the order of creation and of destruction.
    static std::vector<std::string> GetCreationOrder();
    static std::vector<std::string> GetDestructionOrder();
    // Told after each manager step (created true, destroyed false); nullptr ends it.
    using ManagerStepObserver = std::function<void(const std::string& name, bool created)>;
    static void SetManagerStepObserver(ManagerStepObserver observer);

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
