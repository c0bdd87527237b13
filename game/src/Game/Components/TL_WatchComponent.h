#pragma once

#include "game/entities/IEntityComponent.h"

#include <map>
#include <string>

namespace QL {

// The rule watcher on a player: per-player rule counters, which the statistic manager adds to the player's side
// when a game's statistics are collected.
class TL_WatchComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_WatchComponent)

public:
    using CounterTable = std::map<std::string, float>;

    TL_WatchComponent();
    ~TL_WatchComponent() override;

    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    // "out of bounds", "inside zone", "player goals", "player goalshots", "keeped balls", "throw off target".
    const CounterTable& GetCounters() const { return m_counters; }
    // Sets a counter, creating it when new.
    void SetCounter(const std::string& name, float value) { m_counters[name] = value; }

private:
    CounterTable m_counters;
};

} // namespace QL
