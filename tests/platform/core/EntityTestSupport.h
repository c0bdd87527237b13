#pragma once

#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <functional>
#include <string>
#include <vector>

// An entity that writes each engine call into a shared trace as "<key>.<call>" and can run an action
// from inside its think, pre-think or message call. Counts its de-initialisations and destructions
// in counters that outlive it.
class TraceEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(TraceEntity)

public:
    static std::vector<std::string>* s_pTrace;
    static int s_iDestroyed;

    ~TraceEntity() override { ++s_iDestroyed; }

    void InitFunction() override { Record("init"); }
    void DeInitFunction() override {
        ++m_iDeInitCount;
        ++s_iDeInitTotal;
        Record("deinit");
    }
    void ThinkFunction() override {
        Record("think");
        if (m_onThink)
            m_onThink();
    }
    void PreThinkFunction() override {
        Record("prethink");
        if (m_onPreThink)
            m_onPreThink();
    }
    void MessageFunction(int iID, intptr_t iParamA, intptr_t) override {
        Record("msg" + std::to_string(iID));
        m_lastParamA = iParamA;
        if (iID == VIS_MSG_VARIABLE_CHANGED && iParamA)
            m_changedVariables.emplace_back(reinterpret_cast<const char*>(iParamA));
        if (m_onMessage)
            m_onMessage();
    }

    void Record(const std::string& call) {
        if (s_pTrace)
            s_pTrace->push_back(std::string(GetObjectKey()) + "." + call);
    }

    int m_iDeInitCount = 0;
    static int s_iDeInitTotal;
    intptr_t m_lastParamA = 0;
    std::vector<std::string> m_changedVariables;
    std::function<void()> m_onThink, m_onPreThink, m_onMessage;
};

// Frees every entity left by a test and releases them, so each test starts with an empty scene.
inline void ClearScene() {
    for (VisBaseEntity_cl* pEntity : Vision::Game.GetEntities())
        pEntity->Free();
    Vision::Game.FreeRemovedEntities();
}
