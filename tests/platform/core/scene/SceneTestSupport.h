#pragma once

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

#include <functional>
#include <string>
#include <vector>

// An entity with two engine variables that writes "<key>.init", "<key>.deinit" and "<key>.msg<id>"
// into a shared trace and can run a hook from its InitFunction.
class SceneTestEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(SceneTestEntity)
    V_DECLARE_VARTABLE(SceneTestEntity)

public:
    static std::vector<std::string>* s_pTrace;
    static std::function<void(SceneTestEntity*)> s_onInit;

    void InitFunction() override;
    void DeInitFunction() override;
    void MessageFunction(int iID, intptr_t iParamA, intptr_t iParamB) override;

    char m_szBlueprint[32] = "";
    std::string m_team;
    int m_iInitCount = 0;
    int m_iDeInitCount = 0;
    std::function<void()> m_onDeInit;

private:
    void Record(const std::string& call);
};

// Records the scene callbacks: "before:<file>", "progress:<code>:<percent>", "after:<file>"; an
// optional action runs after each record.
class SceneCallbackLog : public IVisCallbackHandler_cl {
public:
    explicit SceneCallbackLog(std::vector<std::string>& trace);
    ~SceneCallbackLog() override;

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

    std::function<void(IVisCallbackDataObject_cl*)> m_onCall;
    // Progress records whose sender was not the progress callback.
    int m_iWrongSenders = 0;

private:
    std::vector<std::string>& m_trace;
};
