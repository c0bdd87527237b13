/*
 * Turns typed console lines into runs of action objects. Registrations fill the entry table
 * independently of module registration; a lookup accepts an entry or class only while its module
 * is in the module list. Execute finds the class, creates an instance, hands it the arguments and
 * deletes it after the run. What the action prints comes back through Print.
 */
#include <platform/base/VActionManager.h>

#include <platform/base/VAction.h>
#include <platform/base/VArgList.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <strings.h>

// The module is in the list before the event goes out, so a listener that looks up its commands
// already finds them; UnregisterModule likewise erases first.
bool VActionManager::RegisterModule(VModule *module) {
    if (!module || IsModuleRegistered(module))
        return false;
    m_modules.push_back(module);
    Vision::NotifyModuleEvent(*module, Vision::ModuleManagerKind::Actions, true);
    return true;
}

bool VActionManager::UnregisterModule(VModule *module) {
    auto it = std::find(m_modules.begin(), m_modules.end(), module);
    if (it == m_modules.end())
        return false;
    m_modules.erase(it);
    Vision::NotifyModuleEvent(*module, Vision::ModuleManagerKind::Actions, false);
    return true;
}

bool VActionManager::IsModuleRegistered(const VModule *module) const {
    return module && std::find(m_modules.begin(), m_modules.end(), module) != m_modules.end();
}

// Modules form the outer loop, so when two of them give the same command, the one registered first
// wins.
const VActionManager::ActionEntry *VActionManager::FindEntry(const char *command) const {
    for (const VModule *module : m_modules)
        for (const ActionEntry &entry : m_entries)
            if (entry.m_type->GetModule() == module && strcasecmp(entry.m_command, command) == 0)
                return &entry;
    return nullptr;
}

bool VActionManager::HasEntry(const VType *type) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [type](const ActionEntry &e) { return e.m_type == type; });
}

// Entries of all registered modules are tried before class names: a command "Quit" entered by the
// second module beats a class Quit of the first. A class with an entry answers to that entry's
// command only.
VType *VActionManager::FindAction(const char *command) const {
    if (!command || !*command)
        return nullptr;
    if (const ActionEntry *entry = FindEntry(command))
        return entry->m_type;
    const VType *actionType = VAction::GetClassTypeId();
    for (const VModule *module : m_modules)
        for (VType *type : Vision::GetTypeManager().GetTypes())
            if (type->GetModule() == module && !type->IsBad() && type->IsDerivedFrom(actionType) && !HasEntry(type) &&
                strcasecmp(type->GetClassName(), command) == 0)
                return type;
    return nullptr;
}

std::vector<std::string> VActionManager::GetCommands() const {
    std::vector<std::string> commands;
    const VType *actionType = VAction::GetClassTypeId();
    for (const VModule *module : m_modules) {
        for (const ActionEntry &entry : m_entries)
            if (entry.m_type->GetModule() == module)
                commands.emplace_back(entry.m_command);
        for (VType *type : Vision::GetTypeManager().GetTypes())
            if (type->GetModule() == module && !type->IsBad() && type->IsDerivedFrom(actionType) && !HasEntry(type))
                commands.emplace_back(type->GetClassName());
    }
    return commands;
}

const char *VActionManager::GetHelpText(const char *command) const {
    const ActionEntry *entry = command ? FindEntry(command) : nullptr;
    return entry && entry->m_helpText ? entry->m_helpText : "";
}

int VActionManager::Execute(const char *line) {
    std::string text = line ? line : "";
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return kUnknownCommand;
    // For " StartDialog 12", begin is 1 and end is 12: the command is "StartDialog" and the raw
    // arguments are " 12", leading blank included. A line of one word gives empty arguments.
    size_t end = text.find_first_of(" \t\r\n", begin);
    std::string command = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    std::string rawArgs = end == std::string::npos ? std::string() : text.substr(end);

    VType *type = FindAction(command.c_str());
    if (!type)
        return kUnknownCommand;
    std::unique_ptr<VTypedObject> object(type->CreateInstance());
    // If CreateInstance gives null, the cast gives null too, and the line ends as kUnknownCommand.
    auto *action = dynamic_cast<VAction *>(object.get());
    if (!action)
        return kUnknownCommand;
    VArgList args(command.c_str(), rawArgs.c_str());
    return action->Execute(args);
}

void VActionManager::Print(const char *text) {
    const char *line = text ? text : "";
    if (m_printed.size() >= kMaxPrintedLines)
        m_printed.erase(m_printed.begin());
    m_printed.emplace_back(line);
    if (m_sink) {
        // The sink gets the text without a line end; only standard output has one added.
        m_sink(line);
    } else {
        std::fputs(line, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

// The command and help pointers are stored, not copied, so the strings must live as long as the
// entry. Removing first keeps one entry per class: a second registration replaces the first.
void VActionManager::AddAction(VType *type, const char *command, const char *helpText) {
    if (!type || !command || !*command)
        return;
    RemoveAction(type);
    m_entries.push_back({type, command, helpText});
}

void VActionManager::RemoveAction(VType *type) {
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [type](const ActionEntry &e) { return e.m_type == type; }),
        m_entries.end());
}

VActionRegistration::VActionRegistration(VType *type, const char *command, const char *helpText) : m_type(type) {
    Vision::GetActionManager().AddAction(type, command, helpText);
}

VActionRegistration::~VActionRegistration() { Vision::GetActionManager().RemoveAction(m_type); }
