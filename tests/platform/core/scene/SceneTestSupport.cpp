/*
 * Implements an entity and a callback handler that write what happens to them as short strings
 * into a trace, so that scene tests can compare the order of calls. Entities share a static trace
 * pointer, while the handler appends to the vector given to its constructor. Both can run an
 * optional function after recording, which lets a test act in the middle of a scene load.
 */
#include "platform/core/scene/SceneTestSupport.h"

#include <platform/base/VModule.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <cstdio>

V_IMPLEMENT_DYNCREATE(SceneTestEntity, VisBaseEntity_cl, &g_vBaseModule)
V_IMPLEMENT_VARTABLE(SceneTestEntity, "SceneTestEntity")

std::vector<std::string>* SceneTestEntity::s_pTrace = nullptr;
std::function<void(SceneTestEntity*)> SceneTestEntity::s_onInit;

void SceneTestEntity::BuildVarList(VisVariableList_cl* pList) {
    VisVariable_cl::ClearActiveCategory();
    VisBaseEntity_cl::BuildVarList(pList);
    // The limit of 32 matches the size of the m_szBlueprint array.
    pList->Add(VisVariable_cl::String("blueprint", "Blueprint", "", 32, &SceneTestEntity::m_szBlueprint));
    pList->Add(VisVariable_cl::String("team", "Team", "", 8, &SceneTestEntity::m_team));
}

// Counts and records first, so the hook already finds this call in the trace.
void SceneTestEntity::InitFunction() {
    ++m_iInitCount;
    Record("init");
    if (s_onInit)
        s_onInit(this);
}

void SceneTestEntity::DeInitFunction() {
    ++m_iDeInitCount;
    Record("deinit");
    if (m_onDeInit)
        m_onDeInit();
}

void SceneTestEntity::MessageFunction(int iID, intptr_t, intptr_t) { Record("msg" + std::to_string(iID)); }

void SceneTestEntity::Record(const std::string& call) {
    // Without a trace nothing is recorded, though the counters and hooks still work.
    if (s_pTrace)
        s_pTrace->push_back(std::string(GetObjectKey()) + "." + call);
}

SceneCallbackLog::SceneCallbackLog(std::vector<std::string>& trace) : m_trace(trace) {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    callbacks.OnBeforeSceneLoaded.RegisterCallback(this);
    callbacks.OnProgress.RegisterCallback(this);
    callbacks.OnAfterSceneLoaded.RegisterCallback(this);
}

SceneCallbackLog::~SceneCallbackLog() = default;

void SceneCallbackLog::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    // The type of the data object picks the record format, and an unknown type is logged as "?"
    // instead of being dropped.
    if (auto* pProgress = dynamic_cast<VisProgressDataObject_cl*>(pData)) {
        if (pData->m_pSender != &callbacks.OnProgress)
            ++m_iWrongSenders;
        char szPercent[32];
        std::snprintf(szPercent, sizeof(szPercent), "%.2f", pProgress->m_fPercentage);
        m_trace.push_back("progress:" + std::to_string(pProgress->m_iStatus) + ":" + szPercent);
    } else if (auto* pScene = dynamic_cast<VisSceneLoadedDataObject_cl*>(pData)) {
        // The callbacks before and after loading pass the same data type, so only the sender tells
        // them apart.
        const bool bBefore = pData->m_pSender == &callbacks.OnBeforeSceneLoaded;
        m_trace.push_back((bBefore ? "before:" : "after:") + pScene->m_sceneFileName);
    } else {
        m_trace.push_back("?");
    }
    if (m_onCall)
        m_onCall(pData);
}
