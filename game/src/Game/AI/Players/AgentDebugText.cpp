/*
 * Turns the state of one AI agent into text lines and draws them on screen. Describe empties
 * m_lines and refills it from the agent's data, its steering values and its active behaviours, so
 * the reference it returns shows new content after the next call on the same object. Print runs
 * Describe and then draws that same list from top to bottom.
 */
#include "Game/AI/Players/AgentDebugText.h"

#include "Game/AI/Players/FSM.h"
#include "Game/AI/Steering/AIAgent.h"

#include <platform/core/app/VisMessage_cl.h>

#include <cstdio>

namespace QL {

template <class T> void AgentDebugText::AddLine(const char* label, const T& value) {
    // str() replaces only the text; clear() resets the error flags, and without it one failed
    // insertion would leave the later values out.
    m_stream.str(std::string());
    m_stream.clear();
    m_stream << label << " : " << value;
    m_lines.push_back(m_stream.str());
}

const std::vector<std::string>& AgentDebugText::Describe(const AIAgent& agent) {
    m_lines.clear();
    const AIAgentData& d = agent.GetData();
    AddLine("ID", d.m_uiAgentId);
    AddLine("Name", d.m_agentName);
    AddLine("Is Script Controlled:", d.m_bScriptControl ? "YES" : "NO");
    AddLine("Is FSM Active:", d.m_bFsmEnabled ? "YES" : "NO");
    if (d.m_bFsmEnabled) {
        AddLine("FSM-Stade", FsmStateName(d.m_iCurrentState));
        // Under script control RunFSM calls Update without Transit, so the last answer chooses no
        // next state and is not shown.
        AddLine("FSM-Input", d.m_bScriptControl ? std::string("NOT AVAILABLE") : FsmInputName(d.m_iLastInput));
    }
    const struct {
        bool on;
        const char* text;
    } flags[] = {
        {d.m_bHumanDetection, "Behavior : HUMAN-DETECTION Is Active"},
        {d.m_bAiDetection, "Behavior : AI-DETECTION Is Active"},
        {d.m_bIdle, "Behavior : IDLE Is Active"},
        {d.m_bWandering, "Behavior : WANDERING Is Active"},
        {d.m_bFlee, "Behavior : FLEE Is Active"},
        {d.m_bFollowing, "Behavior : FOLLOWING Is Active"},
        {d.m_bAttack, "Behavior : ATTACK Is Active"},
        {d.m_bDefend, "Behavior : DEFEND Is Active"},
        {d.m_bMaxHomeDistance, "Behavior : MAXHOME-DISTANCE Is Active"},
    };
    // Only set flags add a line, so the number of lines varies and the items below move on screen.
    for (const auto& flag : flags)
        if (flag.on)
            m_lines.push_back(flag.text);
    AddLine("Steering Speed", agent.GetSpeed());
    AddLine("Velocity", agent.GetVelocity().Length());
    AddLine("SteeringForce", d.m_appliedForce.Length());
    AddLine("SteeringAngle", d.m_fTurnAngle);
    const BehaviourSet& behaviours = agent.GetParameters().m_behaviours;
    for (int i = 0; i < BEHAVIOR_NUM; ++i)
        if (behaviours.m_active[i])
            AddLine(BehaviourName(i).c_str(), behaviours.m_weights[i]);
    const SteerVector position = agent.GetPosition();
    AddLine("Current-Target Distance", d.m_fCurrentTargetDistance);
    AddLine("RespawnTimer", d.m_fRespawnTimer);
    AddLine("RespawnCheckDistance", (position - d.m_respawnCheckPoint).Length());
    AddLine("MovementTimer", d.m_fProgressTimer);
    AddLine("MovementDistance", (position - d.m_movementStart).Length());
    char target[96];
    // Very large coordinates can need more room than the buffer has; snprintf then cuts the text
    // at 95 characters and still terminates it.
    std::snprintf(target, sizeof(target), "x: %.2f,y: %.2f, z: %.2f", d.m_currentTargetPos.x, d.m_currentTargetPos.y,
                  d.m_currentTargetPos.z);
    AddLine("Current-Target Pos", target);
    return m_lines;
}

void AgentDebugText::Print(const AIAgent& agent) {
    Describe(agent);
    for (size_t i = 0; i < m_lines.size(); ++i)
        Vision::Message.Print(1, 0, 50 + 15 * static_cast<int>(i), m_lines[i].c_str());
}

} // namespace QL
