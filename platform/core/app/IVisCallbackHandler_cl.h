#pragma once

#include <vector>

class VisCallback_cl;
class IVisCallbackDataObject_cl;

// A receiver of engine callbacks. Handlers of one callback run by ascending sort key, then in the
// order they registered. A handler still registered when it is destroyed is deregistered then.
class IVisCallbackHandler_cl {
public:
    IVisCallbackHandler_cl() = default;
    IVisCallbackHandler_cl(const IVisCallbackHandler_cl&) {}
    IVisCallbackHandler_cl& operator=(const IVisCallbackHandler_cl&) { return *this; }
    virtual ~IVisCallbackHandler_cl();

    virtual void OnHandleCallback(IVisCallbackDataObject_cl* pData) = 0;
    virtual int GetCallbackSortingKey(VisCallback_cl* pCallback);

private:
    friend class VisCallback_cl;
    std::vector<VisCallback_cl*> m_registeredWith;
};
