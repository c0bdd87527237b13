/*
 * Stores listeners in a multimap under action names and passes each event to those registered
 * under its name. Entries with equal names keep the order they were added in, which gives the
 * calling order. The table holds plain pointers and does not own the listeners.
 */
#include "game/input/ActionListenerTable.h"

#include "game/input/InputActionEvent.h"
#include "game/input/InputActionListener.h"

#include <vector>

namespace QL {

void ActionListenerTable::Add(InputActionListener* pListener, const std::string& name) {
    if (pListener)
        m_listeners.emplace(name, pListener);
}

void ActionListenerTable::Remove(InputActionListener* pListener, const std::string& name) {
    const auto range = m_listeners.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == pListener) {
            // Erasing invalidates the iterator, so the loop has to end here; further registrations
            // under the name stay.
            m_listeners.erase(it);
            return;
        }
    }
}

void ActionListenerTable::RemoveAll(InputActionListener* pListener) {
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        if (it->second == pListener)
            it = m_listeners.erase(it);
        else
            ++it;
    }
}

bool ActionListenerTable::Contains(const std::string& name, const InputActionListener* pListener) const {
    const auto range = m_listeners.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == pListener)
            return true;
    }
    return false;
}

void ActionListenerTable::Dispatch(InputActionEvent& event) const {
    // The calls run over a copy, since a listener that adds or removes entries could invalidate
    // iterators into the table.
    std::vector<InputActionListener*> listeners;
    const auto range = m_listeners.equal_range(event.GetActionName());
    for (auto it = range.first; it != range.second; ++it)
        listeners.push_back(it->second);
    for (InputActionListener* pListener : listeners) {
        // An earlier listener in this round may have removed this one, and its pointer may no
        // longer be valid.
        if (!Contains(event.GetActionName(), pListener))
            continue;
        if (event.GetKind() == InputActionEvent::PRESSED)
            pListener->OnActionPressed(event);
        else
            pListener->OnActionReleased(event);
    }
}

} // namespace QL
