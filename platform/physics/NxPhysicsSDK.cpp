/*
 * Stores SDK parameters by number, keeping both the sequence of accepted calls and the latest
 * value of each; a change from NX_SKIN_WIDTH to NX_BOUNCE_THRESHOLD reaches an existing scene at
 * once.
 */
#include <platform/physics/NxPhysicsSDK.h>

#include <platform/physics/NxScene.h>

NxPhysicsSDK* gPhysicsSDK = nullptr;

bool NxPhysicsSDK::setParameter(NxParameter paramEnum, float paramValue) {
    const int number = static_cast<int>(paramEnum);
    if (number < 1 || number > kLastParameter)
        return false;
    m_calls.emplace_back(number, paramValue);
    m_values[number] = paramValue;
    if (gScene && number >= NX_SKIN_WIDTH && number <= NX_BOUNCE_THRESHOLD)
        gScene->ApplyParameters(*this);
    return true;
}

// A parameter never set reads as 0; hasParameter tells the two apart.
float NxPhysicsSDK::getParameter(NxParameter paramEnum) const {
    auto it = m_values.find(static_cast<int>(paramEnum));
    return it == m_values.end() ? 0.0f : it->second;
}

bool NxPhysicsSDK::hasParameter(NxParameter paramEnum) const {
    return m_values.count(static_cast<int>(paramEnum)) != 0;
}
