#pragma once

#include <map>
#include <string>

namespace QL {

class InputActionEvent;
class InputActionListener;

// The action listeners by action name; a listener may be registered several times, under one name or many.
class ActionListenerTable {
public:
    // No duplicate check.
    void Add(InputActionListener* pListener, const std::string& name);
    // The first registration of the listener under the name.
    void Remove(InputActionListener* pListener, const std::string& name);
    // Every registration of the listener.
    void RemoveAll(InputActionListener* pListener);
    bool Contains(const std::string& name, const InputActionListener* pListener) const;
    void Clear() { m_listeners.clear(); }

    // Every listener of the event's name, in registration order: OnActionPressed for a press, else
    // OnActionReleased. Listeners may change the table meanwhile; one no longer registered is skipped.
    void Dispatch(InputActionEvent& event) const;

private:
    std::multimap<std::string, InputActionListener*> m_listeners;
};

} // namespace QL
