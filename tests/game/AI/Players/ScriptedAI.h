/*
 * Gives tests an AI component whose state machine they steer through plain maps. When the entity
 * enters the game the component registers its states and starts the machine; after that each state
 * function goes through Answer, which counts the call, notes the order and returns the input to
 * transit on.
 */
#pragma once

#include "Game/AI/Players/TL_AIBaseComponent.h"

#include "game/signals/Signals.h"

#include <map>

namespace aitest {

// A concrete AI component whose machine has the states 0, 12 and 14, each answering the input set for it and
// counting its calls. 0 and 12 go to 12 on "WAIT" (6) and to 14 on "WANDERING" (13); 14 has no transition.
class ScriptedAI : public QL::TL_AIBaseComponent {
public:
    // The pointers name the base class methods, but these are virtual, so the signal still reaches
    // the override below.
    ScriptedAI() : m_fsm(this) {
        Listen<QL::TL_AIBaseComponent>(QL::Signals::EnterGame, &QL::TL_AIBaseComponent::OnEnterGame, this);
        Listen<QL::TL_AIBaseComponent>(QL::Signals::LeaveGame, &QL::TL_AIBaseComponent::OnLeaveGame, this);
    }

    bool UpdateFSM() override { return RunFSM(m_fsm); }
    void StartFSM() override { StartMachine(m_fsm); }
    // The base class goes first, and the machine starts last because it needs its states
    // registered.
    void OnEnterGame() override {
        TL_AIBaseComponent::OnEnterGame();
        const QL::FsmStateFunction functions[] = {static_cast<QL::FsmStateFunction>(&ScriptedAI::StateInit),
                                                  static_cast<QL::FsmStateFunction>(&ScriptedAI::StateIdle),
                                                  static_cast<QL::FsmStateFunction>(&ScriptedAI::StateWandering)};
        const int ids[] = {0, 12, 14};
        for (int i = 0; i < 3; ++i) {
            // A new record in each round keeps the transitions of one state from carrying over to
            // 14.
            QL::FsmStateRecord record;
            record.stateId = ids[i];
            record.function = functions[i];
            if (ids[i] != 14) {
                m_fsm.AddTransition(record, 6, 12);
                m_fsm.AddTransition(record, 13, 14);
            }
            m_fsm.AddState(record);
        }
        StartFSM();
    }

    int StateInit() { return Answer(0); }
    int StateIdle() { return Answer(12); }
    int StateWandering() { return Answer(14); }

    int Answer(int state) {
        ++m_calls[state];
        m_order.push_back(state);
        const auto found = m_answers.find(state);
        // The default 6 moves 0 to 12 and keeps 12 there; in 14 it finds no transition.
        return found != m_answers.end() ? found->second : 6;
    }

    QL::FSM m_fsm;
    std::map<int, int> m_answers;
    std::map<int, int> m_calls;
    std::vector<int> m_order;
};

} // namespace aitest
