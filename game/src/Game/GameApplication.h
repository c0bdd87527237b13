#pragma once

#include "game/core/ApplicationBase.h"

#include <functional>
#include <string>
#include <vector>

namespace QL {

// The game's application object: its data folders, its managers in their fixed order, its types and script
// libraries, and the window, renderer and physics set-up once the engine runs.
class GameApplication : public ApplicationBase {
public:
    static constexpr const char* kDefaultLanguage = "de";
    static constexpr const char* kDefaultVersion = "1.00";
    static constexpr int kIconResource = 110;
    static constexpr int kModelSortingCriterion = 9;
    static constexpr unsigned int kMainRenderFlags = 0x83C06;

    GameApplication() = default;
    ~GameApplication() override = default;

    // Reads (and defaults) "Language" and "Version", then mounts the data folder and archives, the base data and
    // the language data; true when all three mounted.
    bool InitPaths() override;
    void RegisterTypes() override;
    // Creates the managers in their order; false at once when one of them cannot start.
    bool InitGame() override;
    // Removes the game logic, then destroys the managers in their order.
    void DeInitGame() override;
    // Window title and icons, an empty world, physics, renderer settings and the control bindings; always true.
    bool OnAfterEngineInit() override;
    void OnUnusedHook() override {}
    void OnPreInit() override {}
    virtual void InitPhysics();

    // The managers InitGame creates and DeInitGame destroys, by class name, in the order of each.
    static std::vector<std::string> GetCreationOrder();
    static std::vector<std::string> GetDestructionOrder();
    // Told after each manager step of InitGame (created true) and DeInitGame (created false). For tests.
    using ManagerStepObserver = std::function<void(const std::string& name, bool created)>;
    static void SetManagerStepObserver(ManagerStepObserver observer);
    // The classes RegisterTypes touches, in its order.
    static std::vector<std::string> GetTouchedClasses();
};

} // namespace QL
