#pragma once

class VActionManager;
class VModule;
class VTypeManager;

// The engine-wide services of the base library. Other headers add their own members to this namespace.
namespace Vision {

VTypeManager &GetTypeManager();
VActionManager &GetActionManager();

// The same operation as VTypeManager::RegisterModule / UnregisterModule on GetTypeManager().
bool RegisterModule(VModule *module);
bool UnregisterModule(VModule *module);

} // namespace Vision
