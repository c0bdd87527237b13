#pragma once

#include <platform/core/app/IVisCallbackDataObject_cl.h>

#include <string>
#include <utility>
#include <vector>

class VScriptInstance;

// One frame of a failed script call. A native (C) frame has an empty script name and line -1.
struct VScriptCallStackEntry {
    std::string m_scriptName;
    int m_iLine = -1;
    std::string m_functionName;
};

// IVScriptManager::OnError: what failed, innermost frame first.
class VScriptErrorDataObject : public IVisCallbackDataObject_cl {
public:
    VScriptErrorDataObject(VisCallback_cl* pSender, VScriptInstance* pInstance, std::string errorMessage,
                           std::vector<VScriptCallStackEntry> callStack)
        : IVisCallbackDataObject_cl(pSender), m_pInstance(pInstance), m_errorMessage(std::move(errorMessage)),
          m_iCallStackDepth(static_cast<int>(callStack.size())), m_callStack(std::move(callStack)) {}

    // None for a file that could not be read or compiled. Valid during the callback.
    VScriptInstance* m_pInstance;
    std::string m_errorMessage;
    int m_iCallStackDepth;
    std::vector<VScriptCallStackEntry> m_callStack;
};
