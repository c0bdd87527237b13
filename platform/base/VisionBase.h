#pragma once

#include <string>

class IVFileStreamManager;
class VActionManager;
class VModule;
class VTypeManager;

// The engine-wide services of the base library. Other headers add their own members to this namespace.
namespace Vision {

VTypeManager& GetTypeManager();
VActionManager& GetActionManager();

// The same operation as VTypeManager::RegisterModule / UnregisterModule on GetTypeManager().
bool RegisterModule(VModule* module);
bool UnregisterModule(VModule* module);

// Told of every successful module registration and unregistration with the type manager and with the
// action manager. The engine core installs its log here, so the base library needs no core service.
enum class ModuleManagerKind { Types, Actions };
using ModuleEventHook = void (*)(const VModule& module, ModuleManagerKind eManager, bool bRegistered);
void SetModuleEventHook(ModuleEventHook pHook);
void NotifyModuleEvent(const VModule& module, ModuleManagerKind eManager, bool bRegistered);

// The process's one file stream manager (data directories and mounted archives), which Vision::File serves.
IVFileStreamManager& GetFileStreamManager();

// Lines of the base library for the engine log, which the engine core installs here.
using LogLineHook = void (*)(const std::string& line);
void SetLogLineHook(LogLineHook pHook);
void LogLine(const std::string& line);

} // namespace Vision
