/*
 * Stores callbacks per event name; Dispatch uses a name up, while RunAll leaves the map as it is.
 */
#include "Game/AI/Actions/AnimationEventHooks.h"

#include <utility>

namespace QL {

void AnimationEventHooks::Add(const std::string& eventName, Callback callback) {
    m_hooks[eventName].push_back(std::move(callback));
}

void AnimationEventHooks::Dispatch(const std::string& eventName) {
    const auto it = m_hooks.find(eventName);
    if (it == m_hooks.end())
        return;
    // A copy: a callback may add or dispatch hooks.
    const std::vector<Callback> callbacks = it->second;
    for (const Callback& callback : callbacks)
        if (callback)
            callback();
    // Erased by name because a nested dispatch may have removed the entry and invalidated the
    // iterator.
    m_hooks.erase(eventName);
}

void AnimationEventHooks::RunAll() const {
    // Copied so callbacks can change the hooks during the loop.
    const std::map<std::string, std::vector<Callback>> hooks = m_hooks;
    for (const auto& entry : hooks)
        for (const Callback& callback : entry.second)
            if (callback)
                callback();
}

} // namespace QL
