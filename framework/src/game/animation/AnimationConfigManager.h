#pragma once

#include "game/animation/AnimationLayer.h"
#include "game/animation/AnimationState.h"
#include "game/support/SingletonGuard.h"

#include <string>

namespace QL {

// Reads animation configuration files (XML, root element "animation_config") into the layers, states and
// sequences an animation component owns. Its destruction empties the engine's event-name list.
class AnimationConfigManager : public Singleton<AnimationConfigManager> {
    friend class Singleton<AnimationConfigManager>;

    AnimationConfigManager();
    ~AnimationConfigManager();

public:
    AnimationConfigManager(const AnimationConfigManager&) = delete;
    AnimationConfigManager& operator=(const AnimationConfigManager&) = delete;

    // Empties both containers, then fills them from the configuration's file: every layer in file order (the first
    // one is the base layer), then every state. False, with both left empty, when the file is missing, malformed or
    // has no animation_config element.
    bool Load(const std::string& configName, AnimationStateMap& states, AnimationLayerList& layers);

    // The data path of a configuration: "anim\player" gives "XMLData\anim\player.xml".
    static std::string GetConfigPath(const std::string& configName);
    // Everything from the last "." of the file name is cut unless that "." begins the name; then "." and the
    // extension are appended. Dots in folder names are kept.
    static std::string ReplaceExtension(const std::string& name, const std::string& extension);
};

} // namespace QL
