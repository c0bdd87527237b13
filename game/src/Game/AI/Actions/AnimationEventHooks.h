#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace QL {

// Callbacks without arguments by animation event name, names in order.
class AnimationEventHooks {
public:
    typedef std::function<void()> Callback;

    // Appends to the name's list.
    void Add(const std::string& eventName, Callback callback);
    // Runs the name's callbacks in order, then removes the name; nothing for an unknown name.
    void Dispatch(const std::string& eventName);
    // Runs every callback of every name, names in order; the hooks stay.
    void RunAll() const;

    bool Has(const std::string& eventName) const { return m_hooks.count(eventName) != 0; }
    bool IsEmpty() const { return m_hooks.empty(); }

private:
    std::map<std::string, std::vector<Callback>> m_hooks;
};

} // namespace QL
