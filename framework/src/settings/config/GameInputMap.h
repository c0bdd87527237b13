#pragma once

#include <platform/base/input/VInputMap.h>

namespace QL {

// The game's input map: 60 controls with 8 alternatives each, which can be switched off as a whole.
class GameInputMap : public VInputMap {
public:
    static constexpr int kNumControls = 60;
    static constexpr int kNumAlternatives = 8;

    GameInputMap();
    ~GameInputMap() override;

    // While disabled every control reads 0, and single hits are left for when it is enabled again.
    float GetTriggerState(int iTrigger) override;

    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsEnabled() const { return m_bEnabled; }

private:
    bool m_bEnabled = true;
};

} // namespace QL
