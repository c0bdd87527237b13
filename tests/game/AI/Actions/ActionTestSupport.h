#pragma once

#include "Game/AI/Actions/ActionQueue.h"
#include "Game/AI/Actions/IAction.h"

#include <string>
#include <vector>

namespace aitest {

typedef std::vector<std::string> Trace;

// An action that writes "<name> reset", "<name> tick", "<name> notify", "<name> cancel" and "<name> deleted"
// into a shared trace. Its start sets the given status unless that is kActionKeepStatus.
class RecordingAction : public QL::IAction {
public:
    RecordingAction(Trace& trace, std::string name, bool start = true, int statusOnReset = QL::kActionKeepStatus)
        : QL::IAction(start), m_trace(trace), m_name(std::move(name)), m_statusOnReset(statusOnReset) {}
    ~RecordingAction() override { m_trace.push_back(m_name + " deleted"); }

    void Reset(QL::ActionQueue& queue) override {
        QL::IAction::Reset(queue);
        m_trace.push_back(m_name + " reset");
        if (m_statusOnReset != QL::kActionKeepStatus)
            SetStatus(m_statusOnReset);
    }
    int Tick(QL::ActionQueue& queue, float seconds) override {
        m_trace.push_back(m_name + " tick");
        return QL::IAction::Tick(queue, seconds);
    }
    void Notify(QL::ActionQueue&) override { m_trace.push_back(m_name + " notify"); }
    void Cancel(QL::ActionQueue&) override { m_trace.push_back(m_name + " cancel"); }

private:
    Trace& m_trace;
    std::string m_name;
    int m_statusOnReset;
};

} // namespace aitest
