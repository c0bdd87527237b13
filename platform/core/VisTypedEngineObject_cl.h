#pragma once

#include <platform/base/VTypedObject.h>

#include <cstdint>

class VisCallback_cl;

// The typed engine object: the base of entities, components and every engine object the game passes
// around. Its destruction is announced through Vision::Callbacks.OnObjectDestroyed (data:
// VisObjectDestroyedDataObject_cl), so layers above the core (the script proxies) can drop what they
// hold without the core knowing them.
class VisTypedEngineObject_cl : public VTypedObject {
    V_DECLARE_DYNAMIC(VisTypedEngineObject_cl)

public:
    VisTypedEngineObject_cl();
    ~VisTypedEngineObject_cl() override;

    // Engine messages; Vision::Game.SendMsg calls this. Empty by default.
    virtual void MessageFunction(int iID, intptr_t iParamA, intptr_t iParamB);

    // A number that grows with every engine object created: the order of creation.
    uint64_t GetCreationNumber() const { return m_uiCreationNumber; }

private:
    uint64_t m_uiCreationNumber;
};
