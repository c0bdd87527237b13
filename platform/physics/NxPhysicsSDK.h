#pragma once

#include <map>
#include <utility>
#include <vector>

// The SDK parameters the game sets, by their number in the SDK's parameter list.
enum NxParameter : int {
    NX_SKIN_WIDTH = 1,
    NX_DEFAULT_SLEEP_LIN_VEL_SQUARED = 2,
    NX_DEFAULT_SLEEP_ANG_VEL_SQUARED = 3,
    NX_BOUNCE_THRESHOLD = 4,
};

// The physics SDK object of the physics plug-in. Every parameter set is recorded, in call order, and its current
// value is kept per number. Numbers 1 to 4 also apply to the scene and every body in it, now and when the scene
// is created (see FORMATS.md, "Physics units and settings"); the others are recorded only.
class NxPhysicsSDK {
public:
    using ParameterCall = std::pair<int, float>;

    NxPhysicsSDK() = default;
    NxPhysicsSDK(const NxPhysicsSDK&) = delete;
    NxPhysicsSDK& operator=(const NxPhysicsSDK&) = delete;

    // False, with nothing recorded, for a number outside the SDK's list (1 to 127).
    bool setParameter(NxParameter paramEnum, float paramValue);
    // The value last set for the number; 0 for one never set.
    float getParameter(NxParameter paramEnum) const;
    bool hasParameter(NxParameter paramEnum) const;

    const std::vector<ParameterCall>& GetParameterCalls() const { return m_calls; }

    static constexpr int kLastParameter = 127;

private:
    std::vector<ParameterCall> m_calls;
    std::map<int, float> m_values;
};

// The SDK object while the physics plug-in is initialised, else none.
extern NxPhysicsSDK* gPhysicsSDK;
