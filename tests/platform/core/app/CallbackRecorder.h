#pragma once

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallback_cl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Writes the name of every callback it hears into a trace; an optional action runs after that.
// Being a handler, it leaves every callback when it is destroyed.
class CallbackRecorder : public IVisCallbackHandler_cl {
public:
    explicit CallbackRecorder(std::vector<std::string>& trace, int iSortKey = 0)
        : m_trace(trace), m_iSortKey(iSortKey) {}

    void Listen(VisCallback_cl& callback, const std::string& name) {
        m_names[&callback] = name;
        callback.RegisterCallback(this);
    }

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override {
        auto it = m_names.find(pData->m_pSender);
        m_trace.push_back(it != m_names.end() ? it->second : std::string("?"));
        if (m_onCall)
            m_onCall(pData);
    }

    int GetCallbackSortingKey(VisCallback_cl*) override { return m_iSortKey; }

    std::function<void(IVisCallbackDataObject_cl*)> m_onCall;

private:
    std::vector<std::string>& m_trace;
    int m_iSortKey;
    std::map<VisCallback_cl*, std::string> m_names;
};
