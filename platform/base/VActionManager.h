#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

class VModule;
class VType;

// The console's command table. While an action module is registered, every creatable VAction class of
// that module is a command under its class name (or under the command its V_IMPLEMENT_ACTION gives).
// Commands match without regard to case.
class VActionManager {
public:
    static constexpr int kUnknownCommand = INT_MIN;
    using OutputSink = std::function<void(const char *text)>;

    VActionManager() = default;
    VActionManager(const VActionManager &) = delete;
    VActionManager &operator=(const VActionManager &) = delete;

    // False for a null module or one already registered.
    bool RegisterModule(VModule *module);
    // False for a module that is not registered.
    bool UnregisterModule(VModule *module);
    bool IsModuleRegistered(const VModule *module) const;

    // Splits a typed line into the command (its first word) and the arguments, runs a new instance of
    // the action and returns its result; kUnknownCommand when no registered action has that command.
    int Execute(const char *line);
    // The action class of a command, none when it is not available.
    VType *FindAction(const char *command) const;
    // Every available command: module by module in registration order, each module's commands of
    // V_IMPLEMENT_ACTION first, then its other actions in type registration order.
    std::vector<std::string> GetCommands() const;
    // The help text given with the command, "" when there is none.
    const char *GetHelpText(const char *command) const;

    // Output of VAction::Print: recorded (one entry per call, the last kMaxPrintedLines kept) and
    // passed to the sink, standard output unless replaced; an empty sink restores standard output.
    void Print(const char *text);
    void SetOutputSink(OutputSink sink) { m_sink = std::move(sink); }
    const std::vector<std::string> &GetPrintedLines() const { return m_printed; }
    void ClearPrintedLines() { m_printed.clear(); }
    static constexpr size_t kMaxPrintedLines = 1000;

    // Entries of V_IMPLEMENT_ACTION.
    void AddAction(VType *type, const char *command, const char *helpText);
    void RemoveAction(VType *type);

private:
    struct ActionEntry {
        VType *m_type;
        const char *m_command;
        const char *m_helpText;
    };
    const ActionEntry *FindEntry(const char *command) const;
    bool HasEntry(const VType *type) const;

    std::vector<const VModule *> m_modules;
    std::vector<ActionEntry> m_entries;
    OutputSink m_sink;
    std::vector<std::string> m_printed;
};

// Enters an action's command and help text for the lifetime of the object (a static one, normally).
class VActionRegistration {
public:
    VActionRegistration(VType *type, const char *command, const char *helpText);
    ~VActionRegistration();
    VActionRegistration(const VActionRegistration &) = delete;
    VActionRegistration &operator=(const VActionRegistration &) = delete;

private:
    VType *m_type;
};
