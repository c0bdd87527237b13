#pragma once

#include <map>
#include <string>

namespace QL {

class TL_AIBaseComponent;

// A state number of the AI state machines. -1 is no state.
class TL_FsmState {
public:
    static constexpr int kNamedCount = 37;

    TL_FsmState() = default;
    TL_FsmState(int value, int count) : m_value(value), m_count(count) {}
    virtual ~TL_FsmState() = default;

    // "TL_FsmState is not defined!" for 9 and for values outside -1..36.
    virtual std::string GetName() const;
    // The first of the values 0 to count - 1 whose name is exactly the text; the value stays when none is.
    void SetFromName(const std::string& name);

    int m_value = -1;
    int m_count = 0;
};

// An input number: what a state function answers. -1 is no input.
class TL_FsmInput {
public:
    static constexpr int kNamedCount = 27;

    TL_FsmInput() = default;
    TL_FsmInput(int value, int count) : m_value(value), m_count(count) {}
    virtual ~TL_FsmInput() = default;

    // For 11 and for values outside 0..26: "TL_FsmInput is not defined! " and one byte, the value's low byte.
    virtual std::string GetName() const;

    int m_value = -1;
    int m_count = 0;
};

std::string FsmStateName(int state);
std::string FsmInputName(int input);

// A state function of the owning AI component; it answers an input number.
typedef int (TL_AIBaseComponent::*FsmStateFunction)();

struct FsmStateRecord {
    int stateId = -1;
    // Input number to next state number.
    std::map<int, int> transitions;
    FsmStateFunction function = nullptr;
    int lastInput = -1;
};

// The state machine of an AI component: records with their transitions, no entry or exit actions. Missing states
// and transitions leave the machine where it is and write a line into the game's log.
class FSM {
public:
    explicit FSM(TL_AIBaseComponent* owner) : m_owner(owner) {}
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // A copy under the record's id, replacing one there.
    void AddState(const FsmStateRecord& record);
    void AddTransition(FsmStateRecord& record, int input, int next);
    void NextState(int state);
    // -1 does nothing.
    void Transit(int input);
    // 0 while not running; otherwise the current state's answer, also kept as its lastInput.
    int Update();
    void Step();

    void SetRunning(bool running) { m_running = running; }
    bool IsRunning() const { return m_running; }
    // None until a state was made current.
    const FsmStateRecord* GetCurrentState() const { return m_current; }
    const std::map<int, FsmStateRecord>& GetStates() const { return m_states; }

private:
    FsmStateRecord* m_current = nullptr;
    std::map<int, FsmStateRecord> m_states;
    TL_AIBaseComponent* m_owner;
    bool m_running = false;
};

} // namespace QL
