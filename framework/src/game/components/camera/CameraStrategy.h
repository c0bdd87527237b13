#pragma once

#include "game/states/CountedState.h"

namespace QL {

class Blueprint;
class CameraComponent;

// One way of placing and turning the main camera for a camera component. The component's state machine holds
// the strategies by name; the current one places the camera once per frame while the component has the focus.
class CameraStrategy : public CountedState {
public:
    explicit CameraStrategy(CameraComponent* component);
    ~CameraStrategy() override;

    // Reads the strategy's settings from its blueprint node (the child named like the strategy).
    virtual void Configure(const Blueprint& properties) = 0;
    // Places and turns the camera.
    virtual void Update() = 0;
    virtual void Zoom(float value);
    virtual void FreeLook(float x, float y);
    virtual void Reset();

    CameraComponent* GetComponent() const { return m_component; }

private:
    CameraComponent* m_component;
};

} // namespace QL
